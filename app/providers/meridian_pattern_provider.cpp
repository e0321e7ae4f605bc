/*
 * Awaits one fetchMany for the patterns with three relations, then moves the records alone into a
 * shared list, so readers share one copy.
 */
#include "providers/meridian_pattern_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<SharedList<reference::MeridianPattern>> MeridianPattern::build(state::Ref) {
  reference::MeridianPattern pattern;
  auto request = pattern.fetchMany({QStringLiteral("meridian"), QStringLiteral("pattern"), QStringLiteral("symptoms")});
  auto page = co_await request;
  co_return sharedRecords(std::move(page.resources));
}

}  // namespace vx::providers
