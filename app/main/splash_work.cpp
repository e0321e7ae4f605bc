/*
 * Adapts the splash screen's steps to the application's providers and databases, with the provider
 * container as the only thing it holds. Each awaited task sits in a named local first, so that it
 * lives in the coroutine's frame until the await is over.
 */
#include "main/splash_work.h"

#include "core/body_reference/image_selector.h"
#include "core/body_reference/sound_selector.h"
#include "main/start_steps.h"
#include "providers/meridian_pattern_provider.h"
#include "providers/meridians_provider.h"
#include "providers/point_informations_provider.h"
#include "providers/tenant_preferences_sync.h"
#include "providers/treatment_protocols_provider.h"
#include "state/provider_container.h"
#include "utils/app_preference.h"

namespace vx {
namespace {

class AppSplashWork final : public views::SplashWork {
public:
  explicit AppSplashWork(state::ProviderContainer& container) : container_(container) {}

  QCoro::Task<> loadStatic() override {
    auto step = splashStaticStep();
    co_await step;
  }
  // Only the key's presence counts; the stored value is not read.
  bool hasClinic() override { return AppPreference::containsKey(prefs::tenant); }
  QCoro::Task<bool> syncTenantPreferences() override {
    auto sync = providers::syncTenantPreferences(container_);
    co_return co_await sync;
  }
  // These are the four lists loadReferenceList awaits, so a list added to one method belongs in
  // the other as well.
  void invalidateReferenceLists() override {
    container_.invalidate(providers::meridiansProvider);
    container_.invalidate(providers::treatmentProtocolsProvider);
    container_.invalidate(providers::pointInformationsProvider);
    container_.invalidate(providers::meridianPatternProvider);
  }
  // 0, 1 and 2 pick their own list, and any other index, such as 3, falls to the meridian pattern.
  QCoro::Task<> loadReferenceList(int index) override {
    switch (index) {
      case 0: {
        auto list = container_.future(providers::meridiansProvider);
        co_await list;
        break;
      }
      case 1: {
        auto list = container_.future(providers::treatmentProtocolsProvider);
        co_await list;
        break;
      }
      case 2: {
        auto list = container_.future(providers::pointInformationsProvider);
        co_await list;
        break;
      }
      default: {
        auto list = container_.future(providers::meridianPatternProvider);
        co_await list;
        break;
      }
    }
  }
  QCoro::Task<> initImages() override {
    auto init = ImageSelector::init();
    co_await init;
  }
  QCoro::Task<> initSounds() override {
    auto init = SoundSelector::init();
    co_await init;
  }

private:
  // Borrowed: the container must outlive this object and its running coroutines.
  state::ProviderContainer& container_;
};

}  // namespace

std::unique_ptr<views::SplashWork> makeAppSplashWork(state::ProviderContainer& container) {
  return std::make_unique<AppSplashWork>(container);
}

}  // namespace vx
