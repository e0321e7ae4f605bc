#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient_attachment.h"
#include "state/state.h"

namespace vx::providers {

// A patient's newest photo with its image content, or nullptr when the patient has none.
using Mugshot = std::shared_ptr<const vx::PatientMugshot>;

// The photo of one patient (a family keyed by the patient id).
class PatientMugshot : public state::AsyncNotifier<Mugshot> {
public:
  QCoro::Task<Mugshot> build(state::Ref ref, const QString& patientId);

  // Creates a new photo of the patient on the server (the reply carries the image) and, while
  // this provider is still current, makes it the state. Returns the created record either way.
  // Server errors reach the caller; the state then stays as it was.
  QCoro::Task<vx::PatientMugshot> save(QString base64, QString extension, QString fileName, QString patientId);
  // Deletes the photo held in the state on the server and, while still current, sets the state
  // to none. Does nothing while no photo is held (none, or still loading without one).
  QCoro::Task<> deleteMugshot();
};

inline const auto patientMugshotProvider =
    state::asyncFamily<PatientMugshot, QString>("patientMugshotProvider", state::Lifetime::released);

}  // namespace vx::providers
