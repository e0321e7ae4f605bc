// The settings panel: which section opens, the section list, closing (tone, unsaved template
// changes, the exam being taken, the office visit to show again), the updater cell, the help
// title and "Switch Users".

#include <QPaintEvent>
#include <QStackedLayout>
#include <QTest>

#include "preferences_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_section_provider.h"
#include "providers/desktop_update_download_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/pending_desktop_release_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/route_names.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/screens/preferences/settings_page.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/badges/notification_counter.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using views::AppButton;
using views::AppText;
using views::PreferencesPanel;

// A page with unsaved changes standing in for the report template editor: counts its saves.
struct EditedPage : views::SettingsPage {
  // Stays true even after a save, so when the panel reports no unsaved changes, that comes from
  // the panel letting go of the page and not from the page itself.
  bool unsaved = true;
  int saves = 0;
  bool hasUnsavedChanges() const override { return unsaved; }
  QCoro::Task<> apply() override { return save(this); }
  // The page is a parameter, which the coroutine keeps in its frame as a pointer only; the page
  // itself has to outlive the task.
  static QCoro::Task<> save(EditedPage* page) {
    ++page->saves;
    co_return;
  }
};

class PreferencesPanelTest : public PreferencesTest {
protected:
  AppText* sectionLabel(const QString& section) {
    // Blanks become underscores in the object name: "report template" is looked up as
    // preferences.section.report_template. The button keeps its labels in a stack, and the current
    // one is what the user sees. Gives null if the button, the stack or the label is missing.
    auto* button = find<AppButton>(QStringLiteral("preferences.section.") + QString(section).replace(' ', '_'));
    auto* stack = button ? button->findChild<QStackedLayout*>() : nullptr;
    return stack ? qobject_cast<AppText*>(stack->currentWidget()) : nullptr;
  }
  QString headerTitle() { return find<AppText>(QStringLiteral("preferences.sectionTitle"))->text(); }
  // A click on the dark layer above the panel.
  void clickScrim() {
    // The click goes to the panel widget itself, halfway down the strip that topOffset leaves free
    // above the panel, so it lands on the dark layer and not on a control.
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(400, PreferencesPanel::topOffset / 2));
    pump();
  }
  bool panelOpen() { return stackNames().contains(routes::preferences); }
};

TEST_F(PreferencesPanelTest, OpensTheAskedSectionOrAccountWithItsButtonBoldAndItsTitle) {
  struct Case {
    std::optional<QString> section;
    QString open;
    QString title;
  };
  // A name that is not a section falls back to "account", just as no name at all does.
  for (const Case& c : {Case{std::nullopt, "account", "Account"}, Case{QStringLiteral("devices"), "devices", "Devices"},
                        Case{QStringLiteral("no such section"), "account", "Account"}}) {
    SCOPED_TRACE(c.open.toStdString());
    auto* p = open(c.section);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->selectedSection(), c.open);
    EXPECT_EQ(headerTitle(), c.title);
    // Goes through all the sections, so a second button left bold is caught too. A label without a
    // weight gives 0, which matches neither 700 nor 400 and therefore fails.
    for (const QString& name : PreferencesPanel::sectionNames())
      EXPECT_EQ(sectionLabel(name)->style().fontWeight.value_or(0), name == c.open ? 700 : 400) << name.toStdString();
    p->closePreferences();
    pump();
    EXPECT_FALSE(panelOpen());
  }
}

// What a repaint inside the panel paints: a control's own corner, never the whole panel (a
// spinner turning in a section repaints at every frame).
class PaintRecorder : public QObject {
public:
  // The widget that was painted and the area, in that widget's own coordinates.
  QList<QPair<QObject*, QRect>> painted;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.append({watched, static_cast<QPaintEvent*>(event)->rect()});
    // Returning false passes the event on; true would swallow it and the widget would never paint.
    return false;
  }
};

