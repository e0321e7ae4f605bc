#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "state/state.h"

namespace vx::providers {

using CurrentPatientRecord = std::shared_ptr<const Patient>;

// The open patient for the whole run; a record without id means that no patient is open. Every
// change replaces the record by a changed copy, which every watcher (the office visits among them)
// is told of, even when the patient stays the same.
class CurrentPatient : public state::Notifier<CurrentPatientRecord> {
public:
  // A new, unsaved patient with skin tone "light".
  CurrentPatientRecord build(state::Ref);

  // Opens `patient`: a patient of another id (two missing ids are equal) sends the current exam id
  // back to none; the crash-report context names the patient; then the state is `patient`.
  void set(CurrentPatientRecord patient);
  // Records the patient's photo locally: `mugshotUuid`, and whether a photo exists, in the state
  // and in the patient's row of the record cache (written in the background).
  void setLocallyMugshotId(std::optional<QString> mugshotId);
  // The open patient with another e-mail address; nothing is sent.
  void updateEmailLocally(QString email);
  // Change the state first, then save that one attribute of the patient (the reply is not used).
  // The changed state stays when the save fails; the error reaches the caller. No nickname clears
  // it (the patient's protected health information shows again).
  QCoro::Task<> setAnonymousNickname(std::optional<QString> nickname);
  QCoro::Task<> updateGraphEffectiveGender(QString gender);
  // Deletes the open patient on the server, then (if still current) no patient is open. A failed
  // delete changes nothing.
  QCoro::Task<> deletePatient();

private:
  // Sets the text field on a copy of the state, publishes it, then saves the changed attribute.
  QCoro::Task<> changeAndSave(std::optional<QString> Patient::*field, std::optional<QString> value);
};

inline const auto currentPatientProvider =
    state::valueProvider<CurrentPatient>("currentPatientProvider", state::Lifetime::kept);

}  // namespace vx::providers
