// About, Credits and Changelog on the screen fixture: the window shapes before and after login,
// the close pause of the change log, its loading, failure and notes, the note titles, the year of
// the copyright lines, and the pictures.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QtTest/QTest>

#include "probe_driver/completion.h"
#include "support/run_task.h"
#include "support/screen_test.h"
#include "utils/app_state_globals.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/navigator_key.h"
#include "views/shell/menus/help_menu_entries.h"
#include "views/shell/dialogs/about_app_credits_dialog.h"
#include "views/shell/dialogs/about_app_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shell/dialogs/changelog_app_dialog.h"
#include "views/shell/dialogs/changelog_content.h"
#include "views/shell/dialogs/license_eula_text.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::test {
namespace {

using namespace std::chrono_literals;
using views::ChangelogAppDialog;

// Optional arguments keep a missing value (nullopt) apart from an empty string, which the title
// and notes cases rely on. Without a published text, publishedAt keeps its default.
ReleaseNote note(std::optional<QString> version, std::optional<qint64> build, std::optional<QString> notes,
                 std::optional<QString> published = std::nullopt) {
  ReleaseNote n;
  n.version = std::move(version);
  n.build = build;
  n.releaseNotes = std::move(notes);
  if (published) n.publishedAt = Timestamp::parse(*published);
  return n;
}

// Dialogs open on a ModalHost above a plain page, and the fake window manager records each window
// call as text. Tests start a dialog as a task, click its buttons through top() and click(), and
// read the recorded calls. The fixture starts logged out, the state in which the dialogs resize
// the window.
class InfoDialogs : public ScreenTest {
protected:
  InfoDialogs() {
    setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
    setLoggedIn(false);
    views::theme::apply(&window);
    page = new QWidget(&window);
    host = new views::ModalHost(page, &window);
    showAt(&window, QSize(800, 720));
    page->setGeometry(window.rect());
    host->setGeometry(window.rect());
    context.dialogs = host;
    context.clock = &clock;
    // Cleared last, so that calls made during the setup do not count in a test that expects an
    // exact list or an empty one.
    windowManager().calls.clear();
  }
  // Dialogs left open by a test are closed while the host, window and context still exist. The
  // login state and asset root are then put back, so a test that logs in leaves nothing for the
  // next.
  ~InfoDialogs() override {
    while (host->top()) host->close(host->top());
    processEvents();
    setLoggedIn(false);
    setAssetBundleRoot(std::nullopt);
  }
  template <class T>
  T* top() const {
    // Gives null both when no dialog is open and when the top one is of another type, so one null
    // check covers both.
    return qobject_cast<T*>(host->top());
  }
  // A failed ASSERT leaves only this function and the test itself runs on. Events are processed
  // after the click so that its effects are there when the caller looks.
  void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    processEvents();
  }
  // Searches the whole record, so a match may come from any step since the last clear.
  bool resizedTo(const char* size) const {
    return windowManager().calls.contains(QStringLiteral("size ") + QLatin1String(size));
  }
  platform::fakes::FakeWindowManager& windowManager() const {
    // The cast is unchecked and relies on the services holding the fake window manager.
    return *static_cast<platform::fakes::FakeWindowManager*>(services->windowManager());
  }
  // The list is captured by value, but a coroutine lambda reads its captures from the lambda
  // object. The returned Fetch must therefore outlive a running task.
  static ChangelogAppDialog::Fetch answering(QList<ReleaseNote> notes) {
    return [notes]() -> QCoro::Task<QList<ReleaseNote>> { co_return notes; };
  }

  QWidget window;
  QWidget* page;
  views::ModalHost* host;
  views::ScreenContext context;
};

