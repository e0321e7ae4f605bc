#include "utils/connectivity/no_internet_controller.h"

namespace vx {

NoInternetController& noInternetController() {
  static NoInternetController instance;
  return instance;
}

}  // namespace vx
