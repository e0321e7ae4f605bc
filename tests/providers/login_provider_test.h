#pragma once

// The fixture of the login-wide provider suites: the cloud stand-in (StandinTest) and a provider
// container made for each test.

#include <memory>
#include <string>
#include <vector>

#include "standin_fixture.h"
#include "state/state.h"

namespace vx::test {

class LoginProviderTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    container = std::make_unique<state::ProviderContainer>();
  }
  void TearDown() override {
    container.reset();
    StandinTest::TearDown();
  }

  // The next completed value of an async provider.
  template <class P>
  typename P::Value next(const P& provider) {
    return run(container->future(provider));
  }
  // Keeps a released provider alive and counts its announced changes.
  template <class P>
  SubscriptionPtr count(const P& provider, int& changes) {
    return container->listen(provider, nullptr, [&changes] { ++changes; });
  }
  // The requests the stand-in saw with this method (and path, when given), in order.
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& path = {}) const {
    std::vector<standin::CapturedRequest> out;
    for (auto& r : standin->requests())
      if (r.method == method && (path.empty() || r.path == path)) out.push_back(r);
    return out;
  }

  std::unique_ptr<state::ProviderContainer> container;
};

}  // namespace vx::test