TEST_F(InfoDialogs, AboutBeforeLoginTakesItsSizeCreditsLeavesItAndCloseGivesTheLoginSizeBack) {
  // The task stays pending while the dialog is open and finishes after it closes, so it is kept
  // for the wait at the end.
  auto about = startTask(views::showAboutAppDialog(context, page));
  processEvents();
  ASSERT_NE(top<views::AboutAppDialog>(), nullptr);
  // Compares the order as well as the sizes. Later calls are ignored, while fewer than four would
  // make the lists differ.
  EXPECT_EQ(windowManager().calls.mid(0, 4),
            (QStringList{"maximum 800x600", "minimum 800x600", "size 800x600", "center"}));
  EXPECT_EQ(host->topOptions().barrierDismissible, false);
  EXPECT_EQ(top<views::AboutAppDialog>()->versionLine()->text(), "Version 1.1.1 (94)");

  click(top<views::AboutAppDialog>()->creditsButton());
  ASSERT_NE(top<views::AboutAppCreditsDialog>(), nullptr);
  EXPECT_EQ(host->count(), 2) << "About stays open beneath";
  EXPECT_EQ(host->topOptions().barrierDismissible, true);
  // Drops the calls made on opening, so the emptiness check below covers the closing of Credits
  // alone.
  windowManager().calls.clear();
  click(top<views::AboutAppCreditsDialog>()->closeButton());
  EXPECT_NE(top<views::AboutAppDialog>(), nullptr);
  EXPECT_TRUE(windowManager().calls.isEmpty()) << windowManager().calls.join(", ").toStdString();

  click(top<views::AboutAppDialog>()->closeButton());
  EXPECT_TRUE(resizedTo("560x324"));
  EXPECT_EQ(host->count(), 0);
  EXPECT_TRUE(waitForTask(about));
}

TEST_F(InfoDialogs, AfterLoginNothingResizes) {
  setLoggedIn(true);
  auto about = startTask(views::showAboutAppDialog(context, page));
  processEvents();
  click(top<views::AboutAppDialog>()->closeButton());
  auto changelog = startTask(views::showChangelogAppDialog(context, page, answering({})));
  processEvents();
  click(top<ChangelogAppDialog>()->closeButton());
  // Before login the size comes back only after this pause. Checking sooner would miss a resize
  // that was still to come.
  advance(ChangelogAppDialog::closePause);
  EXPECT_TRUE(windowManager().calls.isEmpty()) << windowManager().calls.join(", ").toStdString();
}

TEST_F(InfoDialogs, ChangelogBeforeLoginTakesTheLargerSizeAndGivesItBack200msAfterClose) {
  auto changelog = startTask(views::showChangelogAppDialog(context, page, answering({})));
  processEvents();
  EXPECT_EQ(windowManager().calls.mid(0, 4),
            (QStringList{"maximum 800x720", "minimum 800x720", "size 800x720", "center"}));
  EXPECT_EQ(host->topOptions().barrierDismissible, false);
  click(top<ChangelogAppDialog>()->closeButton());
  // The dialog is gone at once; only the window's size waits.
  EXPECT_EQ(host->count(), 0);
  // 199 ms and then 1 ms put the two checks on either side of the 200 ms limit.
  advance(199ms);
  EXPECT_FALSE(resizedTo("560x324"));
  advance(1ms);
  EXPECT_TRUE(resizedTo("560x324"));
  EXPECT_TRUE(waitForTask(changelog));
}

