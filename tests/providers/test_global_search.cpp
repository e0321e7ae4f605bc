// The global search against the stand-in: nothing sent for an empty text, one request once the
// text stayed unchanged for 500 ms, and the request in flight cancelled when the text changes.

#include <gtest/gtest.h>

#include "list_provider_test.h"
#include "providers/global_search_provider.h"
#include "providers/global_search_query_provider.h"

using namespace vx::test;
using namespace std::chrono_literals;
using vx::Json;
using vx::standin::FaultStep;
namespace providers = vx::providers;
using providers::globalSearchProvider;

namespace {

class GlobalSearch : public ListProviderTest {
protected:
  void SetUp() override {
    ListProviderTest::SetUp();
    standin->put("api/v1", "patients", Json{{"first_name", "Anna"}, {"last_name", "Berg"}}, "p-anna");
    standin->put("api/v1", "patients", Json{{"first_name", "Bo"}, {"last_name", "Olsen"}}, "p-bo");
  }
  void type(const QString& text) { container->notifier(providers::globalSearchQueryProvider).set(text); }
  std::vector<std::string> queries() const {
    std::vector<std::string> out;
    for (const auto& r : sent("GET", "/global-search")) out.push_back(r.param("query").value_or("<none>"));
    return out;
  }
};

}  // namespace

TEST_F(GlobalSearch, AnEmptyTextIsAnEmptyResultAtOnceWithoutARequest) {
  const auto state = container->read(globalSearchProvider);
  ASSERT_TRUE(state.isData());
  ASSERT_TRUE(state.value());
  EXPECT_EQ(*state.value(), vx::GlobalSearch());
  clock.advance(1s);
  endTurn();
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(GlobalSearch, QuickChangesSendOneRequestForTheLastTextAndOnlyItsResultShows) {
  std::vector<vx::state::AsyncValue<std::shared_ptr<const vx::GlobalSearch>>> shown;
  auto drawer = keep(globalSearchProvider, &shown);
  type("b");
  clock.advance(100ms);
  type("bo");
  clock.advance(100ms);
  type("an");
  ASSERT_TRUE(settle(globalSearchProvider));

  EXPECT_EQ(queries(), std::vector<std::string>{"an"});
  EXPECT_EQ(sent("GET", "/global-search").front().target, "/global-search?query=an");
  const auto found = container->read(globalSearchProvider).value();
  ASSERT_TRUE(found->suggestions);
  ASSERT_EQ(found->suggestions->entries.size(), 1u);
  EXPECT_EQ(found->suggestions->entries.front().first, "p-anna");
  for (const auto& s : shown) EXPECT_FALSE(s.hasError());  // the superseded builds never show
}

TEST_F(GlobalSearch, ClearingTheTextWhileTheRequestIsInFlightCancelsItAndShowsTheEmptyResult) {
  auto drawer = keep(globalSearchProvider);
  standin->scriptFaults("GET", "/global-search", {FaultStep::stallBeforeHeaders()});
  type("anna");
  clock.advance(vx::state::debounceDelay);
  ASSERT_TRUE(spinUntil([&] { return standin->stalledCount() == 1; }));
  const int reachedBefore = diagnostics.serverReached;

  type("");
  const auto cleared = container->read(globalSearchProvider);
  ASSERT_TRUE(cleared.isData());
  EXPECT_EQ(*cleared.value(), vx::GlobalSearch());

  // The stalled reply is let go; a request that was not cancelled would now be answered. The
  // next search's reply is the only one the client still takes.
  standin->releaseStalls();
  type("bo");
  ASSERT_TRUE(settle(globalSearchProvider));
  EXPECT_EQ(container->read(globalSearchProvider).value()->suggestions->entries.front().first, "p-bo");
  EXPECT_EQ(diagnostics.serverReached, reachedBefore + 1);
  EXPECT_EQ(queries(), (std::vector<std::string>{"anna", "bo"}));
}
