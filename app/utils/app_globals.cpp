#include "utils/app_globals.h"

namespace vx {
namespace {
SessionLogout* g_logout = nullptr;
OfflineReporter* g_offline = nullptr;
}  // namespace

void setSessionLogout(SessionLogout* hook) { g_logout = hook; }
SessionLogout* sessionLogout() { return g_logout; }
void setOfflineReporter(OfflineReporter* hook) { g_offline = hook; }
OfflineReporter* offlineReporter() { return g_offline; }

void reportOffline() noexcept {
  if (!g_offline) return;
  try {
    g_offline->updateInternet();
  } catch (...) {
    // The reporter promises not to throw; a failing one must not turn a connection error into
    // another error.
  }
}

}  // namespace vx
