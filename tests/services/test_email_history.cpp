// The e-mail history against the stand-in's e-mail queue: the first order, the sort cycle of a
// head, the end of the list after a full page, a refresh that overtakes a page in flight, a failed
// first page, and the cells of entries with missing fields.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "providers/email_queue_search_state_providers.h"
#include "support/screen_harness.h"
#include "standin_fixture.h"
#include "state/debounce.h"
#include "state/state.h"
#include "support/zone_scope.h"
#include "views/router/app_router.h"
#include "views/screens/email_history/email_history_screen.h"
#include "views/screens/email_history/email_queues_table.h"
#include "views/shared/buttons/app_button.h"

namespace vx::test {
namespace {

using namespace std::chrono_literals;
using standin::FaultStep;
using views::EmailQueuesTable;

// queueRequests() compares this path whole and scriptFaults() takes it too, so request counts and
// scripted faults both hang on this one spelling.
const std::string kQueue = "/api/v1/email-queue";

// Each test fills the queue, opens the screen and then calls settle(n), where n counts the queue
// requests since the test began, not since the last step. The screen uses the window, container
// and router, which are declared before it and so are destroyed after it.
class EmailHistory : public StandinTest {
protected:
  ScreenHarness harness{clock};
  void SetUp() override {
    StandinTest::SetUp();
    harness.awaitAlso([this] { awaitQuiet(); });
    window.resize(1000, 720);
    window.show();
  }
  void TearDown() override {
    // The screen goes first, while the window, container and router it was given still exist. The
    // harness then settles what is left over before the base class tears down.
    screen.reset();
    harness.settle();
    StandinTest::TearDown();
  }
  // Recipients keep three digits, so text order equals numeric order. The day is 1 + i % 9, which
  // stays one digit and fits after the "0": i = 49 gives r149 on 2026-03-05. Dates therefore
  // repeat from the tenth entry on, while recipients stay unique.
  void addEntries(int n) {
    for (int i = 0; i < n; ++i)
      standin->put("api/v1", "email-queue",
                   standin::Json{{"recipient", "r" + std::to_string(100 + i) + "@clinic.example"},
                                 {"disposition", "delivered"},
                                 {"attachments_sent", true},
                                 {"sent_at", "2026-03-0" + std::to_string(1 + i % 9) + "T10:00:00.000000Z"}});
  }
  // Opening starts the first load, so entries and scripted faults must be in place before this
  // call.
  void open() {
    views::ScreenContext context;
    context.container = &container;
    context.router = &router;
    screen = std::make_unique<views::EmailHistoryScreen>(context, &window);
    screen->setGeometry(window.rect());
    screen->show();
  }
  EmailQueuesTable* table() const { return screen->table(); }
  // Keeps the order of capture, so back() is the latest queue request. Requests to other paths are
  // left out and cannot disturb the counts.
  std::vector<standin::CapturedRequest> queueRequests() const {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.path == kQueue) out.push_back(r);
    return out;
  }
  // Lets the debounce pass and waits until `n` requests reached the queue and the table is idle.
  void settle(std::size_t n) {
    // This wait accepts n or more requests. The second settle gives a surplus request time to show
    // up, and the equality check then catches it. When n has not grown since the last call, that
    // second part is what proves nothing was sent.
    harness.settle([&] { return queueRequests().size() >= n && !table()->paging().isLoading(); }, 40s);
    harness.settle();
    EXPECT_EQ(queueRequests().size(), n);
  }
  void scrollToEnd() {
    // The harness settles first so that the new rows are laid out before the bar's maximum is
    // read.
    harness.settle();
    QScrollBar* bar = table()->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
  }
  // ADD_FAILURE is used since the fatal ASSERT macros cannot stand in a function that returns a
  // value. Callers use the result unchecked, so a key passed here must belong to a head.
  views::EmailQueueTableHeadTitle* head(const QString& key) const {
    for (auto* h : table()->heads())
      if (h->sortKey() == key) return h;
    ADD_FAILURE() << "no head " << key.toStdString();
    return nullptr;
  }

