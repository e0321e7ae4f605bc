#include <stdexcept>

#include "menus_fixture.h"
#include "providers/app_links_provider.h"
#include "providers/recent_patients_provider.h"
#include "providers/tenant_info_provider.h"
#include "support/uncaught_errors.h"
#include "support/zone_scope.h"
#include "utils/app_state_globals.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shell/menus/navigation_helpers.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using FaultStep = standin::FaultStep;

// Starts with a space because it is joined straight onto the patient's name, giving for example
// "Ann Lee from Veltrix."
const QString warningEnd = QStringLiteral(
    " from Veltrix.\n\nThis is a destructive process and CANNOT be undone. Please ONLY proceed if you are certain you "
    "wish to take this action.");

class DeletePatientTest : public MenusTest {
protected:
  // Returns whatever alert is on top after the menu choice, so each caller asserts that it is not
  // null before using it.
  views::AppAlertDialog* openDeleteAlert() {
    choose("Edit", "Delete Current Patient");
    return topAlert();
  }
  // Milliseconds since the epoch on the fixture's clock, the same unit as the "reset" query
  // parameter it is compared with.
  qint64 nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
  }
};

TEST_F(DeletePatientTest, TheAlertNamesThePatientAndItsBirthDateAsStored) {
  // West of Greenwich a birth date at midnight UTC would read as the day before if converted.
  ZoneScope west("America/Los_Angeles");
  struct Case {
    const char* what;
    std::optional<QString> nickname;
    std::optional<QString> dob;
    QString named;
  };
  // Midnight UTC on 17 May is 5 pm on 16 May in Los Angeles, so a converted date would read
  // 5/16/80. A nickname replaces both names, and without a birth date the "with birthdate" part
  // goes as well. The message is Markdown, so marks in a nickname are expected with a backslash
  // before them: *Blue* becomes \*Blue\*.
  const QList<Case> cases{
      {"names and birth date", std::nullopt, "1980-05-17T00:00:00.000000Z", "Ann Lee with birthdate 5/17/80"},
      {"nickname", "Blue Heron", "1980-05-17T00:00:00.000000Z", "Blue Heron with birthdate 5/17/80"},
      {"no birth date", std::nullopt, std::nullopt, "Ann Lee"},
      {"marks in the nickname show as written", "*Blue* <b>Heron</b>", std::nullopt, "\\*Blue\\* \\<b\\>Heron\\</b\\>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openPatient("Ann", "Lee", c.nickname, c.dob);
    views::AppAlertDialog* alert = openDeleteAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleView()->text(),
              "Are you ABSOLUTELY CERTAIN that you wish to delete this patient record PERMANENTLY?");
    // Compares the Markdown source and not the rendered text, which is why the backslashes of the
    // last case belong to the expectation.
    EXPECT_EQ(
        alert->messageView()->markdown(),
        "This will delete ALL patient records, notes, attachments, photos, and graphs for " + c.named + warningEnd);
    EXPECT_EQ(alert->cancelButton()->label()->sourceText(), "Keep Patient");
    ASSERT_NE(alert->confirmButton(), nullptr);
    EXPECT_EQ(alert->confirmButton()->label()->sourceText(), "Permanently Delete Patient");
    // Each round closes its alert before the next patient is opened, since openDeleteAlert() takes
    // the topmost one.
    alert->cancelButton()->click();
    processEvents();
  }
  EXPECT_TRUE(sent("DELETE").empty()) << "keeping the patient deletes nothing";
}

TEST_F(DeletePatientTest, ConfirmingDeletesReloadsAndOpensAFreshSearch) {
  const auto patient = openPatient("Ann", "Lee", QStringLiteral("Blue Heron"));
  std::vector<state::AsyncValue<std::shared_ptr<const vx::RecentPatients>>> recent;
  auto keepRecent = keep(providers::recentPatientsProvider, &recent);
  // The first load is awaited and its states are dropped, so a loading state found at the end can
  // only come from the reload after the delete.
  ASSERT_TRUE(settle(providers::recentPatientsProvider));
  recent.clear();
  const qint64 before = nowMs();

  views::AppAlertDialog* alert = openDeleteAlert();
  ASSERT_NE(alert, nullptr);
  alert->confirmButton()->click();
  // The delete runs asynchronously; reaching the search route marks its end, and the checks below
  // read state that is settled by then.
  ASSERT_TRUE(settleUntil([&] { return currentRoute() == "patient-search"; }));

  EXPECT_EQ(sent("DELETE", "/api/v1/patients/" + patient->id->toStdString()).size(), 1u);
  // The current patient is replaced by one without an id, not by a null pointer, so it can still
  // be dereferenced.
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  EXPECT_TRUE(toastTexts().contains("Patient Blue Heron record deleted successfully."))
      << toastTexts().join("|").toStdString();
  // The parameter is a millisecond time stamp taken during the delete, so it must lie between the
  // reading before the alert and the one made now. A constant value would not show that the search
  // is a fresh one.
  const auto reset = router.queryParameter("reset");
  ASSERT_TRUE(reset.has_value());
  EXPECT_GE(reset->toLongLong(), before);
  EXPECT_LE(reset->toLongLong(), nowMs());
  // The recent patients were loaded afresh.
  EXPECT_TRUE(std::any_of(recent.begin(), recent.end(), [](const auto& s) { return s.isLoading(); }));
  // Without a patient the Edit menu goes.
  processEvents();
  EXPECT_EQ(bar()->titles(), (QStringList{"Veltrix Clinical Suite", "Help"}));
}

