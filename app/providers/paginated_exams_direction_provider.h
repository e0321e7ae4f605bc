#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "providers/data/paginated_exams_direction_data.h"
#include "state/state.h"

namespace vx::providers {

using PaginatedExamsDirectionState = std::shared_ptr<const PaginatedExamsDirectionData>;

// The graphing screen's exam stepper: the position of the shown exam among the current patient's
// exams (1 the newest) and its last step. Positions count in the newest-first order every exam
// page of the stepper asks for ("-created_at").
class PaginatedExamsDirection : public state::Notifier<PaginatedExamsDirectionState> {
public:
  // Counts 0, ids and keys none.
  PaginatedExamsDirectionState build(state::Ref);

  // Sets the position and the total (direction 0; ids and keys stay). A negative position or
  // total, or a position past the total, changes nothing.
  void update(int position, int total);
  // One exam newer (position - 1, direction -1) and its reload; nothing at the newest.
  QCoro::Task<> next();
  // One exam older (position + 1, direction +1) and its reload; nothing at the oldest.
  QCoro::Task<> prev();
  // Reloads the exam at the position: the shown exam turns loading, then (if still current and
  // the page holds one) becomes the fetched exam, whose id and key become the current ones and
  // the previous current ones the last. An empty page leaves the shown exam loading. Nothing
  // happens at position 0 or past the total. From the first reload on, opening another patient
  // rebuilds the stepper. Fetch errors reach the caller.
  QCoro::Task<> refreshExamData();

private:
  // Whether this build already follows the current patient.
  bool followsPatient_ = false;
};

inline const auto paginatedExamsDirectionProvider =
    state::valueProvider<PaginatedExamsDirection>("paginatedExamsDirectionProvider", state::Lifetime::released);

}  // namespace vx::providers
