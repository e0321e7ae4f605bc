#pragma once

// The time filters of the service, read as it reads them: a "start,end" range on a time field and
// the "patient_date_pair" of a patient's plan of one day.

#include <cstdint>
#include <optional>
#include <string>

#include "resource_store.h"

namespace vx::standin {

// A filter value of two times joined by "," on a time field of `r` ("created_at", "updated_at",
// "deleted_at" or a time text attribute): whether the field's time lies between them, both ends
// included, to the microsecond. None when the value is not such a pair (an ordinary filter).
std::optional<bool> matchesTimeRange(const StoredResource& r, const std::string& field, const std::string& value);

// Takes a seeded "created_at" text out of the attributes of a resource put directly.
std::optional<std::string> takeSeededCreationTime(Json& attributes);

// The "treatment-plans" filter "patient_date_pair" = "<patient id>,<instant>,<local offset>" (the
// offset as "-5:00:00.000000"): the patient's plan created on the local day of the instant, made
// when the patient has none that day. None when the pair cannot be read.
std::optional<StoredResource> dayPlan(ResourceStore& store, const std::string& ns, const std::string& pair);

}  // namespace vx::standin
