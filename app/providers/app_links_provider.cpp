/*
 * Loads the menu links through a blank AppLink record and looks them up by title in the held
 * state.
 */
#include "providers/app_links_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QList<AppLink>> AppLinks::build(state::Ref) {
  AppLink blank;
  auto request = blank.fetchMany();
  data::SearchResult<AppLink> page = co_await std::move(request);
  co_return std::move(page.resources);
}

std::optional<AppLink> AppLinks::getAppLinkByTitle(const QString& title) const {
  const auto& current = state();
  // A state with an error counts as no list, even if it holds a value.
  const QList<AppLink>* links = current.hasError() ? nullptr : current.valueOrNull();
  if (!links) return std::nullopt;
  for (const AppLink& link : *links)
    if (link.title() == title) return link;
  return std::nullopt;
}

}  // namespace vx::providers
