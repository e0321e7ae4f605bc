// The stand-in as a service that is stopped and started again: its request log (credentials only
// as matched or not) and a restart on its database file.

#include <QFile>
#include <QTemporaryDir>

#include "data_layer/models/preference.h"
#include "standin_fixture.h"
#include "utils/service_config.h"

using namespace vx;
using namespace vx::test;

namespace {

class StandinService : public StandinTest {
protected:
  // Replaces the fixture's stand-in on the same port by one with `options` and the same accounts.
  void restartWith(standin::StandinOptions options) {
    const int port = standin->port();
    data::HttpTransport::resetConnections();
    standin->stop();
    standin = std::make_unique<standin::CloudStandin>(std::move(options));
    standin->addTenant("demo-clinic", "tenant-token-1");
    standin->addUserToken("demo-clinic", "user-token-1");
    ASSERT_EQ(standin->start(port), port);
  }
  // One fetch of the settings, whatever it ends with.
  void fetchSettings() { waitFor(start(Preference().fetchMany(10))); }
  QTemporaryDir folder;
};

TEST_F(StandinService, TheRequestLogSaysWhetherEachCredentialMatchedAndShowsNone) {
  const QString logPath = folder.filePath("requests.log");
  standin::StandinOptions options;
  options.requestLogPath = logPath.toStdString();
  restartWith(options);
  fetchSettings();
  store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("tenant-token-2"));
  fetchSettings();
  store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  fetchSettings();

  QFile file(logPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_EQ(text.split('\n', Qt::SkipEmptyParts),
            (QStringList{"GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=matched Authorization=matched",
                         "GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=not matched "
                         "Authorization=matched",
                         "GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=not matched "
                         "Authorization=not matched"}));
  for (const char* secret : {"tenant-token", "user-token", "standin-application-token"})
    EXPECT_FALSE(text.contains(secret)) << secret;
}

TEST_F(StandinService, TheDemoClinicStartedAgainOnItsDatabaseFileIsTheOneLeft) {
  const std::string path = folder.filePath("standin.db").toStdString();
  std::size_t patients = 0, channels = 0;
  {
    standin::StandinOptions options;
    options.databasePath = path;
    standin::CloudStandin first(options);
    first.seedDemoClinic();
    first.put("api/v1", "patients", standin::Json{{"first_name", "Dora"}});
    patients = first.store().all("api/v1", "patients").size();
    channels = first.store().all("api/landlord", "meridians").size();
  }
  standin::StandinOptions options;
  options.databasePath = path;
  standin::CloudStandin again(options);
  again.seedDemoClinic();
  EXPECT_EQ(again.store().all("api/v1", "patients").size(), patients) << "the added patient stays, none doubled";
  EXPECT_EQ(again.store().all("api/landlord", "meridians").size(), channels);
  ASSERT_GT(again.start(0), 0);
  config::setServiceBaseUrl(QString::fromStdString(again.baseUrl()));
  store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("demo-tenant-token"));
  store().values.insert(QStringLiteral("preference_user_bearer_token_key"), QStringLiteral("demo-user-token"));
  config::setApplicationToken(QStringLiteral("standin-application-token"));
  EXPECT_NO_THROW(run(Preference().fetchMany(10))) << "the clinic's accounts are there again";
  data::HttpTransport::resetConnections();
  again.stop();
}

}  // namespace
