#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/patient_location_indication.h"

namespace vx {

// An interaction of the patient with an item of the system (resource "patient-interactions"),
// carried inside patient replies. Its "points" are not a relation of the resource.
class PatientInteraction : public data::JsonApiRecord<PatientInteraction> {
public:
  PatientInteraction();

  std::optional<QString> entityUuid;
  std::optional<QString> interactionType;
  std::optional<Patient> patient;  // relation "patient"
  std::optional<QList<PatientLocationIndicationPoint>> points;

  static auto fields() {
    using data::field;
    using I = PatientInteraction;
    return std::tuple_cat(
        data::baseFields<I>(),
        std::make_tuple(field<I>("entity_uuid", &I::entityUuid), field<I>("interaction_type", &I::interactionType),
                        field<I>("patient", &I::patient), field<I>("points", &I::points)));
  }

  bool operator==(const PatientInteraction&) const = default;
};

}  // namespace vx
