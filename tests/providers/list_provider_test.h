#pragma once

// The fixture of the list and search provider suites: the cloud stand-in (StandinTest), a
// provider container made for each test, and waits that mix virtual time (the debounce) with the
// real event loop (the stand-in's replies).

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "standin_fixture.h"
#include "state/state.h"
#include "support/event_loop.h"

namespace vx::test {

class ListProviderTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    container = std::make_unique<state::ProviderContainer>();
  }
  void TearDown() override {
    container.reset();
    StandinTest::TearDown();
  }

  // The next completed value of an async provider; rethrows the error it failed with.
  template <class P>
  typename P::Value next(const P& provider) {
    return run(container->future(provider));
  }
  // Keeps a released provider alive (as a screen watching it does) and collects its announced
  // states.
  template <class P>
  SubscriptionPtr keep(const P& provider, std::vector<typename P::State>* shown = nullptr) {
    return container->listen(provider, nullptr, [shown](const typename P::State& s) {
      if (shown) shown->push_back(s);
    });
  }
  // Lets the debounce run out on virtual time, then waits on the event loop until the provider is
  // no longer loading.
  template <class P>
  bool settle(const P& provider) {
    clock.advance(state::debounceDelay);
    return spinUntil([&] { return !container->read(provider).isLoading(); }, 10000);
  }
  // The relations of the reference resources, as the service has them, so includes of them work.
  void defineReferenceRelations() {
    standin->defineRelation("meridians", "point-function-to-point-info",
                            {"point-function-to-point-info", "hasMany", "meridian_uuid"});
    standin->defineRelation("meridian-patterns", "meridian", {"meridians", "belongsTo", "meridian_uuid"});
    standin->defineRelation("meridian-patterns", "pattern", {"patterns", "belongsTo", "pattern_uuid"});
    standin->defineRelation("meridian-patterns", "symptoms",
                            {"meridian-pattern-symptoms", "hasMany", "meridian_pattern_uuid"});
    standin->defineRelation("meridian-patterns", "food", {"food", "hasMany", "meridian_pattern_uuid"});
  }
  // Ends this event-loop turn: queued work posted before (the container's release check) runs.
  static void endTurn() { QCoreApplication::processEvents(); }
  // A kept provider stays after the turn that loaded it, unwatched: reading it again gives the
  // very same value and asks the service nothing more.
  template <class P>
  void expectKept(const P& provider, const typename P::Value& loaded) {
    const std::size_t before = standin->requestCount();
    endTurn();
    ASSERT_TRUE(container->exists(provider));
    EXPECT_EQ(container->read(provider).value(), loaded);
    EXPECT_EQ(standin->requestCount(), before);
  }
  // The requests the stand-in saw for this method and path, in order.
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& path) const {
    std::vector<standin::CapturedRequest> out;
    for (auto& r : standin->requests())
      if (r.method == method && r.path == path) out.push_back(r);
    return out;
  }
  // The targets (path and query as sent) of the GET requests for `path`.
  std::vector<std::string> gets(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : sent("GET", path)) out.push_back(r.target);
    return out;
  }

  std::unique_ptr<state::ProviderContainer> container;
};

}  // namespace vx::test
