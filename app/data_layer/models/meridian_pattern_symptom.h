#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/meridian_pattern.h"

namespace vx::reference {

// The symptoms of a channel with a pattern (resource "meridian-pattern-symptoms", shared by all
// clinics, read only). It may carry its meridian pattern, which may carry symptoms again: reading
// follows the JSON as deep as it goes.
class MeridianPatternSymptom : public data::JsonApiRecord<MeridianPatternSymptom> {
public:
  MeridianPatternSymptom();

  std::optional<MeridianPattern> meridianPattern;  // relation "meridian-pattern"
  std::optional<Meridian> meridian;  // relation "meridian"
  std::optional<Pattern> pattern;  // relation "pattern"
  std::optional<QString> keySymptoms;
  std::optional<QString> otherPossibleSymptoms;

  static auto fields() {
    using data::field;
    using S = MeridianPatternSymptom;
    return std::tuple_cat(
        data::baseFields<S>(),
        std::make_tuple(field<S>("meridian-pattern", &S::meridianPattern), field<S>("meridian", &S::meridian),
                        field<S>("pattern", &S::pattern), field<S>("key_symptoms", &S::keySymptoms),
                        field<S>("other_possible_symptoms", &S::otherPossibleSymptoms)));
  }

  bool operator==(const MeridianPatternSymptom&) const = default;
};

}  // namespace vx::reference
