#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient_chief_complaint.h"

namespace vx {

// A copy of a chief complaint as the server kept it on a visit day
// (resource "patient-chief-complaint-snapshots"); made by the server, deleted from the history.
class PatientChiefComplaintSnapshot : public data::JsonApiRecord<PatientChiefComplaintSnapshot> {
public:
  PatientChiefComplaintSnapshot();

  std::optional<QString> complaintTitle;
  std::optional<QString> complaintText;
  std::optional<Patient> patient;  // relation "patient"
  std::optional<PatientChiefComplaint> chiefComplaint;  // relation "chief-complaint"

  static auto fields() {
    using data::field;
    using S = PatientChiefComplaintSnapshot;
    return std::tuple_cat(
        data::baseFields<S>(),
        std::make_tuple(field<S>("complaint_title", &S::complaintTitle), field<S>("complaint_text", &S::complaintText),
                        field<S>("patient", &S::patient), field<S>("chief-complaint", &S::chiefComplaint)));
  }

  bool operator==(const PatientChiefComplaintSnapshot&) const = default;
};

}  // namespace vx