  QWidget window;
  state::ProviderContainer container;
  views::AppRouter router;
  std::unique_ptr<views::EmailHistoryScreen> screen;
};

TEST_F(EmailHistory, OpensNewestFirstAndAHeadCyclesAscendingDescendingDefault) {
  addEntries(3);
  open();
  settle(1);
  EXPECT_EQ(queueRequests().back().param("sort"), "-sent_at");
  EXPECT_EQ(queueRequests().back().param("page[number]"), "1");
  EXPECT_EQ(table()->rowCount(), 3);
  // The default order belongs to no head: none is bold and none carries an arrow.
  for (auto* h : table()->heads()) {
    EXPECT_FALSE(h->isBold()) << h->sortKey().toStdString();
    EXPECT_FALSE(h->text().contains(QStringLiteral("\u25B2")) || h->text().contains(QStringLiteral("\u25BC")));
  }
  // sortText is what the provider holds and sentSort is what the request carries. They part in the
  // last step, where an empty column is sent as "-sent_at".
  struct Step {
    const char* sortText;
    const char* sentSort;
    // A space stands before each arrow's place even when the arrow is absent, so the three texts
    // differ in their spaces as well.
    QString headText;
  } steps[] = {{"recipient", "recipient", QStringLiteral("Recipient \u25B2 ")},
               {"-recipient", "-recipient", QStringLiteral("Recipient  \u25BC")},
               {"", "-sent_at", QStringLiteral("Recipient  ")}};
  std::size_t expected = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.sortText);
    QTest::mouseClick(head("recipient"), Qt::LeftButton);
    // The clicks bring the total to 2, 3 and 4 requests, each for page 1 again.
    settle(++expected);
    EXPECT_EQ(container.read(providers::emailQueueSearchSortColumnProvider), step.sortText);
    EXPECT_EQ(queueRequests().back().param("sort"), step.sentSort);
    EXPECT_EQ(queueRequests().back().param("page[number]"), "1");
    EXPECT_EQ(head("recipient")->text(), step.headText);
    EXPECT_EQ(head("recipient")->isBold(), *step.sortText != 0);
    EXPECT_EQ(table()->rowCount(), 3);
  }
  // The attachments head does not sort.
  QTest::mouseClick(head("attachments_sent"), Qt::LeftButton);
  // The total stays at 4, so the click on this head sent nothing.
  settle(expected);
}

// Fifty entries fill page 1 exactly, so the table cannot tell from that answer that nothing
// follows. Only the empty page 2 sets hasEnded(), after which another scroll leaves the count at
// 2.
TEST_F(EmailHistory, AFullPageAsksForTheNextWhoseEmptyAnswerEndsTheList) {
  addEntries(50);
  open();
  settle(1);
  EXPECT_EQ(table()->rowCount(), 50);
  scrollToEnd();
  settle(2);
  EXPECT_EQ(queueRequests().back().param("page[number]"), "2");
  EXPECT_TRUE(table()->paging().hasEnded());
  scrollToEnd();
  settle(2);
  EXPECT_EQ(table()->rowCount(), 50);
}

TEST_F(EmailHistory, AFailedFirstPageEndsTheListAfterOneRequest) {
  addEntries(2);
  // One scripted step fails one request, so the later refresh gets a normal answer.
  standin->scriptFaults("GET", kQueue, {FaultStep::reply(500, R"({"message":"Server Error"})")});
  open();
  settle(1);
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_TRUE(table()->paging().hasEnded());
  scrollToEnd();
  settle(1);
  // The refresh button starts again from page 1.
  QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
  // The failed request counts too, which makes the refresh the second.
  settle(2);
  EXPECT_EQ(table()->rowCount(), 2);
}

