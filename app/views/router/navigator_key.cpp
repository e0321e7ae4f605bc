/*
 * Holds two independent process-wide keys, each created unbound on first use.
 */
#include "views/router/navigator_key.h"

namespace vx::views {

NavigatorKey& navigatorKey() {
  static NavigatorKey key;
  return key;
}

NavigatorKey& shellNavigatorKey() {
  static NavigatorKey key;
  return key;
}

}  // namespace vx::views
