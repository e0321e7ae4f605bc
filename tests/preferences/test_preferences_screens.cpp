// Pictures of every section and dialog of the settings panel at the two window sizes, with the
// check that every focusable widget has a name; written into the build's screens/preferences/.

#include "preferences_fixture.h"
#include "views/screens/preferences/preferences_account_section.h"
#include "views/screens/preferences/preferences_channel_analysis_section.h"
#include "views/screens/preferences/preferences_cover_pages_section.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/screens/preferences/settings_page.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/overlays/modal_host.h"

namespace vx::test {
namespace {

class PreferencesScreensTest : public PreferencesTest {
protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    standin->put("api/v1", "public-directory-entries",
                 Json{{"registration_name", "Dana Demo"},
                      {"business_name", "Demo Clinic"},
                      {"city", "Springfield"},
                      {"country", "US"},
                      {"phone", "+1 555 0100"},
                      {"enabled", true}},
                 "demo-clinic");
    cover = standin->put("api/v1", "attachments",
                         Json{{"flag", "report cover page"},
                              {"filename", "welcome.pdf"},
                              {"extension", "pdf"},
                              {"description", "Welcome letter"}});
    standin->put("api/v1", "attachments",
                 Json{{"flag", "report cover page"},
                      {"filename", "autumn.pdf"},
                      {"extension", "pdf"},
                      {"description", "Autumn offer"}});
    // Two channels by three signs give six entries. Each text is a string that holds a JSON array
    // of inserts, hence the dump().
    for (const char* channel : {"LU", "HT"})
      for (const char* sign : {"+", "X", "-"})
        standin->put(
            "api/v1", "meridian-information",
            Json{{"meridian_abbrev", channel},
                 {"imbalance_sign", sign},
                 {"text",
                  Json::array({Json{{"insert", std::string(channel) + " " + sign + ": what this imbalance tells.\n"}}})
                      .dump()}});
  }
  // Id of the "Welcome letter" attachment, as put returned it; the delete dialog is asked for this
  // page.
  std::string cover;
  // Lets the section's data arrive.
  void settleSection() {
    settleAll();
    pump();
  }
};

TEST_F(PreferencesScreensTest, EverySectionAndDialogAtBothWindowSizes) {
  // Both sizes run on one fixture, so what the first round opens has to be closed before the
  // second round opens the panel again.
  for (const QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    auto* p = open();
    ASSERT_TRUE(p);
    for (const QString& section : views::PreferencesPanel::sectionNames()) {
      clickSection(section);
      settleSection();
      // replace() changes the string in place, so it works on a copy: "cover pages" gives
      // "section_cover_pages".
      shot(QStringLiteral("section_") + QString(section).replace(' ', '_'), size);
    }

    clickSection(QStringLiteral("account"));
    settleSection();
    // The cast gives null unless the account section is the one on show, so it has to follow the
    // click above.
    auto* account = qobject_cast<views::PreferencesAccountSection*>(p->sectionView());
    ASSERT_TRUE(account);
    // ASSERT_TRUE leaves just this lambda, so the walk goes on after a dialog that did not open.
    // Each dialog is closed again, since one left open would satisfy the top() check of the next.
    const auto dialogShot = [&](const QString& name, const std::function<void()>& openIt) {
      openIt();
      pump();
      ASSERT_TRUE(dialogs->top()) << name.toStdString();
      shot(QStringLiteral("dialog_") + name, size);
      dialogs->close(dialogs->top());
      pump();
    };
    dialogShot(QStringLiteral("add_user"), [&] { account->openCreateUser(); });
    dialogShot(QStringLiteral("rename_user"), [&] { account->openRename(QStringLiteral("lee")); });
    dialogShot(QStringLiteral("change_password"), [&] { account->openChangePassword(QStringLiteral("lee")); });
    dialogShot(QStringLiteral("delete_user"), [&] { account->openDelete(QStringLiteral("lee")); });
    dialogShot(QStringLiteral("remove_logo"), [&] { account->removeLogo(); });

    clickSection(QStringLiteral("cover pages"));
    settleSection();
    auto* covers = qobject_cast<views::PreferencesCoverPagesSection*>(p->sectionView());
    ASSERT_TRUE(covers);
    vx::Attachment first;
    first.id = QString::fromStdString(cover);
    first.description = QStringLiteral("Welcome letter");
    dialogShot(QStringLiteral("delete_cover_page"), [&] { covers->askDelete(first); });

    clickSection(QStringLiteral("channel analysis"));
    settleSection();
    auto* channels = qobject_cast<views::PreferencesChannelAnalysisSection*>(p->sectionView());
    ASSERT_TRUE(channels);
    dialogShot(QStringLiteral("restore_defaults"), [&] { channels->askRestore(); });

    clickSection(QStringLiteral("report template"));
    // A page whose unsaved state is a plain flag, so that closing the panel has something to ask
    // about. The lambda in apply() captures nothing, so its coroutine does not depend on the
    // lambda object, which is gone after the call.
    struct EditedPage : views::SettingsPage {
      bool unsaved = true;
      bool hasUnsavedChanges() const override { return unsaved; }
      QCoro::Task<> apply() override {
        return []() -> QCoro::Task<> { co_return; }();
      }
    } edited;
    p->registerPage(&edited);
    dialogShot(QStringLiteral("unsaved_changes"), [&] { p->closePreferences(); });
    // With the flag down the second close has no unsaved changes to ask about, and the next size
    // can start from a closed panel.
    edited.unsaved = false;
    p->closePreferences();
    pump();
  }
}

}  // namespace
}  // namespace vx::test
