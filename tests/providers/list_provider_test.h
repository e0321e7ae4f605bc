#pragma once

// The fixture of the list and search provider suites: the login providers' fixture (the cloud
// stand-in and a provider container per test) with waits that mix virtual time (the debounce)
// and the real event loop (the stand-in's replies), and the reference resources' relations.

#include <QCoreApplication>
#include <string>
#include <vector>

#include "login_provider_test.h"
#include "support/event_loop.h"

namespace vx::test {

class ListProviderTest : public LoginProviderTest {
protected:
  // Keeps a released provider alive (as a screen watching it does) and collects its announced
  // states into `shown`. A collecting listener ends when the returned subscription is dropped, so
  // that a state announced after the test's body (a reply still on its way) never writes into the
  // test's vector once it is gone: declare the subscription after the vector.
  template <class P>
  SubscriptionPtr keep(const P& provider, std::vector<typename P::State>* shown = nullptr) {
    SubscriptionPtr listening = container->listen(provider, nullptr, [shown](const typename P::State& s) {
      if (shown) shown->push_back(s);
    });
    if (!shown) return listening;
    return SubscriptionPtr(listening.get(), [listening](Subscription* s) { s->cancel(); });
  }
  // Lets the debounce run out on virtual time, then waits on the event loop until the provider is
  // no longer loading.
  template <class P>
  bool settle(const P& provider) {
    clock.advance(state::debounceDelay);
    return spinUntil([&] { return !container->read(provider).isLoading(); }, 10000);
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
  // The targets (path and query as sent) of the GET requests for `path`.
  std::vector<std::string> gets(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : sent("GET", path)) out.push_back(r.target);
    return out;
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
};

}  // namespace vx::test