TEST_F(PreferencesPanelTest, AControlRepaintingInThePanelRepaintsOnlyItsOwnPlace) {
  auto* p = open(QStringLiteral("devices"));
  ASSERT_TRUE(p);
  // The panel slides in when opened and is repainted as it moves, so it has to be at rest before
  // recording starts.
  settleAll();
  ASSERT_EQ(p->panel()->x(), 0) << "the panel has come in";
  auto* label = find<AppText>(QStringLiteral("preferences.sectionTitle"));
  ASSERT_TRUE(label);
  PaintRecorder recorder;
  // All three are watched: the dark layer, the panel and the label. The recorder needs no removal
  // at the end, because a QObject that is destroyed drops out as an event filter by itself.
  p->installEventFilter(&recorder);
  p->panel()->installEventFilter(&recorder);
  label->installEventFilter(&recorder);
  label->update();
  pump();
  // Without this check the loop below would pass on an empty list, having proved nothing.
  ASSERT_TRUE(std::any_of(recorder.painted.begin(), recorder.painted.end(), [&](const auto& paint) {
    return paint.first == label;
  })) << "the control was repainted";
  // The label's area is mapped into the panel's coordinates, since the panel's paint areas are
  // given in those. With a label at (20, 10) of 100x24, a panel paint of just that area passes,
  // while one across the whole panel is not contained and fails.
  const QRect place(label->mapTo(p->panel(), QPoint(0, 0)), label->size());
  for (const auto& [widget, rect] : recorder.painted) {
    if (widget == label) continue;
    // Fails for the dark layer whatever the area, while the panel may be painted as long as it
    // stays beneath the label.
    EXPECT_NE(widget, p) << "the dark layer beneath the panel was painted again";
    EXPECT_TRUE(place.contains(rect)) << "the panel was painted at " << rect.x() << "," << rect.y() << " "
                                      << rect.width() << "x" << rect.height();
  }
}

TEST_F(PreferencesPanelTest, TheOpenSectionsButtonKeepsItsViewAndAnotherOneReplacesIt) {
  auto* p = open();
  // A QPointer turns null when its object is deleted, so the check at the end shows that the old
  // view is gone, not merely hidden, without touching freed memory.
  QPointer<views::PreferencesSection> account = p->sectionView();
  clickSection(QStringLiteral("account"));
  // Clicking the open section again must not build a new view, which would lose whatever had been
  // entered in it.
  EXPECT_EQ(p->sectionView(), account.data());
  clickSection(QStringLiteral("records"));
  pump();
  EXPECT_EQ(p->selectedSection(), QStringLiteral("records"));
  EXPECT_EQ(headerTitle(), QStringLiteral("Records"));
  EXPECT_TRUE(account.isNull());
}

TEST_F(PreferencesPanelTest, WhileATonePlaysNothingActsButPendingTemplateChangesStillAsk) {
  auto* p = open();
  // Stays on for the rest of the test, so the dialog and the closing further down also happen
  // while the tone plays.
  container->notifier(providers::playingProbeTonePrefProvider).set(true);
  pump();
  clickSection(QStringLiteral("records"));
  EXPECT_EQ(p->selectedSection(), QStringLiteral("account"));
  click(QStringLiteral("preferences.close"));
  clickScrim();
  EXPECT_TRUE(panelOpen());
  // The ignored clicks must not leave a dialog behind either.
  EXPECT_EQ(dialogs->count(), 0);

  // The same close button now asks, because unsaved changes are looked at before the tone. Once
  // answered, the panel closes although the tone is still on. The page lives on the stack and is
  // registered by address, so it must not go before the panel is done with it.
  EditedPage edited;
  p->registerPage(&edited);
  click(QStringLiteral("preferences.close"));
  auto* alert = topAlert();
  ASSERT_TRUE(alert);
  answerAlert(QStringLiteral("Continue Without Saving"));
  EXPECT_FALSE(panelOpen());
}

TEST_F(PreferencesPanelTest, UnsavedTemplateChangesAskOnCloseAndWhenLeavingTheTemplateSection) {
  auto* p = open(QStringLiteral("report template"));
  EditedPage edited;
  const int& saves = edited.saves;
  const auto install = [&] { p->registerPage(&edited); };
  install();
  // Leaving the section goes through the same question as closing; the selected section changes
  // only after the answer and the save.
  clickSection(QStringLiteral("records"));
  ASSERT_TRUE(topAlert());
  answerAlert(QStringLiteral("Save Changes"));
  waitFor([&] { return p->selectedSection() == QStringLiteral("records"); });
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(p->selectedSection(), QStringLiteral("records"));
  // The change cleared the flag and emptied the slot.
  EXPECT_FALSE(p->hasUnsavedChanges());
  // With the slot empty, saving has nothing to call, so the count stays at 1. A page still
  // registered here would be saved a second time.
  run(p->saveChanges());
  EXPECT_EQ(saves, 1);

  clickSection(QStringLiteral("report template"));
  // Registered anew, since the change of section emptied the slot; without it the close button
  // would have nothing to ask about.
  install();
  click(QStringLiteral("preferences.close"));
  answerAlert(QStringLiteral("Save Changes"));
  EXPECT_TRUE(waitFor([&] { return !panelOpen(); }));
  // Two saves in all: one from leaving the section, one from closing.
  EXPECT_EQ(saves, 2);
}

