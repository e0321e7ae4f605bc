// The kit's paging rules: the next page, the end of the list, the answers it drops, and a failed
// page asked for again.

#include <gtest/gtest.h>

#include <QList>
#include <utility>
#include <vector>

#include "views/shared/tables/paging_controller.h"

using vx::views::PagingController;

namespace {

// Plays the part of the page source: the controller's requests are recorded as key and ticket, and
// a test answers one by passing its ticket to appendPage or failPage. A full page moves the key
// on, a shorter one ends the list, and an answer whose ticket is out of date is dropped. Both
// callbacks capture this, so a Paging must stay where it was built.
struct Paging {
  explicit Paging(qint64 size) : paging([this] { return pageSize; }), pageSize(size) {
    paging.onPageRequest = [this](qint64 key, quint64 ticket) { asked.push_back({key, ticket}); };
  }
  // Needs at least one recorded request, as back() on an empty vector is undefined.
  quint64 lastTicket() const { return asked.back().second; }
  QList<int> page(int from, int count) {
    QList<int> out;
    for (int i = 0; i < count; ++i) out << from + i;
    return out;
  }

  PagingController<int> paging;
  qint64 pageSize;
  std::vector<std::pair<qint64, quint64>> asked;
};

TEST(PagingController, AFullPageAsksForTheNextAndAShortOrEmptyOneEndsTheList) {
  struct Case {
    const char* what;
    int secondPage;
    bool ended;
  };
  for (const Case& c : {Case{"a full page", 3, false}, Case{"a short page", 2, true}, Case{"an empty page", 0, true}}) {
    SCOPED_TRACE(c.what);
    Paging p(3);
    p.paging.requestNextPage();
    p.paging.appendPage(p.lastTicket(), p.page(0, 3));
    p.paging.requestNextPage();
    // Keys count from 1, so after one full page of three items the next request asks for key 2.
    EXPECT_EQ(p.asked.back().first, 2);
    p.paging.appendPage(p.lastTicket(), p.page(3, c.secondPage));
    EXPECT_EQ(p.paging.hasEnded(), c.ended);
    EXPECT_EQ(p.paging.items().size(), 3 + c.secondPage);
  }
}

TEST(PagingController, AFailedPageIsAskedForAgainAndStaleAnswersAreDropped) {
  Paging p(2);
  p.paging.requestNextPage();
  const quint64 first = p.lastTicket();
  EXPECT_TRUE(p.paging.awaits(first));
  p.paging.requestNextPage();
  EXPECT_EQ(p.asked.size(), 1u) << "never two fetches at once";

  p.paging.failPage(first);
  EXPECT_FALSE(p.paging.isLoading());
  EXPECT_FALSE(p.paging.hasLoadedPage());
  EXPECT_FALSE(p.paging.awaits(first));
  p.paging.appendPage(first, p.page(0, 2));
  EXPECT_TRUE(p.paging.items().isEmpty()) << "the failed fetch's answer is dropped";

  p.paging.requestNextPage();
  ASSERT_EQ(p.asked.size(), 2u);
  EXPECT_EQ(p.asked.back().first, 1) << "the failed page again";
  const quint64 again = p.lastTicket();
  // Refresh has to ask for a page by itself: the old ticket stops counting, and lastTicket below
  // is the one the new request brought.
  p.paging.refresh();
  p.paging.failPage(again);
  EXPECT_TRUE(p.paging.isLoading()) << "a failure from before the refresh changes nothing";
  p.paging.appendPage(p.lastTicket(), p.page(0, 2));
  EXPECT_EQ(p.paging.items(), p.page(0, 2));
}

}  // namespace
