/*
 * Compares two JSON objects in one direction: the sent members drive the loop, so extra members of
 * the stored object don't count.
 */
#include "providers/extensions/unconfirmed_creates.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vx::providers {

bool holdsSentValues(const Json& sent, const Json& stored) {
  static constexpr std::array<std::string_view, 5> serviceFields = {"id", "created_at", "updated_at", "deleted_at",
                                                                    "last_edited_by"};
  if (!sent.is_object() || !stored.is_object()) return false;
  for (const auto& [key, value] : sent.items()) {
    // For example, sent {"name":"A","note":null} matches stored {"name":"A","page":2}, but not
    // {"name":"B"}.
    if (value.is_null() || value.is_object() || value.is_array()) continue;
    if (std::find(serviceFields.begin(), serviceFields.end(), key) != serviceFields.end()) continue;
    const auto it = stored.find(key);
    if (it == stored.end() || *it != value) return false;
  }
  // Also reached when `sent` has nothing to compare.
  return true;
}

}  // namespace vx::providers
