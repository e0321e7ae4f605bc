#pragma once

// List filters of the stand-in that are more than attribute equality, read as the service reads
// them.

#include <optional>
#include <string>

#include "resource_store.h"

namespace vx::standin {

// A time of the service's texts as microseconds since the epoch: a date ("2024-03-05"), or a date,
// "T" or a blank, hours:minutes:seconds with up to six fraction digits, and an optional zone
// ("Z", +hh:mm, +hhmm, +hh); a time without a zone is taken as UTC. None for anything else.
std::optional<long long> parseServiceTime(const std::string& text);

// The text of a record's time field: "created_at", "updated_at", "deleted_at" or an attribute
// holding a text; none when there is no such text.
std::optional<std::string> recordTime(const StoredResource& r, const std::string& name);

// The comparison and exclusion filters:
//   - "le,<time>" and "lt,<time>" on a time (the record's created_at, updated_at or deleted_at, or
//     an attribute holding a time): at or before, or before, that time, to the microsecond; a
//     record whose value is not a time does not match;
//   - "not-id": every record but the one with that id.
// None when the filter is none of these (the caller compares the attribute itself).
std::optional<bool> matchesComparisonFilter(const StoredResource& r, const std::string& name, const std::string& value);

}  // namespace vx::standin
