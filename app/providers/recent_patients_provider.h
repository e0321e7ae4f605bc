#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/office_visit.h"
#include "state/state.h"

namespace vx::providers {

// The patients opened last, as the service lists them.
class RecentPatients : public state::AsyncNotifier<std::shared_ptr<const vx::RecentPatients>> {
public:
  QCoro::Task<std::shared_ptr<const vx::RecentPatients>> build(state::Ref ref);

  // Tells the service that the patient was opened now. The list held here is not touched: the
  // new order shows the next time the provider loads.
  QCoro::Task<> updateLastOpenedAtPatient(QString patientId);
};

inline const auto recentPatientsProvider =
    state::asyncProvider<RecentPatients>("recentPatientsProvider", state::Lifetime::released);

}  // namespace vx::providers
