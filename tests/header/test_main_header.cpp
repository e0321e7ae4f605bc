// The main header against the stand-in: the clinic block (name, logo size, the hidden log
// button), the patient zone and its age, which buttons show in which section, the module switch
// and its actions, "LAST PATIENT", the update badge and the download button, the update check's
// start, the frame hiding the header while the graph is zoomed, and screenshots.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>
#include <QToolTip>

#include "header_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/desktop_update_download_provider.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/pending_desktop_release_provider.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/router_view.h"
#include "views/shell/services/update_timer.h"
#include "views/shared/badges/notification_counter.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/main_header.h"
#include "views/screens/patient/search/patient_search_screen.h"
#include "views/shell/app_layout/app_layout.h"
#include "views/router/placeholder_screen.h"
#include "views/shell/header/svg_icon_button.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using providers::DesktopUpdateDownloadData;
using providers::DesktopUpdateDownloadPhase;
using standin::FaultStep;

namespace {

class MainHeaderTest : public HeaderTest {
protected:
  // Gives the source text of a named label only while it is visible. No header, no such label and
  // a hidden label all give an empty string, so a comparison with "" means "not on show" as well
  // as "blank".
  QString text(const QString& name) {
    auto* t = header() ? header()->findChild<AppText*>(name) : nullptr;
    return t && t->isVisible() ? t->sourceText() : QString();
  }
};

// The setting is expected trimmed, and both a blank value and the suite's own default name count
// as no name. So "  Lotus Acupuncture  " loses its two outer spaces on each side and takes logo
// size 36, while the other three cases keep an empty name and size 46.
TEST_F(MainHeaderTest, ClinicNameAndLogoSize) {
  struct Case {
    const char* setting;  // nullptr: no clinic_name setting
    QString shown;
    int logo;
  };
  const Case cases[] = {
      {"Veltrix Clinical Suite", "", 46},
      {"  Lotus Acupuncture  ", "Lotus Acupuncture", 36},
      {"   ", "", 46},
      {nullptr, "", 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(none)");
    // Emptying the store removes the setting of the case before, which matters for the last case,
    // where none is written. It takes the tenant along, so the tenant is put back at once.
    standin->store().clear();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    if (c.setting) putSetting("clinic_name", c.setting);
    // The settings are asked for again in each case; otherwise the header could be judged by those
    // read for the case before.
    container->invalidate(providers::databasePreferencesProvider);
    auto* h = goTo(routes::patientSearch);
    ASSERT_TRUE(settleUntil([&] { return h->clinicName() == c.shown; })) << h->clinicName().toStdString();
    // The brand does not depend on the clinic's name, so it is expected in all four cases, next to
    // a name or alone.
    EXPECT_EQ(text("header.brand"), QStringLiteral("Veltrix\u00AE"));
    EXPECT_EQ(h->logoSize(), c.logo);
    // Leaves the search page, so that the next case enters it anew with its own settings.
    router.goNamed(routes::splash);
    pump();
  }
}

// A name is not the only thing that shrinks the logo. An attachment flagged clinic_logo brings the
// size from 46 to 36 too, while the clinic name stays empty.
TEST_F(MainHeaderTest, ALogoTakesTheSmallerSizeWithoutAName) {
  standin->put("api/v1", "attachments", Json{{"flag", "clinic_logo"}, {"filename", "logo.png"}});
  auto* h = goTo(routes::patientSearch);
  ASSERT_TRUE(settleUntil([&] { return h->logoSize() == 36; }));
  // Qt treats a null and an empty string as equal, so this holds for either.
  EXPECT_EQ(h->clinicName(), QString());
}

// The tap count outlives the visit to the logging drawer: after the pop the next tap is the
// eleventh, not a first one. It sets the count back to 0 instead of 11, and the button goes with
// it.
TEST_F(MainHeaderTest, TenTapsShowTheLogButtonAndTheEleventhHidesIt) {
  auto* h = goTo(routes::patientSearch);
  // Nine taps stop one short of the threshold, so the two checks around the next click pin the
  // edge: hidden at 9, shown at 10.
  for (int i = 0; i < 9; ++i) click(h, "header.clinic");
  EXPECT_FALSE(shows(h, "header.log"));
  click(h, "header.clinic");
  EXPECT_EQ(h->tapCount(), 10);
  ASSERT_TRUE(shows(h, "header.log"));
  click(h, "header.log");
  EXPECT_EQ(router.current().route->name, "logging-drawer");
  // The drawer lies over the search page. Popping it brings back the same header, which is why h
  // can still be clicked below.
  router.pop();
  pump();
  click(h, "header.clinic");
  EXPECT_EQ(h->tapCount(), 0);
  EXPECT_FALSE(shows(h, "header.log"));
}

// One header serves all four cases, so each also checks the change from the case before and not
// just a freshly built header.
TEST_F(MainHeaderTest, WhatShowsInWhichSection) {
  struct Case {
    bool patient;
    QString section;
    // textButtons covers two buttons, the last patient and the recent patients, which are expected
    // to show and hide together.
    bool modules, textButtons, patientButton;
  };
  const Case cases[] = {
      {false, section::selectPatient, false, true, false},
      {true, section::selectPatient, false, false, true},
      {true, section::patientRecords, true, false, true},
      {true, section::newExam, true, false, true},
  };
  auto* h = goTo(routes::patientSearch);
  for (const Case& c : cases) {
    SCOPED_TRACE((c.patient ? "patient, " : "no patient, ") + c.section.toStdString());
    // "No patient" is a Patient without data, not a null pointer. Setting it before each case
    // keeps the patient of an earlier case from standing in for this one's.
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
    if (c.patient) openPatient("Ada", "Lovelace");
    // The section is written after the patient is opened, so the case's own word is the one in
    // force when the header is read.
    setSection(c.section);
    pump();
    EXPECT_EQ(shows(h, "header.modules"), c.modules);
    EXPECT_EQ(shows(h, "header.lastPatient"), c.textButtons);
    EXPECT_EQ(shows(h, "header.recentPatients"), c.textButtons);
    EXPECT_EQ(shows(h, "header.patient"), c.patientButton);
    // The dividers stand beside the patient and the module switch only outside the patient search.
    EXPECT_EQ(shows(h, "header.divider"), c.patient && c.section != section::selectPatient);
    // Search and settings have no column in the table because they stay on show in all four cases.
    EXPECT_TRUE(shows(h, "header.search"));
    EXPECT_TRUE(shows(h, "header.settings"));
  }
}

// The new exam section has no button of its own to mark, so the Graphing button is marked for it.
// The other two words mark the button that carries the same label.
TEST_F(MainHeaderTest, TheNewExamSectionMarksGraphing) {
  auto* h = goTo(routes::patientSearch);
  openPatient("Ada", "Lovelace");
  for (const QString& word : {section::newExam, section::graphing, section::reference}) {
    setSection(word);
    pump();
    // Goes through every module button and not just the expected one, so that a second marked
    // button fails the test too.
    for (const PatientModule& module : patientModules()) {
      auto* button = h->findChild<SvgIconButton*>("header.module." + module.label);
      ASSERT_TRUE(button);
      // For the new exam section the label is compared with Graphing, otherwise with the section
      // itself. With new exam, the Graphing button gives true and the Reference button false.
      const bool marked = module.label == (word == section::newExam ? section::graphing : word);
      // The fill is an optional value: a marked button has one, an unmarked button has none. The
      // colour itself is not checked.
      EXPECT_EQ(button->fill().has_value(), marked) << word.toStdString() << " / " << module.label.toStdString();
      EXPECT_EQ(button->accessibleName(), module.label);
      EXPECT_EQ(button->toolTip(), module.label);
    }
  }
}

// Only the exact word "true" turns the age on. "TRUE" is expected to count as off, so the
// comparison minds the case of the letters.
TEST_F(MainHeaderTest, AgeFollowsTheClinicSetting) {
  struct Case {
    const char* value;
    bool age;
  };
  for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"TRUE", false}}) {
    SCOPED_TRACE(c.value);
    // This has to come before the patient is opened: emptying the store afterwards would take away
    // the record that openPatient has just made.
    standin->store().clear();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    putSetting("display_current_patient_age", c.value);
    container->invalidate(providers::databasePreferencesProvider);
    openPatient("Ada", "Lovelace");
    setSection(section::patientRecords);
    auto* h = goTo("office-visit");
    // text() gives an empty string until the label is on show, so the wait keeps the comparison
    // below from running too early.
    ASSERT_TRUE(settleUntil([&] { return !text("header.patientName").isEmpty(); }));
    const auto patient = container->read(providers::currentPatientProvider);
    // The age is taken from the open patient and not written as a number, so the expectation does
    // not grow stale as the years pass. For an age of 40 the label would read the name, a long
    // dash and 40.
    const QString expected = c.age ? "Ada Lovelace \u2014 " + QString::number(patient->age()) : "Ada Lovelace";
    EXPECT_EQ(text("header.patientName"), expected);
    EXPECT_TRUE(h);
    router.goNamed(routes::splash);
    pump();
  }
}

