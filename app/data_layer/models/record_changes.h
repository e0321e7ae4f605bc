#pragma once

// Updates that carry only what changed. A JSON:API PATCH changes only the attributes it
// carries, so a record that holds just some of a resource's fields (built in code from an id, or
// fetched with a few fields) must not send the rest as nulls: it sends the difference against
// the record it started from.

#include "data_layer/contracts/relationship.h"
#include "utils/json.h"

namespace vx::data {

// The members of `after` whose value differs from `before` (members missing from `before`
// count as changed), in `after`'s order, plus "id" so the envelope names the record. Relations
// of kind hasMany (never sent) are left out.
Json changedAttributes(const Json& before, const Json& after, const RelationshipMap& relations);

}  // namespace vx::data