TEST_F(InfoDialogs, ChangelogShowsASpinnerThenTheNotesOrTheFailure) {
  // The completion holds the fetch open until the test resolves it, which makes the loading state
  // visible to the checks.
  auto reply = probe::makeCompletion<bool>();
  ChangelogAppDialog::Fetch slow = [reply]() -> QCoro::Task<QList<ReleaseNote>> {
    auto waiting = reply->wait();
    const bool ok = co_await waiting;
    if (!ok) throw std::runtime_error("offline");
    co_return QList<ReleaseNote>{note("2.4.0", 118, "- Faster graphs")};
  };
  ChangelogAppDialog dialog(context, slow);
  EXPECT_EQ(dialog.shown(), ChangelogAppDialog::Shown::loading);
  EXPECT_NE(find(&dialog, "changelogDialog.loading"), nullptr);
  // Resolving lets the fetch go on, and processing events brings its result into the dialog.
  reply->resolve(true);
  processEvents();
  EXPECT_EQ(dialog.shown(), ChangelogAppDialog::Shown::notes);
  EXPECT_EQ(dialog.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  auto failing = probe::makeCompletion<bool>();
  // This fetch throws whatever value it is resolved with; resolving it only wakes it.
  ChangelogAppDialog broken(context, [failing]() -> QCoro::Task<QList<ReleaseNote>> {
    auto waiting = failing->wait();
    co_await waiting;
    throw std::runtime_error("server error");
  });
  failing->resolve(false);
  processEvents();
  EXPECT_EQ(broken.shown(), ChangelogAppDialog::Shown::failed);
  auto* text = find<views::AppText>(&broken, "changelogDialog.failed");
  ASSERT_NE(text, nullptr);
  // The dialog shows its own fixed text, and the exception's message does not reach the user.
  EXPECT_EQ(text->text(), "Unable to load changelog. Please try again later.");
}

TEST(ChangelogContent, TitlesDatesAndNotesOfEachNote) {
  // Dates are shown in local time, so the zone is fixed: eleven hours behind UTC, 10:00 on March 1
  // would read February 28.
  ZoneScope zone("UTC");
  struct Case {
    ReleaseNote n;
    QString title, date, notes;
  } cases[] = {
      {note("2.4.0", 118, "- Faster", "2026-03-01T10:00:00.000000Z"), "2.4.0.118", "March 1, 2026", "- Faster"},
      {note(std::nullopt, 7, "  text  "), "?.7", QString::fromUtf8("\u2014"), "text"},
      {note("", std::nullopt, std::nullopt), "?", QString::fromUtf8("\u2014"), "(No release notes)"},
      {note("   ", std::nullopt, " \n\t "), "   ", QString::fromUtf8("\u2014"), "(No release notes)"},
  };
  QList<ReleaseNote> all;
  for (const Case& c : cases) {
    EXPECT_EQ(views::changelogNoteTitle(c.n), c.title);
    EXPECT_EQ(views::changelogNoteDate(c.n), c.date);
    all << c.n;
  }
  // The four cases make 3 + 12 + 3 = 18 views. The local name does not hide the namespace below,
  // because a name before :: is looked up only among namespaces, types and templates.
  const QList<QWidget*> views = views::buildChangelogContent(all);
  // Two titles and a spacer, three views per note and a spacer between two notes.
  ASSERT_EQ(views.size(), 3 + 3 * qsizetype(std::size(cases)) + qsizetype(std::size(cases)) - 1);
  EXPECT_EQ(views[0]->objectName(), views::eula_kind::mainTitle);
  // Counts the markdown views and picks the matching case, which works because the content keeps
  // the order of the notes.
  int note = 0;
  for (QWidget* v : views) {
    if (auto* md = qobject_cast<views::MarkdownView*>(v)) {
      EXPECT_EQ(md->markdown(), cases[note++].notes);
    }
  }
  // Without this count, a note whose markdown view was absent would pass unnoticed, since the loop
  // checks only the views it finds.
  EXPECT_EQ(note, int(std::size(cases)));
  EXPECT_NE(views.back()->objectName(), views::eula_kind::spacer) << "no spacer after the last note";
  // The widgets come back as plain pointers and the test deletes them itself.
  qDeleteAll(views);

  const QList<QWidget*> empty = views::buildChangelogContent({});
  // The two titles and the spacer stay, and one paragraph takes the place of the notes.
  ASSERT_EQ(empty.size(), 4);
  EXPECT_EQ(empty.back()->objectName(), views::eula_kind::paragraph);
  // Accepts a paragraph that is a label itself as well as one that contains a label.
  EXPECT_EQ(empty.back()->findChild<QLabel*>() ? empty.back()->findChild<QLabel*>()->text()
                                               : qobject_cast<QLabel*>(empty.back())->text(),
            "No release notes available.");
  qDeleteAll(empty);
}

TEST_F(InfoDialogs, TheCopyrightYearIsTheClocks) {
  // The clock is set before the dialog is built. The moment is noon UTC in the middle of the year,
  // so no time zone can move it into another year.
  clock.setNow(TimePoint(std::chrono::seconds(1938081600)));  // 2031-06-01
  views::AboutAppDialog about(context, "1.1.1", "94");
  EXPECT_TRUE(about.copyrightLine()->text().contains("2031")) << about.copyrightLine()->text().toStdString();
}

TEST_F(InfoDialogs, HelpEntriesInTheirOrderAndCheckForUpdatesOnlyWhileLoggedIn) {
  // Asks for the entries anew on each call, so it follows the login state of that moment. A null
  // entry is a separator and is written as "-".
  auto labels = [&] {
    QStringList out;
    for (const auto& entry : views::appHelpMenuEntries(context)) out << (entry ? entry->label : QStringLiteral("-"));
    return out;
  };
  const QStringList loggedOut{"Remote Connection...", "-", "About Veltrix Clinical Suite", "View License",
                              "View Changelog",       "-", "Veltrix User Resources",       "Support"};
  EXPECT_EQ(labels(), loggedOut);
  setLoggedIn(true);
  // Logging in only appends to the end, so the positions of the earlier entries hold in both
  // states.
  const QStringList loggedIn = loggedOut + QStringList{"-", "Check for Updates"};
  EXPECT_EQ(labels(), loggedIn);
  setLoggedIn(false);

  // "About Veltrix Clinical Suite" opens About over the page on screen.
  views::navigatorKey().bind(page);
  // Index 2 counts the separator at index 1, so a change in the menu's order must be followed
  // here.
  views::appHelpMenuEntries(context)[2]->action();
  processEvents();
  EXPECT_NE(top<views::AboutAppDialog>(), nullptr);
  click(top<views::AboutAppDialog>()->closeButton());
  // The key must not keep pointing at the page, which is destroyed with the fixture's window.
  views::navigatorKey().bind(nullptr);
}

TEST_F(InfoDialogs, Screenshots) {
  auto about = startTask(views::showAboutAppDialog(context, page));
  processEvents();
  // The fake window manager only records sizes, so the test gives the real window the size of the
  // dialog and then fits the host to it by hand.
  showAt(&window, QSize(800, 600));
  host->setGeometry(window.rect());
  click(top<views::AboutAppDialog>()->creditsButton());
  // The search goes through the whole window, so it covers the buttons of About as well as those
  // of Credits on top of it.
  for (auto* button : window.findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  harness.expectEveryFocusableNamed(&window);
  screenshot(&window, "services", "about_with_credits");
  click(top<views::AboutAppCreditsDialog>()->closeButton());
  screenshot(&window, "services", "about");
  click(top<views::AboutAppDialog>()->closeButton());

  // The three notes differ on purpose: a plain list, bold text with a list, and one with an empty
  // version and blank notes.
  auto changelog = startTask(views::showChangelogAppDialog(
      context, page,
      answering({note("2.4.0", 118, "- Faster graphs\n- A clearer exam screen", "2026-03-01T10:00:00.000000Z"),
                 note("2.3.1", 110, "**Fixes**\n\n- Printing of long reports"), note("", 7, "  ")})));
  processEvents();
  showAt(&window, QSize(800, 720));
  host->setGeometry(window.rect());
  processEvents();
  for (auto* button : window.findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  harness.expectEveryFocusableNamed(&window);
  screenshot(&window, "services", "changelog");
  click(top<ChangelogAppDialog>()->closeButton());
  // The clock moves past the close pause so that what follows the pause can run before the task is
  // awaited.
  advance(ChangelogAppDialog::closePause);
  EXPECT_TRUE(waitForTask(changelog));
  EXPECT_TRUE(waitForTask(about));
}

}  // namespace
}  // namespace vx::test