// One walk through the modules in which each step starts on the page where the last one ended. The
// order matters: the exam ids are planted so that a particular move has one to clear.
TEST_F(MainHeaderTest, ModuleActions) {
  const std::string id = openPatient("Ada", "Lovelace");
  setSection(section::patientRecords);
  auto* h = goTo("office-visit");
  // Plants an open exam by hand, so that the move to Graphing can be seen to clear it.
  container->notifier(providers::currentExamIdProvider).set(QString("exam-1"));
  // The entry's id is compared and not the route's name: the same page opened a second time would
  // still be called "office-visit" but would be another entry.
  const quint64 page = router.current().id;

  // The open module again: nothing moves.
  click(h, "header.module.Patient Records");
  EXPECT_EQ(router.current().id, page);

  click(h, "header.module.Graphing");
  EXPECT_EQ(router.current().route->name, "graphing");
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::graphing);
  // Moving to another module leaves the exam, so no exam id may be left over on the new page.
  EXPECT_EQ(container->read(providers::currentExamIdProvider), std::nullopt);

  // Fetched again after each move, since the earlier pointer belongs to the header of the page
  // that was left.
  h = header();
  click(h, "header.module.Reference");
  EXPECT_EQ(router.current().route->name, "body-reference");
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::reference);

  // The move to Graphing already cleared the first id. A second one is planted so that the check
  // after Custom Treatments tests that move and not the earlier one.
  container->notifier(providers::currentExamIdProvider).set(QString("exam-2"));
  h = header();
  click(h, "header.module.Custom Treatments");
  EXPECT_EQ(router.current().route->name, "edit-library");
  EXPECT_EQ(container->read(providers::currentExamIdProvider), std::nullopt);

  h = header();
  click(h, "header.module.Patient Records");
  EXPECT_EQ(router.current().route->name, "office-visit");

  h = header();
  // Unlike the other modules, this one also closes the patient: the provider ends up holding a
  // patient without an id, and the section goes back with it.
  click(h, "header.module.Select Patient");
  EXPECT_EQ(router.current().route->name, "patient-search");
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
  EXPECT_FALSE(id.empty());
}

