// The recent patients drawer against the stand-in: the entries in the service's order with the
// nickname winning and the opening time, the empty and failed lists, a pick (the patient's
// fetch, the recorded opening, the records page over the drawer), a reopened drawer fetching
// again, an entry without id, the taps that close it, and the module switch drawer.

#include <gtest/gtest.h>

#include <QTest>

#include "header_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/shared/buttons/app_button.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/patient_menu_drawer.h"
#include "views/shell/header/recent_patients_drawer.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

// Runs the recent patients drawer, and further down the module switch drawer, over a router and a
// scripted service. A test puts patients into the service, goes to a start page, opens the drawer
// as a route above it and then compares the texts, the route stack and the recorded requests. The
// stack of route names shows whether a tap closed the drawer, left it in place or put a page over
// it. Since the list is fetched on opening, patients and faults for it have to be set up before
// open() is called.
class RecentPatientsDrawerTest : public HeaderTest {
protected:
  // Returns once the drawer shows its list, its empty text or an error, so callers can look at the
  // content without waiting. If another page is on top it records a failure and returns null; if
  // the wait runs out it records a failure but still returns the drawer. After a pop or a new
  // route the old pointer must not be used, so callers take the result of a new call.
  RecentPatientsDrawer* open() {
    openRoute(context, "recent-patients");
    pump();
    auto* drawer = qobject_cast<RecentPatientsDrawer*>(routerView->currentPage());
    EXPECT_TRUE(drawer) << "the drawer is not on top";
    if (!drawer) return nullptr;
    EXPECT_TRUE(settleUntil([&] {
      return drawer->findChild<QWidget*>("recentPatientsDrawer.list") ||
             drawer->findChild<QWidget*>("recentPatientsDrawer.empty") || drawer->findChild<ServerErrorMessage*>();
    }));
    return drawer;
  }
  QStringList texts(QWidget* root, const QString& name) {
    QStringList out;
    for (auto* t : root->findChildren<AppText*>(name)) out << t->sourceText();
    return out;
  }
  // Searched again on each call and returned in tree order, so index 0 is the top row.
  QList<DrawerRowButton*> entries(QWidget* drawer) {
    return drawer->findChildren<DrawerRowButton*>("recentPatientsDrawer.entry");
  }
};

TEST_F(RecentPatientsDrawerTest, EntriesInTheServicesOrderWithTheNicknameWinning) {
  // Put in as January, March, February and expected as March, February, January, so neither the
  // order of insertion nor its reverse would pass. The patient without an opening time must not
  // appear at all.
  putPatient("Old", "Visit", Json{{"last_opened_at", "2026-01-02T10:00:00.000Z"}});
  putPatient("Grace", "Hopper", Json{{"middle_name", "Brewster"}, {"last_opened_at", "2026-03-02T15:04:00.000Z"}});
  putPatient("Ada", "Lovelace",
             Json{{"anonymous_nickname", "Patient A"}, {"last_opened_at", "2026-02-02T10:00:00.000Z"}});
  putPatient("Never", "Opened");
  goTo(routes::patientSearch);
  auto* drawer = open();
  EXPECT_EQ(texts(drawer, "recentPatientsDrawer.name"),
            (QStringList{"Grace Brewster Hopper", "Patient A", "Old Visit"}));
  const QStringList opened = texts(drawer, "recentPatientsDrawer.lastEdited");
  ASSERT_EQ(opened.size(), 3);
  for (const QString& line : opened) EXPECT_TRUE(line.startsWith("Last Edited: ")) << line.toStdString();
  // Just the prefix and the year are compared, which leaves the date format open. The first row
  // was opened in March, so no time zone shift can move it into another year.
  EXPECT_TRUE(opened[0].contains("2026")) << opened[0].toStdString();
  for (auto* entry : entries(drawer)) EXPECT_FALSE(entry->accessibleName().isEmpty());
}

