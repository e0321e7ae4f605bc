#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient_location_indication.h"

namespace vx {

// One marked point of a pain-location marking (resource "patient-location-points"), in the
// coordinates of the body image.
class PatientLocationIndicationPoint : public data::JsonApiRecord<PatientLocationIndicationPoint> {
public:
  PatientLocationIndicationPoint();

  std::optional<double> x;
  std::optional<double> y;
  std::optional<QString> comment;
  std::optional<Patient> patient;  // relation "patient"
  std::optional<PatientLocationIndication> locationIndication;  // relation "location-indication"

  static auto fields() {
    using data::field;
    using P = PatientLocationIndicationPoint;
    return std::tuple_cat(
        data::baseFields<P>(),
        std::make_tuple(field<P>("x", &P::x), field<P>("y", &P::y), field<P>("comment", &P::comment),
                        field<P>("patient", &P::patient), field<P>("location-indication", &P::locationIndication)));
  }

  bool operator==(const PatientLocationIndicationPoint&) const = default;
};

}  // namespace vx
