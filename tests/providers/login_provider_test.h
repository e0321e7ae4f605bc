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
    container = std::make_unique<state::ProviderContainer>(providerOverrides(), providerObservers());
  }
  void TearDown() override {
    container.reset();
    StandinTest::TearDown();
  }

  // The providers a fixture replaces in each test's container.
  virtual std::vector<state::ProviderOverride> providerOverrides() { return {}; }
  // The observers of each test's container.
  virtual std::vector<std::shared_ptr<state::ProviderObserver>> providerObservers() { return {}; }
  // Makes the test's container anew with `overrides`, before the test has used it.
  void overrideProviders(std::vector<state::ProviderOverride> overrides) {
    container = std::make_unique<state::ProviderContainer>(std::move(overrides));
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

  std::unique_ptr<state::ProviderContainer> container;
};

}  // namespace vx::test