TEST_F(RecentPatientsDrawerTest, EmptyAndFailedLists) {
  goTo(routes::patientSearch);
  auto* drawer = open();
  auto* empty = drawer->findChild<AppText*>("recentPatientsDrawer.empty");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->sourceText(), "No recent patients");
  // The drawer is a route of its own and has to be popped before the next opening, or a second one
  // would be stacked on it.
  router.pop();
  pump();

  // The single fault step is used up by the second opening. The three openings thus give empty,
  // error and one entry, and a drawer that kept an earlier result would fail the third.
  standin->scriptFaults("GET", "/recent-patients", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  drawer = open();
  EXPECT_TRUE(drawer->findChild<ServerErrorMessage*>());
  router.pop();
  pump();
  // Reopened, it asks again.
  putPatient("Ada", "Lovelace", Json{{"last_opened_at", "2026-02-02T10:00:00.000Z"}});
  drawer = open();
  EXPECT_EQ(texts(drawer, "recentPatientsDrawer.name"), QStringList{"Ada Lovelace"});
}

TEST_F(RecentPatientsDrawerTest, APickOpensThePatientsRecordsOverTheDrawer) {
  const std::string ada = putPatient("Ada", "Lovelace", Json{{"last_opened_at", "2026-01-02T10:00:00.000Z"}});
  const std::string grace = putPatient("Grace", "Hopper", Json{{"last_opened_at", "2026-03-02T10:00:00.000Z"}});
  goTo(routes::patientSearch);
  auto* drawer = open();
  ASSERT_EQ(entries(drawer).size(), 2);
  // Drops the requests made while opening, so the counts below belong to the pick alone.
  standin->clearRequests();
  // Grace was opened in March and is row 0; row 1 is Ada, from January.
  QTest::mouseClick(entries(drawer)[1], Qt::LeftButton, {}, QPoint(8, 8));
  ASSERT_TRUE(settleUntil([&] { return router.current().route->name == "office-visit"; }));
  // The records page is pushed above the drawer, which stays in the stack beneath it.
  EXPECT_EQ(stackNames(), (QStringList{"patient-search", "recent-patients", "office-visit"}));
  EXPECT_EQ(sent("GET", "/api/v1/patients/" + ada).size(), 1u);
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(ada));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  // The opening is waited for separately, because the records page may be on top before this
  // request has been sent.
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
  EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", ada}}));

  // The next opening shows the service's new order.
  router.goNamed(routes::patientSearch);
  pump();
  drawer = open();
  // The pick was recorded as Ada's latest opening, so she moves ahead of Grace; the first drawer
  // had them the other way round.
  EXPECT_EQ(texts(drawer, "recentPatientsDrawer.name"), (QStringList{"Ada Lovelace", "Grace Hopper"}));
  EXPECT_FALSE(grace.empty());
}

TEST_F(RecentPatientsDrawerTest, EntriesWithoutIdOrOpeningTime) {
  // Each of the two entries lacks one field: the first has an opening time but no uuid, the second
  // a uuid but no opening time.
  standin->scriptFaults("GET", "/recent-patients",
                        {FaultStep::reply(200, R"({"patients":[{"first_name":"No","last_name":"Id",
                          "last_opened_at":"2026-03-02T10:00:00.000Z"},{"uuid":"p-2","first_name":"No","last_name":"Time"}]})")});
  goTo(routes::patientSearch);
  auto* drawer = open();
  ASSERT_EQ(entries(drawer).size(), 2);
  EXPECT_EQ(texts(drawer, "recentPatientsDrawer.lastEdited").size(), 1) << "no line without an opening time";
  standin->clearRequests();
  QTest::mouseClick(entries(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  pump();
  harness.settle();  // a request it sent would be answered by now
  EXPECT_EQ(stackNames(), (QStringList{"patient-search", "recent-patients"})) << "nothing happens";
  // Zero rules out both the patient fetch and the recording of an opening.
  EXPECT_EQ(standin->requestCount(), 0u);
  // The provider holds a patient object even when none has been picked; the unset id is what tells
  // the two apart.
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
}

TEST_F(RecentPatientsDrawerTest, AFailedFetchAfterAPickChangesNothing) {
  const std::string ada = putPatient("Ada", "Lovelace", Json{{"last_opened_at", "2026-01-02T10:00:00.000Z"}});
  goTo(routes::patientSearch);
  auto* drawer = open();
  // The fault is bound to this patient's own path, so it meets the fetch made by the pick.
  standin->scriptFaults("GET", "/api/v1/patients/" + ada, {FaultStep::reply(500, R"({"message":"Server Error"})")});
  std::vector<std::exception_ptr> reported;
  const UncaughtHandler previous = uncaughtHandler();
  // The handler captures a local vector by reference and must be replaced before the test returns.
  // That is why the wait below uses EXPECT: a failing ASSERT would leave the function with the
  // handler still pointing at the dead vector.
  setUncaughtHandler([&](std::exception_ptr e) { reported.push_back(e); });
  QTest::mouseClick(entries(drawer)[0], Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_TRUE(settleUntil([&] { return !reported.empty(); })) << "the error reaches the error handler";
  setUncaughtHandler(previous);
  EXPECT_EQ(stackNames(), (QStringList{"patient-search", "recent-patients"}));
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id.has_value());
}

TEST_F(RecentPatientsDrawerTest, TapsOnTheScrimThePanelAndTheCloseIconClose) {
  goTo(routes::patientSearch);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    auto* drawer = open();
    // The panel's left edge lies 702 pixels from the window's right edge; in a window 1280 wide it
    // starts at x = 578.
    EXPECT_EQ(drawer->panel()->geometry(), QRect(window.width() - 102 - 600, 0, RecentPatientsDrawer::panelWidth,
                                                 RecentPatientsDrawer::panelHeight));
    // The bottom left corner lies on the scrim, clear of the panel. The second way taps inside the
    // panel, which closes the drawer as well.
    if (way == 0) QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(10, drawer->height() - 10));
    if (way == 1) QTest::mouseClick(drawer->panel(), Qt::LeftButton, {}, QPoint(300, 300));
    if (way == 2) click(drawer, "recentPatientsDrawer.close");
    pump();
    // Ending on the search page alone also gives the next round the same starting stack.
    EXPECT_EQ(stackNames(), QStringList{"patient-search"});
  }
}

