#pragma once

#include <memory>

#include "views/screens/splash/splash_controller.h"

namespace vx::state {
class ProviderContainer;
}

namespace vx {

// The start page's steps in the running application: the static step of the start-up, the
// clinic's settings and reference lists in `container`, the reference databases.
std::unique_ptr<views::SplashWork> makeAppSplashWork(state::ProviderContainer& container);

}  // namespace vx
