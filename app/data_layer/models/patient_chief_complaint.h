#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"

namespace vx {

class PatientChiefComplaintSnapshot;

// One chief complaint of a patient with the usual intake questions
// (resource "patient-chief-complaints"). Complaints are read through the patient.
class PatientChiefComplaint : public data::JsonApiRecord<PatientChiefComplaint> {
public:
  PatientChiefComplaint();

  std::optional<QString> name;
  std::optional<QString> onset;
  std::optional<QString> location;
  std::optional<QString> duration;
  std::optional<QString> characteristics;
  std::optional<QString> aggravated;
  std::optional<QString> alleviated;
  std::optional<QString> related;
  std::optional<QString> treatmentToDate;
  std::optional<QString> symptoms;
  std::optional<QString> notes;
  std::optional<int> rating;  // the form shows a missing or negative rating as 0
  std::optional<bool> isResolved = false;
  std::optional<Patient> patient;  // relation "patient"
  std::optional<QList<PatientChiefComplaintSnapshot>> snapshots;  // relation "snapshots"

  static auto fields() {
    using data::field;
    using C = PatientChiefComplaint;
    return std::tuple_cat(
        data::baseFields<C>(),
        std::make_tuple(field<C>("name", &C::name), field<C>("onset", &C::onset), field<C>("location", &C::location),
                        field<C>("duration", &C::duration), field<C>("characteristics", &C::characteristics),
                        field<C>("aggravated", &C::aggravated), field<C>("alleviated", &C::alleviated),
                        field<C>("related", &C::related), field<C>("treatment_to_date", &C::treatmentToDate),
                        field<C>("symptoms", &C::symptoms), field<C>("notes", &C::notes),
                        field<C>("rating", &C::rating), field<C>("is_resolved", &C::isResolved),
                        field<C>("patient", &C::patient), field<C>("snapshots", &C::snapshots)));
  }

  // Defined where the related records are complete.
  bool operator==(const PatientChiefComplaint&) const;
};

}  // namespace vx

#include "data_layer/models/patient_chief_complaint_snapshot.h"
