#pragma once

#include <QString>
#include <optional>

#include "utils/clock.h"

namespace vx {

// A practitioner's correction of the state of one channel of one exam
// (resource "exam-imbalance-overrides"). The word "treater_update" in `originalState` (and
// possibly in `state`) means the measured state is still to be filled in; the analysis completes
// such an override and saves it.
struct ExamImbalanceOverride {
  std::optional<QString> id;
  std::optional<TimePoint> createdAt;
  std::optional<TimePoint> updatedAt;
  std::optional<TimePoint> deletedAt;
  std::optional<QString> lastEditedBy;

  std::optional<QString> meridian;       // "LU" ... "ST"
  std::optional<QString> state;          // wanted state, compared without regard to case
  std::optional<QString> originalState;  // measured state it replaces, or "treater_update"
  std::optional<QString> eamState;       // wanted state while EAM mode is on

  bool operator==(const ExamImbalanceOverride&) const = default;
};

}  // namespace vx
