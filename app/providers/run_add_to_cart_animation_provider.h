#pragma once

#include <QString>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Runs the fly-to-treatment-plan animation from the view with the given key; the task ends when
// the flying copy has reached the treatment plan tab.
using AddToCartAnimation = std::function<QCoro::Task<>(const QString& itemKey)>;
// The run function handed over by the patient page frame, or null before the hand-over.
using AddToCartAnimationHandle = std::shared_ptr<const AddToCartAnimation>;

// Kept for the whole run: the patient page frame stores its animation's run function here, and
// the views that add an item to the plan run it first. A later hand-over replaces it.
class RunAddToCartAnimation : public SettableNotifier<AddToCartAnimationHandle> {
public:
  AddToCartAnimationHandle build(state::Ref) { return nullptr; }
};

inline const auto runAddToCartAnimationProvider =
    state::valueProvider<RunAddToCartAnimation>("runAddToCartAnimationProvider", state::Lifetime::kept);

}  // namespace vx::providers
