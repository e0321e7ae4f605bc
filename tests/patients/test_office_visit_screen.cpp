// The office-visit history screen against the stand-in: the empty history, five days at a time,
// the search (summary, debounce, spaces, no match, Escape, Ctrl+F, a patient change), the load
// that fails offline and the automatic retries, one request per page, and a start whose chief
// complaints fail.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "office_visit_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/show_patients_list_provider.h"
#include "support/uncaught_errors.h"
#include "views/screens/drawers/chief_complaint_list.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/text/record_search_highlight.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

class OfficeVisitScreenTest : public OfficeVisitTest {
protected:
  QString text(const char* name) { return find<AppText>(name)->text(); }
  bool shown(const char* name) {
    auto* w = window.findChild<QWidget*>(name);
    return w && w->isVisibleTo(&window);
  }
};

TEST_F(OfficeVisitScreenTest, AnEmptyHistoryOffersANewGraph) {
  open();
  EXPECT_EQ(text("officeVisit.title"), "Office Visits For Ada Lovelace");
  EXPECT_EQ(text("officeVisit.empty.heading"), "No office visits found");
  EXPECT_EQ(text("officeVisit.empty.text"),
            "No office visits found for this patient. Do you want to create a new one?");
  EXPECT_TRUE(shown("officeVisit.empty.newGraph"));
  EXPECT_EQ(shownDays(), 0);
  EXPECT_FALSE(container->read(providers::showPatientsListProvider));
  harness.expectEveryFocusableNamed(screen);
}

TEST_F(OfficeVisitScreenTest, TwelveDaysShowFiveAtATimeAsThePageScrolls) {
  putNoteDays(12);
  open();
  EXPECT_EQ(shownDays(), 5);
  EXPECT_FALSE(window.findChild<QWidget*>("officeVisit.empty"));
  for (int expected : {10, 12, 12}) {
    scrollToEnd();
    EXPECT_EQ(shownDays(), expected);
  }
  EXPECT_TRUE(screen->data().finished());
  EXPECT_EQ(historyGets(), 1u) << "revealing days asks nothing more";
  // Newest day first, today's date in the title bar.
  EXPECT_EQ(screen->days().front()->dayKey(), "2026-12-28");
  EXPECT_EQ(find<AppText>(screen->days().front(), "officeVisit.dayTitle.text")->text(), "OFFICE VISIT 12/28/2026");
}

TEST_F(OfficeVisitScreenTest, TheSummaryCountsRecordsAndVisits) {
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "knee and back"}}, at(0));
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "knee only"}}, at(0, -1));
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "knee again"}}, at(3));
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "back"}}, at(4));
  open();
  const struct {
    const char* typed;
    const char* summary;
  } cases[] = {
      {"only", "1 record in 1 visit matches \"only\""},
      {"back", "2 records in 2 visits match \"back\""},
      {"knee", "3 records in 2 visits match \"knee\""},
      {"knee and", "1 record in 1 visit matches \"knee and\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    search(QString::fromLatin1(c.typed));
    EXPECT_EQ(text("officeVisit.summary.text"), c.summary);
    EXPECT_FALSE(shown("officeVisit.empty"));
  }
  // While a search is active the chief complaints are hidden and the days show matches only.
  EXPECT_TRUE(screen->findChild<ChiefComplaintList*>()->isHidden());
  ASSERT_EQ(shownDays(), 1);
  EXPECT_EQ(screen->days().front()->findChildren<OfficeVisitItemDrawer*>().size(), 1);
  EXPECT_EQ(screen->findChild<RecordSearchHighlight*>()->terms(), QStringList({"knee", "and"}));
}

TEST_F(OfficeVisitScreenTest, SearchWaitsForTheLastKeyAndScrollsToTheTop) {
  putNoteDays(8);
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "Zebra"}}, at(20));
  open();
  scrollToEnd();
  ASSERT_GT(screen->scrollArea()->verticalScrollBar()->value(), 0);
  screen->searchField()->setFocus();
  QTest::keyClicks(screen->searchField(), "zeb");
  clock.advance(std::chrono::milliseconds(200));
  QTest::keyClicks(screen->searchField(), "ra");
  clock.advance(std::chrono::milliseconds(200));
  harness.processEvents();
  EXPECT_TRUE(screen->data().searchQuery().isEmpty()) << "250 ms after the last key only";
  clock.advance(std::chrono::milliseconds(50));
  harness.processEvents();
  EXPECT_EQ(screen->data().searchQuery().raw(), "zebra");
  EXPECT_EQ(shownDays(), 1);
  EXPECT_EQ(screen->scrollArea()->verticalScrollBar()->value(), 0);

  // Spaces only are no search: every day is back, five of them.
  search(QStringLiteral("   "));
  EXPECT_TRUE(screen->data().searchQuery().isEmpty());
  EXPECT_EQ(shownDays(), 5);
  EXPECT_FALSE(shown("officeVisit.summary"));
}

TEST_F(OfficeVisitScreenTest, NoMatchOffersToClearTheSearch) {
  putNoteDays(2);
  open();
  search(QStringLiteral("nothing"));
  EXPECT_EQ(text("officeVisit.empty.heading"), "No records match \"nothing\"");
  EXPECT_FALSE(shown("officeVisit.summary"));
  find<QPushButton>("officeVisit.empty.clear")->click();
  harness.processEvents();
  EXPECT_TRUE(screen->searchField()->text().isEmpty());
  EXPECT_EQ(shownDays(), 2);
}