TEST_F(PreferencesPanelTest, ClosingDuringANewExamTellsTheExamStateAboutTheDevicesSettings) {
  struct Case {
    std::optional<QString> previous;
    std::optional<bool> showing;
  };
  // Without an earlier device the flag becomes false; with "AA:BB" it is emptied. The two are
  // different results: an empty optional does not equal one that holds false.
  for (const Case& c : {Case{std::nullopt, false}, Case{QStringLiteral("AA:BB"), std::nullopt}}) {
    auto& exam = container->notifier(providers::newExamProvider);
    exam.setPrevConnectedDeviceId(c.previous);
    // Set to true in both rounds, a value neither expects, so the result can only come from the
    // closing.
    exam.setShowingDevicesPreferences(true);
    container->notifier(providers::currentSectionProvider).set(QStringLiteral("Graphing "));
    open(QStringLiteral("devices"));
    click(QStringLiteral("preferences.close"));
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(container->read(providers::newExamProvider)->showingDevicesPreferences, c.showing)
        << c.previous.value_or("none").toStdString();
  }
}

TEST_F(PreferencesPanelTest, ClosingFromPatientRecordsWithTheRefreshFlagOpensTheOfficeVisitUnlessTreating) {
  // Watched, so that the flag stays what it was set to after the panel has gone.
  const auto keep = container->listen(providers::officeVisitNeedsRefreshProvider, nullptr, [] {});
  for (const bool treating : {false, true}) {
    SCOPED_TRACE(treating);
    // The first round ends on the office visit, so each one goes back to the patient search;
    // otherwise the last route would say nothing about the second round.
    router.goNamed(routes::patientSearch);
    container->notifier(providers::currentSectionProvider).set(QStringLiteral("Patient Records"));
    container->notifier(providers::onBeginTreatmentScreenProvider).set(treating);
    open();
    // Raised while the panel is open, as a rename of a user does.
    container->notifier(providers::officeVisitNeedsRefreshProvider).set(true);
    clickScrim();
    pump();
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(stackNames().last(), treating ? routes::patientSearch : routes::officeVisit);
    // The flag is lowered only when the office visit is opened. During a treatment the route stays
    // and the flag remains raised, so the refresh is not lost; in both rounds the flag equals
    // `treating`.
    EXPECT_EQ(container->read(providers::officeVisitNeedsRefreshProvider), treating);
    // The round with a treatment leaves the flag raised; lowering it keeps the rounds independent
    // of their order.
    container->notifier(providers::officeVisitNeedsRefreshProvider).set(false);
  }
}

