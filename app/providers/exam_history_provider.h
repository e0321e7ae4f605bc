#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "providers/extensions/exam_pages.h"
#include "providers/extensions/shared_list.h"
#include "state/state.h"
#include "utils/timestamp.h"

// The history family is keyed by a time: its hash and its text in the member's text form.
template <>
struct vx::state::KeyHash<vx::Timestamp> {
  std::size_t operator()(const vx::Timestamp& t) const {
    return hashFields(t.isUtc(), static_cast<long long>(t.toUtc().time_since_epoch().count()));
  }
};
template <>
struct vx::state::detail::KeyTextOf<vx::Timestamp> {
  static QString text(const vx::Timestamp& t) { return t.toString(); }
};

namespace vx::providers {

// The current patient's exams created at or before a time (all without one), up to 999, newest
// first or oldest first. Watches the current patient; without an open patient an empty list and
// no request.
class ExamHistory : public state::AsyncNotifier<SharedList<Exam>> {
public:
  static constexpr qint64 pageSize = 999;
  QCoro::Task<SharedList<Exam>> build(state::Ref ref, std::optional<Timestamp> until, bool newestFirst);
};

// examHistoryProvider(until, newestFirst): one member per distinct pair.
inline const auto examHistoryProvider =
    state::asyncFamily<ExamHistory, std::optional<Timestamp>, bool>("examHistoryProvider", state::Lifetime::released);

}  // namespace vx::providers