TEST_F(EmailHistory, ARefreshWhileAPageLoadsDropsTheLateAnswer) {
  addEntries(3);
  // The stand-in holds the first page's request, then the one the refresh sends.
  standin->scriptFaults("GET", kQueue, {FaultStep::stallBeforeHeaders(), FaultStep::stallBeforeHeaders()});
  open();
  // The limit is twice the debounce delay because the request leaves only after the debounce has
  // passed.
  ASSERT_TRUE(harness.settle([&] { return standin->stalledCount() == 1; }, 2 * state::debounceDelay));
  // The refresh gives the held request up and asks for the first page again after the search's
  // wait. Within that wait the held answer is let go, holding a fourth entry: it arrives while
  // the table waits for the new page.
  QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
  // Only handles the click; settling here could use up the wait before the new request.
  harness.processEvents();
  ASSERT_TRUE(table()->paging().isLoading());
  const std::string late = standin->put(
      "api/v1", "email-queue", standin::Json{{"recipient", "late@clinic.example"}, {"disposition", "delivered"}});
  standin->releaseStalls();
  ASSERT_TRUE(harness.settleNow([&] { return standin->stalledCount() == 0; })) << "the held answer is sent";
  harness.settle();
  // A second request here would mean the wait had run out, and the checks below would no longer
  // cover the gap between the two requests.
  EXPECT_EQ(queueRequests().size(), 1u) << "virtual time stayed within the wait";
  EXPECT_TRUE(table()->paging().isLoading());
  // Both the paging's items and the drawn rows are checked, since a late answer could reach
  // either.
  EXPECT_EQ(table()->paging().items().size(), 0);
  EXPECT_EQ(table()->rowCount(), 0);
  // The new request is held in turn, and the fourth entry goes before it is answered.
  ASSERT_TRUE(harness.settle([&] { return standin->stalledCount() == 1; }, 2 * state::debounceDelay));
  EXPECT_EQ(table()->paging().items().size(), 0) << "nothing landed while the new page loads";
  // With the fourth entry gone, the new answer holds three. A kept late answer, which held four,
  // would show up in the final counts.
  ASSERT_TRUE(standin->store().softDelete("api/v1", "email-queue", late));
  standin->releaseStalls();
  ASSERT_TRUE(harness.settleNow([&] { return queueRequests().size() == 2 && !table()->paging().isLoading(); }));
  EXPECT_EQ(table()->rowCount(), 3);
  EXPECT_EQ(table()->paging().items().size(), 3);
}

TEST_F(EmailHistory, Screenshot) {
  addEntries(6);
  // This entry has a copy address but no date and a null disposition, so the picture also shows
  // empty cells.
  standin->put("api/v1", "email-queue",
               standin::Json{{"recipient", "front.desk@clinic.example"},
                             {"cc_address", "owner@clinic.example"},
                             {"disposition", nullptr}});
  open();
  settle(1);
  ASSERT_EQ(table()->rowCount(), 7);
  QTest::mouseClick(head("recipient"), Qt::LeftButton);
  settle(2);
  for (auto* button : screen->findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  harness.expectEveryFocusableNamed(screen.get());
  harness.screenshot(&window, QStringLiteral("services"), QStringLiteral("email_history"));
}

TEST(EmailHistoryCells, MissingFieldsShowEmptyCellsAndNo) {
  // The zone is fixed because the cell shows local time: at ten hours ahead of UTC, 14:07 on March
  // 5 would become 00:07 on March 6.
  ZoneScope zone("UTC");
  EmailQueue bare;
  bare.recipient = QStringLiteral("a@b.example");
  // The cells run date, recipient, copy address, disposition, attachments. An unset attachments
  // flag reads "No", just as false does below.
  EXPECT_EQ(EmailQueuesTable::cellTexts(bare, "YYYY-MM-DD"), (QStringList{"", "a@b.example", "", "", "No"}));
  EmailQueue full;
  full.sentAt = Timestamp::parse(QStringLiteral("2026-03-05T14:07:00.000000Z"));
  full.recipient = QStringLiteral("a@b.example");
  full.ccAddress = QStringLiteral("c@d.example");
  full.disposition = QStringLiteral("bounced");
  full.attachmentsSent = false;
  const QStringList cells = EmailQueuesTable::cellTexts(full, "MM-DD-YYYY");
  // Only the date is compared, and the next check asks merely that something follows it, so the
  // form of the time is left open.
  EXPECT_TRUE(cells[0].startsWith("03-05-2026")) << cells[0].toStdString();
  EXPECT_TRUE(cells[0].size() > QStringLiteral("03-05-2026").size()) << "the time follows the date";
  EXPECT_EQ(cells.mid(1), (QStringList{"a@b.example", "c@d.example", "Bounced", "No"}));
  full.attachmentsSent = true;
  EXPECT_EQ(EmailQueuesTable::cellTexts(full, "MM-DD-YYYY").last(), "Yes");
}

}  // namespace
}  // namespace vx::test