TEST_F(MainHeaderTest, ClosingThePatientAndOpeningItsInformation) {
  openPatient("Ada", "Lovelace");
  setSection(section::graphing);
  auto* h = goTo("graphing");
  click(h, "header.patient");
  EXPECT_EQ(router.current().route->name, "popover/patient-info");
  // The patient's information lies over the graphing page, so it is popped before the close button
  // of the header beneath is pressed.
  router.pop();
  pump();
  click(h, "header.closePatient");
  // The whole stack is compared, so a graphing page left under the search page would fail here
  // even though the right page is on top.
  EXPECT_EQ(stackNames(), QStringList{"patient-search"});
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
}

// The second click comes while the first request is still under way. The header's fetching flag is
// up at that moment, and the click must not send another request.
TEST_F(MainHeaderTest, LastPatientTwiceQuicklySendsOneRequest) {
  putPatient("Old", "Visit", Json{{"last_opened_at", "2026-01-02T10:00:00.000Z"}});
  // The two patients differ in the time they were last opened, January against March, so the id
  // checked at the end shows that the later one was taken.
  const std::string newest = putPatient("New", "Visit", Json{{"last_opened_at", "2026-03-02T10:00:00.000Z"}});
  auto* h = goTo(routes::patientSearch);
  // Drops the requests made while the page opened, so that only those caused by the clicks are
  // counted.
  standin->clearRequests();
  click(h, "header.lastPatient");
  EXPECT_TRUE(h->fetchingLastPatient());
  click(h, "header.lastPatient");
  ASSERT_TRUE(settleUntil([&] { return router.current().route->name == "office-visit"; }));
  std::size_t lastPatientAsks = 0;
  // Opening the visit may ask for patients as well. Only requests sorted by last_opened_at, with
  // the minus for newest first, belong to the button.
  for (const auto& r : sent("GET", "/api/v1/patients"))
    if (r.param("sort") == "-last_opened_at") ++lastPatientAsks;
  EXPECT_EQ(lastPatientAsks, 1u);
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(newest));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  EXPECT_FALSE(h->fetchingLastPatient());
}

