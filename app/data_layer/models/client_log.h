#pragma once

#include <QString>
#include <optional>
#include <nlohmann/json.hpp>

#include "utils/clock.h"

namespace vx {

// One remote log entry: the "client-logs" record under "api/landlord".
class ClientLog {
public:
  static constexpr const char* resourceType = "client-logs";
  static constexpr const char* resourceNamespace = "api/landlord";

  std::optional<QString> id;
  std::optional<TimePoint> createdAt;
  std::optional<TimePoint> updatedAt;
  std::optional<TimePoint> deletedAt;
  std::optional<QString> lastEditedBy;
  std::optional<TimePoint> date;
  std::optional<QString> level;
  std::optional<QString> description;
  std::optional<QString> stack;
  std::optional<QString> tenantSlug;

  // The field list (record_fields.h) that reads and writes the JSON; defined beside those two.
  static auto fields();

  bool operator==(const ClientLog&) const = default;

  // Keys in the record's order; absent values as null.
  nlohmann::ordered_json toJson() const;
  // Throws std::invalid_argument for a value of the wrong kind or a date that is not ISO 8601.
  static ClientLog fromJson(const nlohmann::ordered_json& json);

  // What creating the record sends: the tenant slug stored on this machine filled in (when one is
  // stored), then the JSON form without its null entries.
  nlohmann::ordered_json createAttributes() const;
};

}  // namespace vx
