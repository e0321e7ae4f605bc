#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "probe_driver/sorvane_t7_manager.h"
#include "state/state.h"

namespace vx::providers {

// The probe set-up of the exam screen that the flow runs after a probe came back from an update.
class ExamProbeSetUp {
public:
  virtual ~ExamProbeSetUp() = default;
  // Sets the connected probe up for the exam (volume and pressure window from the tenant
  // settings) and, with `updateLastUsed` and a serial number, stamps the last use of the
  // clinic's record of it.
  virtual QCoro::Task<> configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                                       state::ProviderContainer& container, QString serialNumber,
                                                       bool updateLastUsed) = 0;
  // Forgets the probe the exam screen is connecting to (the exam state's connecting-device id).
  virtual void clearConnectingToDeviceId(state::ProviderContainer& container) = 0;
};

// The container's exam set-up (not owned): none unless overridden (the application's start
// overrides it with the exam screen's).
class ExamProbeSetUpState : public state::Notifier<ExamProbeSetUp*> {
public:
  ExamProbeSetUp* build(state::Ref) { return nullptr; }
};

inline const auto examProbeSetUpProvider =
    state::valueProvider<ExamProbeSetUpState>("examProbeSetUpProvider", state::Lifetime::kept);

}  // namespace vx::providers
