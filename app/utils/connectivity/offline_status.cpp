/*
 * Holds the installed status as a plain, non-owning pointer, null at start.
 */
#include "utils/connectivity/offline_status.h"

namespace vx {
namespace {
OfflineStatus* g_status = nullptr;
}

void setOfflineStatus(OfflineStatus* status) { g_status = status; }
OfflineStatus* offlineStatus() { return g_status; }

}  // namespace vx