TEST_F(OfficeVisitScreenTest, EscapeClearsOnlyAFocusedFieldOrAnActiveSearch) {
  putNoteDays(2);
  open();
  // Unfocused and no search: nothing happens.
  screen->setFocus();
  screen->searchField()->setText(QStringLiteral("typed"));
  clock.advance(std::chrono::milliseconds(10));
  screen->setFocus();
  QTest::keyClick(screen, Qt::Key_Escape);
  EXPECT_EQ(screen->searchField()->text(), "typed");

  // Ctrl+F puts the focus in the field; Escape there clears it and takes the focus out.
  QTest::keyClick(screen, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(screen->searchField()->hasFocus());
  QTest::keyClick(screen->searchField(), Qt::Key_Escape);
  EXPECT_TRUE(screen->searchField()->text().isEmpty());
  EXPECT_FALSE(screen->searchField()->hasFocus());

  // An active search with the focus elsewhere: cleared as well.
  search(QStringLiteral("day"));
  ASSERT_TRUE(screen->data().searchQuery().isNotEmpty());
  screen->setFocus();
  QTest::keyClick(screen, Qt::Key_Escape);
  EXPECT_TRUE(screen->data().searchQuery().isEmpty());
}

TEST_F(OfficeVisitScreenTest, APatientChangeClearsTheSearch) {
  putNoteDays(2);
  open();
  search(QStringLiteral("day"));
  ASSERT_TRUE(screen->data().searchQuery().isNotEmpty());
  auto other = std::make_shared<Patient>(*container->read(providers::currentPatientProvider));
  other->id = QStringLiteral("someone-else");
  container->notifier(providers::currentPatientProvider).set(other);
  harness.processEvents();
  EXPECT_TRUE(screen->searchField()->text().isEmpty());
  EXPECT_TRUE(screen->data().searchQuery().isEmpty());
}

TEST_F(OfficeVisitScreenTest, OfflineLoadRetriesTwiceOnRecoveryAndTwiceAgainAfterASuccess) {
  putNoteDays(1);
  const std::string path = "/api/v1/patients/" + patientId + "/vx-actions/office-visits";
  const auto offline = [&] { standin->scriptFaults("GET", path, std::vector<FaultStep>(40, FaultStep::drop())); };
  offline();
  CapturedErrors errors;
  open();
  ASSERT_TRUE(screen->data().loadError());
  EXPECT_TRUE(screen->findChild<ServerErrorMessage*>("officeVisit.error"));
  EXPECT_EQ(errors.errors.size(), 1u) << "the failure reaches the error handler";
  // One load is this many requests (the transport's own attempts included).
  const std::size_t perLoad = historyGets();
  // A scroll to the end while failed asks nothing.
  scrollToEnd();
  EXPECT_EQ(historyGets(), perLoad);
  const auto recover = [&](std::initializer_list<std::size_t> loads) {
    for (std::size_t expected : loads) {
      emit recovery->recovered();
      settleScreen();
      EXPECT_EQ(historyGets(), expected * perLoad);
    }
  };
  recover({2, 3, 3});
  // Retry is never limited; this one succeeds.
  ASSERT_TRUE(screen->data().loadError());
  standin->scriptFaults("GET", path, {});
  find<ServerErrorMessage>("officeVisit.error")->findChild<AppButton*>()->click();
  settleScreen();
  EXPECT_EQ(shownDays(), 1);
  EXPECT_EQ(screen->data().recoveryRetries(), 0);
  // After the success two automatic attempts are allowed again.
  offline();
  spawn(screen->data().retryOfficeVisitData());
  settleScreen();
  const std::size_t base = historyGets() - perLoad;
  ASSERT_TRUE(screen->data().loadError());
  for (std::size_t n : {2u, 3u, 3u}) {
    emit recovery->recovered();
    settleScreen();
    EXPECT_EQ(historyGets(), base + n * perLoad);
  }
}

TEST_F(OfficeVisitScreenTest, OnePageAsksOnceAndALocalPatientChangeAsksNothing) {
  putNoteDays(3);
  open();
  EXPECT_EQ(historyGets(), 1u);
  // The chief complaints were preloaded into the current patient without a second history.
  EXPECT_TRUE(container->read(providers::currentPatientProvider)->chiefComplaints.has_value());
  container->notifier(providers::currentPatientProvider).updateEmailLocally(QStringLiteral("ada@example.invalid"));
  awaitQuiet();
  EXPECT_EQ(historyGets(), 1u);
  // A fresh page asks again.
  delete screen;
  screen = nullptr;
  open();
  EXPECT_EQ(historyGets(), 2u);
}

TEST_F(OfficeVisitScreenTest, AChiefComplaintFailureStillLoadsTheHistory) {
  putNoteDays(1);
  openPatient();
  standin->scriptFaults("GET", "/api/v1/patients/" + patientId,
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});
  CapturedErrors errors;
  open();
  EXPECT_EQ(shownDays(), 1);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_NE(describe(errors.errors[0]).find("Server Error"), std::string::npos) << describe(errors.errors[0]);
}

}  // namespace
