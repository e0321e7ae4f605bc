#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"

namespace vx::reference {

// A TCM pattern of the dietary advice (resource "patterns", shared by all clinics, read only).
class Pattern : public data::JsonApiRecord<Pattern> {
public:
  Pattern();

  std::optional<QString> name;
  std::optional<QString> description;

  static auto fields() {
    using data::field;
    return std::tuple_cat(
        data::baseFields<Pattern>(),
        std::make_tuple(field<Pattern>("name", &Pattern::name), field<Pattern>("description", &Pattern::description)));
  }

  bool operator==(const Pattern&) const = default;
};

}  // namespace vx::reference
