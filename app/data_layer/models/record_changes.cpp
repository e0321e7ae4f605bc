/*
 * Builds the body of a partial update by comparing two JSON forms of a record.
 */
#include "data_layer/models/record_changes.h"

namespace vx::data {

Json changedAttributes(const Json& before, const Json& after, const RelationshipMap& relations) {
  Json changed = Json::object();
  if (!after.is_object()) return changed;
  for (const auto& [key, value] : after.items()) {
    if (key == "id") {
      changed[key] = value;
      continue;
    }
    if (const Relation* relation = relations.find(json::toQString(key));
        relation && relation->kind != RelationKind::belongsTo)
      continue;
    // With before {"a":1,"b":2} and after {"id":7,"a":1,"b":null} the result is {"id":7,"b":null};
    // a member found only in before is not reported.
    const Json* old = before.is_object() ? json::member(before, key) : nullptr;
    if (!old || *old != value) changed[key] = value;
  }
  return changed;
}

}  // namespace vx::data
