#pragma once

#include <QString>
#include <map>
#include <optional>

#include "utils/clock.h"

namespace vx {

// One tenant setting (resource "preferences"): a name with a text value and a text default.
struct Preference {
  std::optional<QString> id;
  std::optional<TimePoint> createdAt;
  std::optional<TimePoint> updatedAt;
  std::optional<QString> lastEditedBy;

  std::optional<QString> name;
  std::optional<QString> value;  // always text; numbers and flags as their text
  std::optional<QString> defaultValue;

  bool operator==(const Preference&) const = default;

  // The same setting with another value; the last editor is not carried over.
  Preference copyWith(std::optional<QString> newValue) const {
    Preference copy = *this;
    copy.value = std::move(newValue);
    copy.lastEditedBy.reset();
    return copy;
  }
};

// A tenant's settings as the application reads them: setting name to its record, or none.
using TenantPreferences = std::map<QString, std::optional<Preference>>;

}  // namespace vx
