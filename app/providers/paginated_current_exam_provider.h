#pragma once

#include <qcoro/qcorotask.h>

#include "providers/extensions/exam_pages.h"
#include "state/state.h"

namespace vx::providers {

// The exam on the graphing screen (null for none), and the stepper placed on it. Watches the
// current patient and the current exam id.
class PaginatedCurrentExam : public state::AsyncNotifier<ExamRecord> {
public:
  // Without an open patient: none, and the stepper starts again. With a current exam id: that
  // exam (patient and overrides included), placed at the total minus the patient's other exams
  // created at or before it; a fetched record without id counts as none. Otherwise the patient's
  // newest exam at position 1 (0 of 0 without exams). Fetch errors fail the build.
  QCoro::Task<ExamRecord> build(state::Ref ref);

  // Loading, without a value.
  void markAsLoading();
  // The given exam as data.
  void setExam(ExamRecord exam);
};

inline const auto paginatedCurrentExamProvider =
    state::asyncProvider<PaginatedCurrentExam>("paginatedCurrentExamProvider", state::Lifetime::released);

}  // namespace vx::providers
