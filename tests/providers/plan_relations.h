#pragma once

// The relations the cloud service resolves for a day's treatment plan and its foods: what the
// plan's build includes.

#include "cloud_standin.h"

namespace vx::test {

inline void definePlanRelations(standin::CloudStandin& standin) {
  standin.defineRelation("treatment-plans", "points", {"treatment-plan-points", "hasMany", "treatment_plan_uuid"});
  standin.defineRelation("treatment-plans", "recommendations",
                         {"treatment-plan-recommendations", "hasMany", "treatment_plan_uuid"});
  standin.defineRelation("treatment-plans", "note", {"notes", "belongsTo", "note_uuid"});
  standin.defineRelation("treatment-plan-foods", "meridian", {"meridians", "belongsTo", "meridian_uuid"});
  standin.defineRelation("treatment-plan-foods", "pattern", {"patterns", "belongsTo", "pattern_uuid"});
  standin.defineRelation("treatment-plan-foods", "symptoms",
                         {"meridian-pattern-symptoms", "hasMany", "treatment_plan_food_uuid"});
}

}  // namespace vx::test
