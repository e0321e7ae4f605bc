#pragma once

#include "providers/new_exam_provider.h"
#include "state/state.h"

namespace vx::exam {

// The exam a piece of waiting work belongs to: alive while that exam's state is in use (no other
// exam screen opened since, the container still there). Work checks it after every wait before it
// touches the container.
inline state::Ref examToken(state::ProviderContainer& container) {
  return container.notifier(providers::newExamProvider).aliveToken();
}

}  // namespace vx::exam