TEST_F(PreferencesPanelTest, TheUpdaterButtonFollowsTheDownloadAndTheKnownRelease) {
  using Phase = providers::DesktopUpdateDownloadPhase;
  struct Case {
    Phase phase;
    bool known;
    QString label;
    views::ButtonType type;
    bool enabled;
    bool badge;
  };
  // The rows without a known release first: a release, once found, stays known for the run.
  const Case cases[] = {
      {Phase::idle, false, "Check for Updates", views::ButtonType::text, true, false},
      {Phase::ready, false, "Install Update", views::ButtonType::text, true, false},
      {Phase::downloading, true, "Downloading update...", views::ButtonType::text, false, false},
      {Phase::ready, true, "Install Update", views::ButtonType::primary, true, false},
      {Phase::idle, true, "New Update Available", views::ButtonType::primary, true, true},
  };
  open();
  EXPECT_EQ(find<AppText>(QStringLiteral("preferences.version"))->text(), QStringLiteral("Veltrix CS v1.1.1 (94)"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString() + (c.known ? " known" : ""));
    auto& download = container->notifier(providers::desktopUpdateDownloadProvider);
    // Each row starts from idle and reaches its phase by the usual steps: "ready" is a start
    // followed by markReady, never a jump.
    download.reset();
    if (c.phase != Phase::idle) download.start();
    if (c.phase == Phase::ready) download.markReady(QStringLiteral("/tmp/installer.exe"));
    // Fetched once, by the first row that needs it; the later rows find the release still there.
    // Version 2.5.0 counts as new against the running 1.1.1 although its build, 1, is lower than
    // 94.
    if (c.known && !container->read(providers::pendingDesktopReleaseProvider)) {
      standin->put("api/landlord", "windows-releases",
                   Json{{"version", "2.5.0"}, {"build", 1}, {"release_notes", "New"}});
      ASSERT_NE(run(container->notifier(providers::pendingDesktopReleaseProvider).getReleases()), nullptr);
    }
    pump();
    auto* button = find<AppButton>(QStringLiteral("preferences.updateButton"));
    ASSERT_TRUE(button);
    // A finished download outranks the known release: ready and known shows "Install Update"
    // without a badge, not "New Update Available".
    EXPECT_EQ(button->label()->sourceText(), c.label);
    EXPECT_EQ(button->type(), c.type);
    EXPECT_EQ(button->isEnabled(), c.enabled);
    // Looked up with findChild because a missing badge is a valid result here: only the row that
    // is idle with a known release shows one.
    auto* badge = window.findChild<views::NotificationCounter*>(QStringLiteral("preferences.updateBadge"));
    EXPECT_EQ(badge != nullptr, c.badge);
    if (badge) {
      EXPECT_EQ(badge->count(), 1);
    }
  }
}

TEST_F(PreferencesPanelTest, TheHelpOfASectionIsTitledWithItsNameInCapitals) {
  auto* p = open(QStringLiteral("public directory"));
  EXPECT_EQ(headerTitle(), QStringLiteral("Public Directory"));
  EXPECT_EQ(sectionLabel(QStringLiteral("public directory"))->text(), QStringLiteral("Public Directory"));
  click(QStringLiteral("preferences.help"));
  auto* help = find<views::InfoButton>(QStringLiteral("preferences.help"));
  // The popup exists only after the click, and the && keeps a missing button from being
  // dereferenced.
  ASSERT_TRUE(help && help->popup());
  auto* popup = qobject_cast<views::InfoPopup*>(help->popup());
  ASSERT_TRUE(popup);
  // The same name appears in three forms: "public directory" as the key, "Public Directory" in the
  // header and on the button, and capitals in the help.
  EXPECT_EQ(popup->titleView()->text(), QStringLiteral("PUBLIC DIRECTORY"));
  // A section added to sectionNames() without a help text fails here.
  for (const QString& name : PreferencesPanel::sectionNames())
    EXPECT_FALSE(PreferencesPanel::helpText(name).isEmpty()) << name.toStdString();
  EXPECT_TRUE(
      PreferencesPanel::helpText(QStringLiteral("account")).startsWith("In this account screen you will see your"));
  (void)p;
}

TEST_F(PreferencesPanelTest, SwitchUsersLogsOutAndClearsThePreviousUsersWorkAlsoWhenThePanelIsGone) {
  // Gives the logout some work of the previous user to clear; with no exam set, the later check
  // would pass without proving anything.
  container->notifier(providers::currentExamIdProvider).set(QStringLiteral("exam-1"));
  open();
  // Taken before the click, so that it can show the panel was destroyed on the way to the login.
  // The exam id is cleared all the same, so that step must not depend on the panel still being
  // there.
  QPointer<PreferencesPanel> p = panel();
  click(QStringLiteral("preferences.switchUsers"));
  EXPECT_TRUE(waitFor([&] { return currentRoute() == routes::userLogin; })) << stackNames().join(",").toStdString();
  EXPECT_TRUE(p.isNull());
  EXPECT_FALSE(container->read(providers::currentExamIdProvider).has_value());
  EXPECT_EQ(sent("POST", "/user/logout").size(), 1u);
  // Only the user's token goes. The tenant key stays, since it belongs to the installation's
  // tenant and not to the user who left.
  EXPECT_FALSE(store().values.contains(QStringLiteral("preference_user_bearer_token_key")));
  EXPECT_TRUE(store().values.contains(QStringLiteral("preference_tenant_key")));
}

}  // namespace
}  // namespace vx::test
