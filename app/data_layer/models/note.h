#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"
#include "utils/timestamp.h"

namespace vx {

class TreatmentPlan;

// One rich-text note of a patient (resource "notes"): the visit note of a day ("patient") or the
// note of a treatment plan ("treatment"). The text is the JSON text of a delta document.
class Note : public data::JsonApiRecord<Note> {
public:
  Note();
  // A new note of the given type for the patient with that id.
  Note(QString type, QString patientUuid);

  std::optional<QString> noteType;  // "patient" or "treatment"
  std::optional<bool> isHtml = true;
  std::optional<QString> noteText;  // null for an empty note
  std::optional<Patient> patient;  // relation "patient"
  std::optional<QList<TreatmentPlan>> treatmentPlans;  // relation "treatment-plans"

  static auto fields() {
    using data::field;
    return std::tuple_cat(
        data::baseFields<Note>(),
        std::make_tuple(field<Note>("note_type", &Note::noteType), field<Note>("is_html", &Note::isHtml),
                        field<Note>("note_text", &Note::noteText), field<Note>("patient", &Note::patient),
                        field<Note>("treatment-plans", &Note::treatmentPlans)));
  }

  // Defined where TreatmentPlan is complete.
  bool operator==(const Note&) const;

  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Note>> fetchMany(Json filters) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(filters));
  }

  // The same note with another text; a null text keeps the old one. The last editor is not
  // carried over.
  Note copyWith(std::optional<QString> text) const;

  // The filters of a patient's visit note of the local day of `now`: the patient, the type
  // "patient" and "created_at" from the local midnight to the end of that local day, both
  // written in UTC and joined by ",".
  static Json visitNoteFilters(const QString& patientUuid, TimePoint now);

private:
  QCoro::Task<data::SearchResult<Note>> fetchManyRequest(Json filters);
};

}  // namespace vx

#include "data_layer/models/treatment_plan.h"
