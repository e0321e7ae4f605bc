// The patient list through an outage of the service, with the application's connectivity watch and
// provider recovery: the stand-in stops, the list shows its error with no count over it and the
// watch goes offline; the stand-in starts again on the same port and database file, and the list
// loads again by itself, the practitioner still logged in and the search text kept.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/models/authentication.h"
#include "patients_fixture.h"
#include "providers/connection_recovery_observer.h"
#include "providers/show_patients_list_provider.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/screens/patient/search/patient_search_screen.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/shared/forms/app_text_field.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

QCoro::Task<PingResult> pingTheService() {
  Authentication client;
  auto ping = client.ping();
  const PingResult result = co_await ping;
  co_return result;
}

class PatientListOutageTest : public PatientsScreenTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    standinOptions.databasePath = folder.filePath("standin.db").toStdString();
    PatientsScreenTest::SetUp();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    // Each request fails at its first attempt while the service is away.
    data::TransportSettings settings = data::HttpTransport::settings();
    settings.firstRetryGap = settings.secondRetryGap = 0ms;
    data::HttpTransport::setSettings(settings);
    ConnectivityLinks links;
    links.ping = &pingTheService;
    links.recovery = observer.get();
    watch.setLinks(std::move(links));
    reporter.emplace(&setOfflineReporter, &watch, offlineReporter());
  }
  void TearDown() override {
    reporter.reset();
    watch.resetForTesting();  // its timers belong to this test's clock
    clock.advance(ConnectionRecoveryObserver::stuckDelay);
    PatientsScreenTest::TearDown();
  }
  std::vector<std::shared_ptr<state::ProviderObserver>> providerObservers() override { return {observer}; }

  QString countText() {
    auto* line = window.findChild<QLabel*>("patientSearch.count");
    return line ? line->text() : QString();
  }
  PatientsTable* table() { return find<PatientsTable>("patientsTable"); }
  // The rows of the list, none before the screen has built it.
  int rows() {
    auto* shown = window.findChild<PatientsTable*>();
    return shown ? shown->model()->rowCount() : -1;
  }
  QLineEdit* field() { return find<AppTextField>("patientSearch.tableField")->lineEdit(); }

  QTemporaryDir folder;
  std::shared_ptr<ConnectionRecoveryObserver> observer = std::make_shared<ConnectionRecoveryObserver>();
  NoInternetController watch;
  std::optional<HookScope<OfflineReporter*>> reporter;
};

}  // namespace

TEST_F(PatientListOutageTest, TheListShowsItsErrorWithoutACountAndLoadsAgainByItselfWhenTheServiceIsBack) {
  putPatient("Ann", "Berg");
  putPatient("Dana", "Cole");
  putPatient("Ivan", "Ross");
  putPatient("Zoe", "Lomb");
  container->notifier(providers::showPatientsListProvider).set(true);
  place(new PatientSearchScreen(context, std::nullopt));
  ASSERT_TRUE(settleUntil([&] { return rows() == 4 && countText() == "4 Patients Found"; }));

  // The service goes away; what it kept in memory goes with the one that starts again.
  const int port = standin->port();
  standin->stop();
  // The practitioner goes on searching while the service is away.
  field()->setFocus();
  QTest::keyClicks(field(), "an");
  ASSERT_TRUE(settleUntil([&] { return table()->model()->error().has_value(); }));
  ASSERT_TRUE(harness.settle([&] { return !watch.isOnline(); }, 30s)) << "the loss is confirmed by its pings";
  EXPECT_TRUE(watch.isScreenVisible());
  EXPECT_EQ(countText(), "") << "a search that failed counts no patients";
  EXPECT_TRUE(find(table(), "patientsTable.error")->isVisible());
  EXPECT_TRUE(find<QPushButton>(table(), "patientsTable.retry")->isVisible());
  screenshot(&window, "patient_list_service_lost");

  // The same service again: the port and the database file it left.
  standin = std::make_unique<standin::CloudStandin>(standinOptions);
  ASSERT_EQ(standin->start(port), port);
  // What the offline screen does while it is shown; nobody touches the list.
  auto checked = start(watch.checkRecovery());
  ASSERT_TRUE(harness.settle([&] { return checked->done && watch.isOnline(); }, 10s));
  ASSERT_TRUE(settleUntil([&] { return rows() == 3; })) << "Ann, Dana and Ivan";
  EXPECT_FALSE(table()->model()->error());
  EXPECT_TRUE(table()->view()->isVisible());
  EXPECT_EQ(countText(), "3 Patients Found");
  EXPECT_EQ(field()->text(), "an") << "what was typed stays";
  // Still logged in: the service knew the session, nothing logged the user out.
  EXPECT_TRUE(logout.calls.empty());
  EXPECT_EQ(store().values.value(QStringLiteral("preference_user_bearer_token_key")), QStringLiteral("user-token-1"));
  const auto searches = sent("GET", "/api/v1/patients");
  ASSERT_FALSE(searches.empty());
  EXPECT_EQ(searches.back().header("Authorization"), "Bearer user-token-1");
  // The restored overlay goes after its moment.
  ASSERT_TRUE(harness.settle([&] { return !watch.isScreenVisible(); }, NoInternetController::restoredShownFor * 2));
  screenshot(&window, "patient_list_service_back");
}