TEST_F(DeletePatientTest, AFailedDeleteShowsNoToastAndStays) {
  const auto patient = openPatient("Ann", "Lee");
  // A section other than selectPatient, so that a wrongly performed reset would show in the check
  // further down.
  setSection(section::patientRecords);
  const std::string path = "/api/v1/patients/" + patient->id->toStdString();
  standin->scriptFaults("DELETE", path, {FaultStep::reply(500, R"({"message":"Server Error"})")});
  const QString route = currentRoute();
  // Has to exist before the click: the failed request surfaces as an uncaught error, and the wait
  // below ends on it.
  CapturedErrors errors;
  views::AppAlertDialog* alert = openDeleteAlert();
  ASSERT_NE(alert, nullptr);
  alert->confirmButton()->click();
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  EXPECT_EQ(sent("DELETE", path).size(), 1u);
  // Compares the shared pointers, so the very same patient object must still be current.
  EXPECT_EQ(container->read(providers::currentPatientProvider), patient);
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  EXPECT_EQ(currentRoute(), route);
  EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join("|").toStdString();
}

class AppLinksTest : public MenusTest {
protected:
  void reloadAppLinks() {
    container->invalidate(providers::appLinksProvider);
    ASSERT_TRUE(settleUntil([&] {
      const auto links = container->read(providers::appLinksProvider);
      return !links.isLoading() && links.hasValue();
    }));
  }
};

TEST_F(MenusTest, OnlyWebAndMailAddressesAreLaunched) {
  struct Case {
    QString address;
    bool launched;
  };
  const QList<Case> cases{
      {"https://help.example.invalid/guide?page=2", true},
      {"http://help.example.invalid", true},
      {"HTTPS://HELP.example.invalid/", true},
      {"mailto:support@example.invalid", true},
      {"file:///usr/bin/xterm", false},
      {"file:C:/Windows/System32/cmd.exe", false},
      {"javascript:alert(1)", false},
      {"ftp://files.example.invalid/a", false},
      {"http://", false},
      {"mailto:", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    urlLauncher().launched.clear();
    if (c.launched) {
      views::launchExternalUrl(context, c.address);
      ASSERT_EQ(urlLauncher().launched.size(), 1);
      EXPECT_EQ(urlLauncher().launched.front(), QUrl(c.address));
      continue;
    }
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. The
    // launcher's list must stay empty: the refusal comes before the address is handed to the
    // system.
    try {
      views::launchExternalUrl(context, c.address);
      ADD_FAILURE() << "launched";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), "Could not launch " + c.address);
    }
    EXPECT_TRUE(urlLauncher().launched.isEmpty());
  }
  // The system refusing a good address is an error too.
  urlLauncher().answer = false;
  EXPECT_THROW(views::launchExternalUrl(context, "https://help.example.invalid"), std::runtime_error);
}

TEST_F(AppLinksTest, HelpLinksOpenTheApplicationLinkOfTheirTitle) {
  // Entry and link titles differ: "Support" opens the link titled "Veltrix Support", while
  // "Veltrix User Resources" opens the one titled "User Resources".
  standin->put("api/landlord", "app-links",
               Json{{"title", "Veltrix Support"}, {"url", "https://support.example.invalid"}});
  standin->put("api/landlord", "app-links",
               Json{{"title", "User Resources"}, {"url", "https://resources.example.invalid/start"}});
  reloadAppLinks();

  choose("Help", "Support");
  choose("Help", "Veltrix User Resources");
  EXPECT_EQ(urlLauncher().launched,
            (QList<QUrl>{QUrl("https://support.example.invalid"), QUrl("https://resources.example.invalid/start")}));
}

TEST_F(AppLinksTest, AHelpLinkThatIsNotAWebPageIsRefusedAndAMissingOneDoesNothing) {
  standin->put("api/landlord", "app-links", Json{{"title", "Veltrix Support"}, {"url", "file:///usr/bin/xterm"}});
  reloadAppLinks();
  {
    // The refusal is thrown inside a menu command, where no caller can catch it, so it is read
    // from the captured errors.
    CapturedErrors errors;
    choose("Help", "Support");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(describe(errors.errors.front()), "Could not launch file:///usr/bin/xterm");
  }
  // No link titled "User Resources": nothing happens, and nothing reaches the error handler.
  choose("Help", "Veltrix User Resources");
  EXPECT_TRUE(urlLauncher().launched.isEmpty());
}

}  // namespace
}  // namespace vx::test
