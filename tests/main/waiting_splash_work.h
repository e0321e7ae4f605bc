#pragma once

// A start page that stays the start page: its first step waits a day of virtual time, so the
// root view's tests see their own routes and no real start-up work. A fixture lets the day pass
// after the root view is gone, so the waiting step ends (and ends quietly).

#include <chrono>
#include <memory>

#include "utils/clock.h"
#include "views/screens/splash/splash_controller.h"

namespace vx::test {

class WaitingSplashWork final : public views::SplashWork {
public:
  static constexpr std::chrono::hours wait{24};

  QCoro::Task<> loadStatic() override {
    auto waiting = delay(wait);
    co_await waiting;
  }
  bool hasClinic() override { return false; }
  QCoro::Task<bool> syncTenantPreferences() override { co_return true; }
  void invalidateReferenceLists() override {}
  QCoro::Task<> loadReferenceList(int) override { co_return; }
  QCoro::Task<> initImages() override { co_return; }
  QCoro::Task<> initSounds() override { co_return; }
};

inline std::unique_ptr<views::SplashWork> waitingSplashWork() { return std::make_unique<WaitingSplashWork>(); }

}  // namespace vx::test
