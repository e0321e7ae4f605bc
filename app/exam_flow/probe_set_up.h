#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/preference.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "providers/extensions/exam_probe_set_up.h"
#include "state/state.h"

namespace vx::exam {

// The probe volume of the setting "probe_volume": its decimal number without the fraction ("7.9"
// gives 7); 5 when the setting, its value or its number is missing.
int probeVolumeOf(const TenantPreferences& preferences);

// Prepares a freshly connected probe for the exam about to be taken, once the tenant settings have
// loaded: its volume, then the pressure window of the exam's mode as its measurement parameters,
// then (with `updateLastUsed` and a serial number) the last use of the clinic's record of it. The
// driver reports its own failures; a failed stamp of the last use is logged and the set-up goes on.
// A failed load of the settings ends it before anything is sent.
QCoro::Task<> configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                             state::ProviderContainer& container, QString serialNumber,
                                             bool updateLastUsed = true);

// The exam set-up as the firmware-update flow reaches it (installed at start).
class ExamProbeSetUpService final : public providers::ExamProbeSetUp {
public:
  QCoro::Task<> configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                               state::ProviderContainer& container, QString serialNumber,
                                               bool updateLastUsed) override;
  void clearConnectingToDeviceId(state::ProviderContainer& container) override;
};

}  // namespace vx::exam