// With nobody in the store the fetch comes back with nothing to open, and page, patient and
// section must stay as they were.
TEST_F(MainHeaderTest, LastPatientWithoutPatientsChangesNothing) {
  auto* h = goTo(routes::patientSearch);
  click(h, "header.lastPatient");
  // The flag is the one thing that changes here, so its fall is what tells that the answer has
  // been dealt with.
  ASSERT_TRUE(settleUntil([&] { return !h->fetchingLastPatient(); }));
  EXPECT_EQ(stackNames(), QStringList{"patient-search"});
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  EXPECT_TRUE(shows(h, "header.lastPatient"));
}

TEST_F(MainHeaderTest, SearchRecentAndSettingsOpenTheirRoutes) {
  auto* h = goTo(routes::patientSearch);
  for (const auto& [button, route] :
       {std::pair{"header.search", "global-search"}, std::pair{"header.recentPatients", "recent-patients"},
        std::pair{"header.settings", "preferences"}}) {
    click(h, button);
    EXPECT_EQ(router.current().route->name, route);
    // Each route opens over the search page. Popping it puts the header back on top for the next
    // button, so h serves the whole loop.
    router.pop();
    pump();
  }
}

// The running program is 2.4.1 build 37 and the release 2.5.0 build 1. It still counts as pending,
// so the version decides before the build number, which is lower here.
TEST_F(MainHeaderTest, UpdateBadgeAndDownloadButton) {
  // The cast relies on the fixture's services holding the fake package info, whose fields can be
  // written.
  auto* package = static_cast<platform::fakes::FakePackageInfo*>(services->packageInfo());
  package->versionText = "2.4.1";
  package->buildText = "37";
  standin->put("api/landlord", "windows-releases", Json{{"version", "2.5.0"}, {"build", 1}, {"release_notes", "New"}});
  auto* h = goTo(routes::patientSearch);
  auto* button = h->findChild<HeaderDesktopUpdateDownloadButton*>("header.download");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isVisible()) << "nothing while idle";
  EXPECT_FALSE(shows(h, "header.settings.badge"));

  // A pending release waits on the settings button while nothing downloads.
  ASSERT_NE(run(container->notifier(providers::pendingDesktopReleaseProvider).getReleases()), nullptr);
  pump();
  ASSERT_TRUE(shows(h, "header.settings.badge"));
  EXPECT_EQ(h->findChild<NotificationCounter*>("header.settings.badge")->count(), 1);

  auto& download = container->notifier(providers::desktopUpdateDownloadProvider);
  // Starting is enough to swap the settings badge for the download button, even before the first
  // progress value comes in.
  download.start();
  pump();
  EXPECT_FALSE(shows(h, "header.settings.badge")) << "the badge goes as soon as the download starts";
  button = h->findChild<HeaderDesktopUpdateDownloadButton*>("header.download");
  EXPECT_TRUE(button->isVisible());

  // The steps run in order on one download, so each state is reached from the one before, as in a
  // real download.
  struct Step {
    std::function<void()> change;
    QString tooltip;
    bool enabled;
    bool badge;
  };
  // Progress is shown as a rounded percentage: 0.125 is 12.5 and reads 13%. The button stays
  // disabled while loading; once ready it can be clicked and carries a badge of its own, and the
  // settings badge does not return.
  const Step steps[] = {
      {[&] { download.setProgress(0.125); }, "Downloading update: 13%", false, false},
      {[&] { download.setProgress(0.5); }, "Downloading update: 50%", false, false},
      {[&] { download.setIndeterminate(); }, "Downloading update\u2026", false, false},
      {[&] { download.markReady("/tmp/veltrix-setup.exe"); }, "Update ready \u2014 click to open the installer", true,
       true},
  };
  // A QPointer turns null when its widget is deleted. Had a step rebuilt the buttons, the lookup
  // in the loop would find another widget and the comparison would fail.
  QPointer<QWidget> search = h->findChild<QWidget*>("header.search");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tooltip.toStdString());
    step.change();
    pump();
    button = h->findChild<HeaderDesktopUpdateDownloadButton*>("header.download");
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->button()->toolTip(), step.tooltip);
    EXPECT_EQ(button->button()->accessibleName(), step.tooltip);
    EXPECT_EQ(button->button()->isEnabled(), step.enabled);
    EXPECT_EQ(shows(h, "header.download.badge"), step.badge);
    EXPECT_FALSE(shows(h, "header.settings.badge"));
    EXPECT_EQ(h->findChild<QWidget*>("header.search"), search.data()) << "the progress leaves the buttons be";
  }
}

