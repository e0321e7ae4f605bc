#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// The patient record completes the marking and its points for every includer.
#include "data_layer/models/patient.h"
#include "state/state.h"

namespace vx::providers {

using LocationIndicationRecord = std::shared_ptr<const PatientLocationIndication>;

// A pain-location marking being edited, keyed by (patient id, record id or none): a new unsaved
// marking of the patient, or the stored one with its points.
class CurrentLocationIndication : public state::AsyncNotifier<LocationIndicationRecord> {
public:
  QCoro::Task<LocationIndicationRecord> build(state::Ref ref, QString patientId, std::optional<QString> recordId);

  // Creates a marking never stored, then replaces its points on the server by `points` and
  // publishes the record again. False while no marking is loaded.
  QCoro::Task<bool> save(QList<PatientLocationIndicationPoint> points);
};

inline const auto currentLocationIndicationProvider =
    state::asyncFamily<CurrentLocationIndication, QString, std::optional<QString>>("currentLocationIndicationProvider",
                                                                                   state::Lifetime::released);

}  // namespace vx::providers
