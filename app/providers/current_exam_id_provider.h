#pragma once

#include <QString>
#include <optional>

#include "state/state.h"

namespace vx::providers {

// The id of the exam being viewed, none at first and after every invalidation (a patient of
// another id, a login, a log-out). Each set also names the exam in the crash-report context.
class CurrentExamId : public state::Notifier<std::optional<QString>> {
public:
  std::optional<QString> build(state::Ref) { return std::nullopt; }
  // Replaces the state by `examId`, then writes it into the crash-report context.
  void set(std::optional<QString> examId);
};

inline const auto currentExamIdProvider =
    state::valueProvider<CurrentExamId>("currentExamIdProvider", state::Lifetime::kept);

}  // namespace vx::providers
