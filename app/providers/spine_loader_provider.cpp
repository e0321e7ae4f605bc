#include "providers/spine_loader_provider.h"

#include <memory>
#include <utility>

namespace vx::providers {
namespace {

// Keeps the loader alive while its load runs.
QCoro::Task<SpineImageSet> loadWith(std::shared_ptr<SpineImageLoader> loader, QMap<int, int> levels) {
  auto set = loader->loadSet(std::move(levels));
  co_return co_await std::move(set);
}

}  // namespace

SpineLoader SpineLoaderState::build(state::Ref) {
  auto loader = std::make_shared<SpineImageLoader>();
  return [loader](QMap<int, int> levels) { return loadWith(loader, std::move(levels)); };
}

}  // namespace vx::providers
