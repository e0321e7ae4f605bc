#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"

namespace vx {

class PatientLocationIndicationPoint;

// One marking of pain locations on the body image, with a description and its points
// (resource "patient-location-indications").
class PatientLocationIndication : public data::JsonApiRecord<PatientLocationIndication> {
public:
  PatientLocationIndication();

  std::optional<QString> description;
  std::optional<Patient> patient;  // relation "patient"
  std::optional<QList<PatientLocationIndicationPoint>> points;  // relation "points"

  static auto fields() {
    using data::field;
    using L = PatientLocationIndication;
    return std::tuple_cat(data::baseFields<L>(),
                          std::make_tuple(field<L>("description", &L::description), field<L>("patient", &L::patient),
                                          field<L>("points", &L::points)));
  }

  // Defined where the related records are complete.
  bool operator==(const PatientLocationIndication&) const;

  // Replaces the marking's points on the server by `newPoints`, in their order, each sent as
  // "x", "y" and "comment" (nulls kept). ModelIdentifierException without an id.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> syncPoints(QList<PatientLocationIndicationPoint> newPoints) {
    data::requireCloudAccess<Access>();
    return syncPointsRequest(std::move(newPoints));
  }

private:
  QCoro::Task<Json> syncPointsRequest(QList<PatientLocationIndicationPoint> newPoints);
};

}  // namespace vx

#include "data_layer/models/patient_location_indication_point.h"
