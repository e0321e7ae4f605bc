#pragma once

#include <qcoro/qcorotask.h>

#include "providers/extensions/exam_pages.h"
#include "state/state.h"

namespace vx::providers {

// The current patient's newest exam (patient and overrides included), or null. Watches the
// current patient; without an open patient none, and no request.
class NewestExam : public state::AsyncNotifier<ExamRecord> {
public:
  QCoro::Task<ExamRecord> build(state::Ref ref);
};

inline const auto newestExamProvider =
    state::asyncProvider<NewestExam>("newestExamProvider", state::Lifetime::released);

}  // namespace vx::providers