// tooltipOf is a static function of the data alone, so this table needs no header and can hold
// states that are awkward to reach by clicks.
TEST_F(MainHeaderTest, TooltipsOfTheDownloadStates) {
  using D = DesktopUpdateDownloadData;
  using P = DesktopUpdateDownloadPhase;
  struct Case {
    D data;
    QString tooltip;
  };
  // The edges of the rounding: 0.005 is half a percent and goes up to 1%, while 0.994 goes down to
  // 99%. The third field, when true, wins over the progress, so 0.3 is not shown as 30%.
  const Case cases[] = {
      {D{P::idle, 0, false, {}}, ""},
      {D{P::downloading, 0.0, false, {}}, "Downloading update: 0%"},
      {D{P::downloading, 0.125, false, {}}, "Downloading update: 13%"},
      {D{P::downloading, 0.005, false, {}}, "Downloading update: 1%"},
      {D{P::downloading, 0.994, false, {}}, "Downloading update: 99%"},
      {D{P::downloading, 0.3, true, {}}, "Downloading update\u2026"},
      {D{P::ready, 1.0, false, {}}, "Update ready \u2014 click to open the installer"},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderDesktopUpdateDownloadButton::tooltipOf(c.data), c.tooltip);
}

// Time is moved by the test's clock and not by waiting, which is what lets 399 and 400
// milliseconds be told apart.
TEST_F(MainHeaderTest, TheDownloadTooltipComesAfterThePointerRests400Milliseconds) {
  using std::chrono::milliseconds;
  auto* h = goTo(routes::patientSearch);
  auto& download = container->notifier(providers::desktopUpdateDownloadProvider);
  download.start();
  // The tooltip needs a text: an idle download has an empty one, so a download at half way is set
  // up first.
  download.setProgress(0.5);
  pump();
  // What the header starts on its own (the update check after the first frame) is done first: it
  // builds the buttons again.
  clock.advance(std::chrono::seconds(5));
  harness.settle();
  ASSERT_TRUE(shows(h, "header.download"));
  // The button is looked up each time, should the header have built it again.
  const auto pointer = [&](bool over) {
    auto* button = h->findChild<HeaderDesktopUpdateDownloadButton*>("header.download");
    ASSERT_TRUE(button);
    QWidget* icon = button->button();
    // Keeps what underMouse() reports in step with the event sent below, as no real pointer is
    // over the icon.
    icon->setAttribute(Qt::WA_UnderMouse, over);
    const QPointF at = QRectF(icon->rect()).center();
    QEnterEvent enter(at, at, icon->mapToGlobal(at));
    QEvent leave(QEvent::Leave);
    // The cast gives both arms of the choice the same type. sendEvent delivers at once and does
    // not take ownership, so events on the stack will do.
    QApplication::sendEvent(icon, over ? static_cast<QEvent*>(&enter) : &leave);
  };
  struct Case {
    const char* name;
    milliseconds rest;  // on the button
    bool leaves;  // then the pointer leaves, and the tooltip's time passes
    bool shown;
  };
  // 399 stops one millisecond short. The second case rests 200, leaves, and then lets the full
  // delay pass, so a timer that leaving had not stopped would fire. The case that shows a tooltip
  // comes last, so no later case starts with one on screen.
  const Case cases[] = {
      {"a moment too short", milliseconds(399), false, false},
      {"leaving before the time", milliseconds(200), true, false},
      {"resting the time", milliseconds(400), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(QToolTip::isVisible());
    pointer(true);
    clock.advance(c.rest);
    if (c.leaves) {
      pointer(false);
      clock.advance(HeaderDesktopUpdateDownloadButton::tooltipDelay);
    }
    pump();
    EXPECT_EQ(QToolTip::isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(QToolTip::text(), "Downloading update: 50%");
    }
    // The case that leaves early has sent its leave event already; the others send theirs here, so
    // every case ends with the pointer away.
    if (!c.leaves) pointer(false);
  }
}

// Text and badge follow the ready state, but whether the button can be clicked also depends on
// having a path. Here the state is ready and the path is empty.
TEST_F(MainHeaderTest, AReadyDownloadWithoutAnInstallerIsDisabled) {
  auto* h = goTo(routes::patientSearch);
  auto& download = container->notifier(providers::desktopUpdateDownloadProvider);
  download.start();
  // A ready state without a path to open.
  download.markReady(QString());
  pump();
  auto* button = h->findChild<HeaderDesktopUpdateDownloadButton*>("header.download");
  ASSERT_TRUE(button && button->isVisible());
  EXPECT_EQ(button->button()->toolTip(), "Update ready \u2014 click to open the installer");
  EXPECT_FALSE(button->button()->isEnabled()) << "nothing to open";
  EXPECT_TRUE(shows(h, "header.download.badge"));
}

TEST_F(MainHeaderTest, TheUpdateCheckStartsAfterTheFirstFrame) {
  auto* h = goTo(routes::patientSearch);
  // repaint() paints at once and does not wait for the event loop, so the first frame is done
  // before the pump runs what was put off until after it.
  h->repaint();
  pump();
  EXPECT_TRUE(container->notifier(updateTimerProvider).started());
}

// The header is hidden and not destroyed: the same h is read before, during and after the zoom.
TEST_F(MainHeaderTest, TheHeaderHidesWhileTheGraphIsZoomed) {
  openPatient("Ada", "Lovelace");
  setSection(section::graphing);
  auto* h = goTo("graphing");
  // The frame is the page the router view keeps for the current entry. The cast gives null for a
  // page without a frame, and the assert then stops the test before body() is used.
  auto* frame = qobject_cast<AppLayout*>(routerView->pageOf(router.current().id));
  ASSERT_TRUE(frame);
  EXPECT_TRUE(h->isVisible());
  container->notifier(providers::graphingZoomProvider).set(true);
  pump();
  EXPECT_FALSE(h->isVisible());
  EXPECT_EQ(frame->body()->geometry().top(), 0) << "the page takes the whole height";
  container->notifier(providers::graphingZoomProvider).set(false);
  pump();
  EXPECT_TRUE(h->isVisible());
  // Once the header is back, the body starts right below it: its top moves from 0 to the height of
  // the bar.
  EXPECT_EQ(frame->body()->geometry().top(), MainHeader::barHeight);
}

TEST_F(MainHeaderTest, PagesOutsideTheShellsHaveNoHeader) {
  router.goNamed("email-history");
  pump();
  // A page outside the shells gives a null header, a case that text() allows for.
  EXPECT_EQ(header(), nullptr);
  router.goNamed(routes::patientSearch);
  pump();
  EXPECT_NE(header(), nullptr);
}

TEST_F(MainHeaderTest, EveryControlHasAName) {
  openPatient("Ada", "Lovelace");
  setSection(section::patientRecords);
  auto* h = goTo("office-visit");
  // Ten taps bring out the log button, so it is among the controls checked. The open patient and
  // the records section do the same for the patient's buttons and the modules.
  for (int i = 0; i < 10; ++i) click(h, "header.clinic");
  for (QAbstractButton* button : h->findChildren<QAbstractButton*>()) {
    // Buttons that do not show in this section are left out, as nobody can reach them here.
    if (!button->isVisible()) continue;
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
}

TEST_F(MainHeaderTest, FailedSettingsShowTheErrorInThePatientsNamePlace) {
  // Five failing replies are lined up and not just one, so that asking again meets the same error.
  standin->scriptFaults("GET", "/api/v1/preferences",
                        std::vector<FaultStep>(5, FaultStep::reply(500, R"({"message":"Server Error"})")));
  // The name is in the store but cannot be read, so the empty clinic name below comes from the
  // failure and not from an unset setting.
  putSetting("clinic_name", "Lotus Acupuncture");
  openPatient("Ada", "Lovelace");
  setSection(section::patientRecords);
  auto* h = goTo("office-visit");
  ASSERT_TRUE(settleUntil([&] { return h->findChild<ServerErrorMessage*>() != nullptr; }));
  EXPECT_TRUE(h->findChild<ServerErrorMessage*>()->isVisible());
  EXPECT_EQ(text("header.patientName"), "");
  EXPECT_EQ(h->clinicName(), "") << "only the brand shows";
  // With neither a name nor a logo known, the size is the one used for the brand alone.
  EXPECT_EQ(h->logoSize(), 46);
}

TEST_F(MainHeaderTest, AFailedLastPatientFetchClearsTheFlagAndReportsTheError) {
  standin->scriptFaults("GET", "/api/v1/patients", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  auto* h = goTo(routes::patientSearch);
  std::vector<std::exception_ptr> reported;
  // The handler is shared by the whole program, so the one in place is kept and put back before
  // the test ends.
  const UncaughtHandler previous = uncaughtHandler();
  setUncaughtHandler([&](std::exception_ptr e) { reported.push_back(e); });
  click(h, "header.lastPatient");
  // An EXPECT and not an ASSERT: an ASSERT would return from the test before the handler is put
  // back, leaving one that refers to a local vector that is gone.
  EXPECT_TRUE(settleUntil([&] { return !reported.empty(); })) << "the error reaches the error handler";
  setUncaughtHandler(previous);
  EXPECT_FALSE(h->fetchingLastPatient());
  EXPECT_TRUE(shows(h, "header.lastPatient"));
  EXPECT_EQ(stackNames(), QStringList{"patient-search"});
}

// With no factory for the route, the frame holds a placeholder. Setting a factory while the page
// is open must replace it without any navigation.
TEST_F(MainHeaderTest, AFramedPlaceholderGivesWayToTheScreen) {
  router.goNamed("office-visit");
  pump();
  auto* frame = qobject_cast<AppLayout*>(routerView->currentPage());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(qobject_cast<PlaceholderScreen*>(frame->body()));
  routerView->setFactory("office-visit", [](const AppRouter::Entry&, QWidget* parent) {
    auto* screen = new QWidget(parent);
    screen->setObjectName("officeVisitScreen");
    return screen;
  });
  pump();
  // Looked up again, because the page may have been built anew around the new screen.
  frame = qobject_cast<AppLayout*>(routerView->currentPage());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->body()->objectName(), "officeVisitScreen");
}

TEST_F(MainHeaderTest, Screenshots) {
  putSetting("clinic_name", "Lotus Acupuncture & Wellness of the Greater Valley");
  putSetting("display_current_patient_age", "true");
  // The real search screen takes the place of the route's placeholder, so that the captures show
  // it.
  routerView->setFactory(routes::patientSearch, [this](const AppRouter::Entry&, QWidget* parent) {
    return new PatientSearchScreen(context, std::nullopt, parent);
  });
  // What a capture is for: each of these widgets shown whole in the window and drawn.
  const auto expectDrawn = [&](const QImage& image, const QStringList& names) {
    for (const QString& name : names) {
      QList<QWidget*> shown = window.findChildren<QWidget*>(name);
      // Pages lower in the stack can hold widgets of the same name. The hidden ones are dropped,
      // and every one left has to pass.
      shown.removeIf([](QWidget* w) { return !w->isVisible(); });
      ASSERT_FALSE(shown.isEmpty()) << "no " << name.toStdString() << " shown at " << window.width();
      for (QWidget* w : shown) {
        const QRect at = rectIn(w, &window);
        EXPECT_TRUE(window.rect().contains(at)) << name.toStdString() << " at " << window.width();
        // Ink against what lies at its corner (the bar is shaded).
        EXPECT_FALSE(inkBounds(image, at, image.pixelColor(at.topLeft())).isEmpty())
            << name.toStdString() << " at " << window.width();
      }
    }
  };
  for (QSize size : {QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
    setSection(section::selectPatient);
    auto* h = goTo(routes::patientSearch);
    // The name arrives with the settings, so the capture waits for it; a bar without a name would
    // fail the check on header.clinicName.
    ASSERT_TRUE(settleUntil([&] { return !h->clinicName().isEmpty(); }));
    const QImage search = shot("patient_search");
    expectDrawn(search, {"header.bar", "header.clinicName"});
    // The bar shades down from light sky blue along its top row.
    const QRect bar = rectIn(h, &window);
    // One row of pixels is counted, and more than half must lie near the colour, which leaves room
    // for whatever is drawn over it. On a bar 1000 pixels wide that is at least 501.
    EXPECT_GT(pixelsNear(search, QRect(bar.left(), bar.top(), bar.width(), 1), lightSkyBlueColor, 4), bar.width() / 2);

    openPatient("Ada", "Lovelace");
    setSection(section::graphing);
    auto* withPatient = goTo("graphing");
    const QImage graphing = shot("graphing_with_patient");
    auto* name = withPatient->findChild<AppText*>("header.patientName");
    ASSERT_NE(name, nullptr);
    // Looks for a part of the name, since the age setting is on and more text follows it.
    EXPECT_TRUE(name->text().contains("Lovelace")) << name->text().toStdString();
    expectDrawn(graphing, {"header.patientName", "header.closePatient"});

    auto& download = container->notifier(providers::desktopUpdateDownloadProvider);
    download.start();
    download.setProgress(0.4);
    pump();
    expectDrawn(shot("downloading"), {"header.download"});
    download.markReady("/tmp/veltrix-setup.exe");
    pump();
    expectDrawn(shot("download_ready"), {"header.download", "header.download.badge"});
    // Back to idle, so that the drawer's capture differs from the graphing one by the drawer and
    // not by a download button, and the next window size starts without a download.
    download.reset();

    openRoute(context, "patient-navigation-drawer");
    pump();
    const QImage drawer = shot("module_drawer");
    EXPECT_EQ(stackNames().last(), "patient-navigation-drawer");
    EXPECT_NE(drawer, graphing) << "the drawer stands over the page";
    router.pop();
    pump();

    // The second window size stores both patients again, so the checks below look at the first
    // name and at the presence of the nickname, not at the number of entries.
    putPatient("Grace", "Hopper", Json{{"last_opened_at", "2026-03-02T15:04:00.000Z"}});
    putPatient("Ada", "Lovelace",
               Json{{"anonymous_nickname", "Patient A"}, {"last_opened_at", "2026-02-02T10:00:00.000Z"}});
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
    setSection(section::selectPatient);
    goTo(routes::patientSearch);
    openRoute(context, "recent-patients");
    // The drawer opens before its patients have arrived, so the capture waits for the list.
    ASSERT_TRUE(
        settleUntil([&] { return routerView->currentPage()->findChild<QWidget*>("recentPatientsDrawer.list"); }));
    const QImage recent = shot("recent_patients");
    // The patient opened last leads the list; a nickname stands in place of the name.
    QStringList names;
    for (auto* t : routerView->currentPage()->findChildren<AppText*>("recentPatientsDrawer.name"))
      names << t->sourceText();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "Grace Hopper");
    EXPECT_TRUE(names.contains("Patient A")) << names.join(", ").toStdString();
    expectDrawn(recent, {"recentPatientsDrawer.entry"});
    router.goNamed(routes::splash);
    pump();
  }
}

}  // namespace
