#pragma once

#include <QMap>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/spine_image_loader.h"
#include "state/state.h"

namespace vx::providers {

// Loads the pictures of the back spinal graph for a request of vertebra index to level.
using SpineLoader = std::function<QCoro::Task<SpineImageSet>(QMap<int, int>)>;

// The container's spine loader: one SpineImageLoader for the container's life (each picture read
// and decoded once), unless overridden (tests draw their own pictures or none).
class SpineLoaderState : public state::Notifier<SpineLoader> {
public:
  SpineLoader build(state::Ref);
};

inline const auto spineLoaderProvider =
    state::valueProvider<SpineLoaderState>("spineLoaderProvider", state::Lifetime::kept);

}  // namespace vx::providers