using PatientMenuDrawerTest = RecentPatientsDrawerTest;

// The alias gives these tests their own suite name while they run on the fixture above.
TEST_F(PatientMenuDrawerTest, AnItemClosesTheDrawerThenActsAsItsModuleButton) {
  openPatient("Ada", "Lovelace");
  struct Case {
    QString section;
    QString item;
    QStringList stack;
  };
  // Each row holds the section open at the start, the item tapped and the whole stack expected
  // afterwards. From graphing, tapping reference must leave "body-reference" alone, with neither
  // the drawer nor the graphing page under it.
  const Case cases[] = {
      {section::patientRecords, section::graphing, {"graphing"}},
      {section::graphing, section::reference, {"body-reference"}},
      {section::graphing, section::customTreatments, {"edit-library"}},
      {section::graphing, section::patientRecords, {"office-visit"}},
      // The open module: only the drawer closes.
      {section::patientRecords, section::patientRecords, {"office-visit"}},
      {section::patientRecords, section::selectPatient, {"patient-search"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.section + " -> " + c.item).toStdString());
    setSection(c.section);
    // The start page has to match the section just set, since the drawer's answer depends on which
    // module is open.
    router.goNamed(c.section == section::graphing ? "graphing" : "office-visit");
    pump();
    openRoute(context, "patient-navigation-drawer");
    pump();
    auto* drawer = qobject_cast<PatientMenuDrawer*>(routerView->currentPage());
    ASSERT_TRUE(drawer);
    // The right edge stays 60 pixels inside the window and the top 60 below its upper edge: at a
    // width of 1280 the panel runs from x = 1010 to 1220.
    EXPECT_EQ(drawer->panel()->geometry(), QRect(window.width() - 60 - 210, 60, 210, 400));
    click(drawer, "patientMenuDrawer.item." + c.item);
    EXPECT_EQ(stackNames(), c.stack);
    // Opens a patient again after the move to the search page, so that a row added below this one
    // would start like the others.
    if (c.item == section::selectPatient) openPatient("Ada", "Lovelace");
  }
}

TEST_F(PatientMenuDrawerTest, ScrimPanelAndCloseIconClose) {
  router.goNamed("office-visit");
  pump();
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    openRoute(context, "patient-navigation-drawer");
    pump();
    auto* drawer = qobject_cast<PatientMenuDrawer*>(routerView->currentPage());
    ASSERT_TRUE(drawer);
    if (way == 0) QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(10, 10));
    // With no point given, QTest clicks the middle of the title, so this covers a tap on the
    // panel's content and not just on its bare background.
    if (way == 1) QTest::mouseClick(drawer->findChild<QWidget*>("patientMenuDrawer.title"), Qt::LeftButton);
    if (way == 2) click(drawer, "patientMenuDrawer.close");
    pump();
    EXPECT_EQ(stackNames(), QStringList{"office-visit"});
  }
}

}  // namespace
