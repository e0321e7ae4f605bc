/*
 * Awaits one fetchMany for the channels and moves the entire result page, not just its records,
 * behind a shared pointer to const.
 */
#include "providers/meridians_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<MeridianPage> Meridians::build(state::Ref) {
  reference::Meridian meridian;
  auto request = meridian.fetchMany({QStringLiteral("point-function-to-point-info")});
  auto page = co_await request;
  co_return std::make_shared<const data::SearchResult<reference::Meridian>>(std::move(page));
}

}  // namespace vx::providers
