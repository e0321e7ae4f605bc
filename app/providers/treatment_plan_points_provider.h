#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/graph/treatment.h"
#include "core/treatment_derivation/treatment_plan_points.h"
#include "state/state.h"

namespace vx::providers {

// The analysis a member of the suggested-points family belongs to, compared as
// the object itself.
using TreatmentKey = std::shared_ptr<const Treatment>;
using TreatmentPlanPointsValue = std::shared_ptr<const vx::TreatmentPlanPoints>;

// The points the analysis suggests for the chosen treatment option, split into
// the columns of the graph type on screen. Its inputs (the option, the tenant
// preference map, this machine's EAM flag) are read once by the build, not
// watched: the option reaches an existing member only through selectPlan.
class TreatmentPlanPoints : public state::AsyncNotifier<TreatmentPlanPointsValue> {
public:
  static inline const QString eamPreferenceKey = QStringLiteral("preference_eam_enabled");

  // The points of the clinic's current option for graph type 0. A failed read
  // of an input or an error of the derivation fails the build.
  QCoro::Task<TreatmentPlanPointsValue> build(state::Ref ref, TreatmentKey treatment);

  // Recomputes the points for another graph type (the position in the
  // workspace's graph tabs), through loading when `showLoading`, else keeping
  // the old points on screen meanwhile. Nothing before the first value.
  QCoro::Task<> selectGraphTypeIndex(int position, bool showLoading);
  // Recomputes the points for another option, through loading. Nothing before
  // the first value.
  QCoro::Task<> selectPlan(QString option);

private:
  // Derives `value` and publishes it, unless a later recompute started
  // meanwhile or the member was released or rebuilt. Errors of the derivation
  // reach the caller.
  QCoro::Task<> _recompute(vx::TreatmentPlanPoints value, bool showLoading);

  // Raised at the start of every recompute: only the newest one publishes.
  int generation_ = 0;
};

// treatmentPlanPointsProvider(treatment): the member of one analysis object.
inline const auto treatmentPlanPointsProvider =
    state::asyncFamily<TreatmentPlanPoints, TreatmentKey>("treatmentPlanPointsProvider", state::Lifetime::released);

}  // namespace vx::providers
