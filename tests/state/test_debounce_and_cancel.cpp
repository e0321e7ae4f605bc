/*
 * Types text into a value provider and checks when the async provider watching it sends a request.
 * A change of the text ends the current build of Search and starts another, so a build is either
 * cancelled during its 500 ms wait or goes on to send its query to FakeRequests. Time comes from a
 * manual clock, which lets the tests stop one millisecond before the deadline. The fixture points
 * the global server at its own requests before a provider is built.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "state/state.h"
#include "state_test_support.h"
#include "utils/manual_clock.h"

namespace {

using namespace std::chrono_literals;
using namespace vx::state;
using vx::test::FakeRequests;

FakeRequests* server = nullptr;
QStringList outcomes;  // how each build ended: "sent <query>" or "<query>: <error>"

class SearchQuery : public Notifier<QString> {
public:
  QString build(Ref) { return {}; }
  void set(QString text) { setState(std::move(text)); }
};
inline const auto searchQueryProvider = valueProvider<SearchQuery>("globalSearchQueryProvider", Lifetime::kept);

// Sends the query once it stayed unchanged for 500 ms; the fake server's cancelAll stands in for
// the client's cancelHttpRequests.
class Search : public AsyncNotifier<QString> {
public:
  QCoro::Task<QString> build(Ref ref) {
    const QString query = ref.watch(searchQueryProvider);
    // Copied to a local because the closing callback may still run while the container is
    // destroyed, and by then the fixture's destructor has set server to null.
    FakeRequests* requests = server;
    try {
      auto debounce = prepareDebounceAndClosingHttpRequest(ref, [requests] { requests->cancelAll(); });
      co_await std::move(debounce);
    } catch (const std::exception& e) {
      outcomes << query + ": " + e.what();
      // Rethrown so that a cancelled build stops here and does not reach send.
      throw;
    }
    outcomes << "sent " + query;
    auto reply = requests->send(query);
    co_return co_await std::move(reply);
  }
};
inline const auto searchProvider = asyncProvider<Search>("globalSearchProvider", Lifetime::kept);

class DebounceAndCancel : public ::testing::Test {
protected:
  DebounceAndCancel() {
    server = &requests;
    outcomes.clear();
  }
  ~DebounceAndCancel() override { server = nullptr; }
  void type(const QString& text) { container.notifier(searchQueryProvider).set(text); }

  vx::ManualClock clock;
  vx::ManualClock::Scope clockScope{clock};
  FakeRequests requests;
  ProviderContainer container;
  std::vector<AsyncValue<QString>> shown;
};

TEST_F(DebounceAndCancel, ThreeChangesInQuickSuccessionSendOneRequestHalfASecondAfterTheLast) {
  type("a");
  auto screen = container.listen(searchProvider, nullptr, [&](const AsyncValue<QString>& s) { shown.push_back(s); });
  clock.advance(100ms);
  type("ab");
  clock.advance(100ms);
  type("abc");
  // The text last changed at 200 ms, so this stops at 699 ms, one short of the deadline at 700 ms.
  clock.advance(499ms);
  EXPECT_EQ(requests.sentCount(), 0u);
  clock.advance(1ms);
  ASSERT_EQ(requests.sentCount(), 1u);
  EXPECT_EQ(requests.query(0), "abc");
  EXPECT_EQ(outcomes, (QStringList{"a: Cancelled", "ab: Cancelled", "sent abc"}));

  requests.answer(0, "3 patients");
  EXPECT_EQ(container.read(searchProvider).value(), "3 patients");
  for (const auto& state : shown) EXPECT_FALSE(state.hasError());  // the cancelled builds never show
  // Both outdated builds ended during their wait, before they had a request to close.
  EXPECT_EQ(requests.cancels, 0);
}

TEST_F(DebounceAndCancel, AChangeWhileTheRequestIsInFlightCancelsIt) {
  type("lee");
  auto screen = container.listen(searchProvider, nullptr, [&](const AsyncValue<QString>& s) { shown.push_back(s); });
  clock.advance(500ms);
  ASSERT_EQ(requests.sentCount(), 1u);
  ASSERT_TRUE(requests.isPending(0));

  // Ends the build that waits on request 0, and its closing callback runs cancelAll within this
  // call.
  type("leen");
  EXPECT_EQ(requests.cancels, 1);
  EXPECT_FALSE(requests.isPending(0));  // failed as cancelled; the outdated build drops it
  EXPECT_TRUE(container.read(searchProvider).isLoading());
  EXPECT_FALSE(container.read(searchProvider).hasError());

  clock.advance(500ms);
  ASSERT_EQ(requests.sentCount(), 2u);
  EXPECT_EQ(requests.query(1), "leen");
  requests.answer(1, "1 patient");
  EXPECT_EQ(container.read(searchProvider).value(), "1 patient");
  for (const auto& state : shown) EXPECT_FALSE(state.hasError());
}

}  // namespace
