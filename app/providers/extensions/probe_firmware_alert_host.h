#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/probe.h"
#include "providers/ui_ports.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "state/state.h"

// What the probe firmware alert flow needs of the user interface and of the exam screen. The UI
// kit's host is the container's (probeFirmwareAlertHostProvider); the exam screen's set-up is
// installed at start; tests give recording fakes.
namespace vx::providers {

// The probe firmware dialog of the preferences: it connects the probe, switches it into its
// bootloader, sends the package of the latest (or the previous) version and records the new
// version on the clinic's probe record. It cannot be dismissed by a tap outside. In exam mode it
// ends with exactly one of onUpgradeSuccess, onUpgradeFailed or onCancelled, each after onClose.
struct ProbeFirmwareUpgradeDialogRequest {
  Probe probe;
  QString remoteId;  // the probe's BLE remote id
  std::function<void()> onClose;  // runs whenever the dialog closes
  bool examFlow = false;
  bool upgradeLatest = true;
  std::function<void()> onUpgradeStarted;
  std::function<void()> onUpgradeSuccess;
  std::function<void(QString)> onUpgradeFailed;  // given the dialog's failure message
  std::function<void()> onCancelled;
};

// The host of the flow's alerts and of the firmware dialog, on the UI thread.
class ProbeFirmwareAlertHost {
public:
  using DialogId = quint64;

  virtual ~ProbeFirmwareAlertHost() = default;
  // The root navigator's context: the object the root view is built on, or nullptr while there
  // is none. What the flow opens after a dialog has closed goes on it.
  virtual QObject* rootContext() = 0;
  // Opens the alert over `context` as a dialog route and returns at once with its id.
  virtual DialogId showAppAlert(QObject* context, AppAlertRequest alert) = 0;
  // Opens the firmware dialog over `context` and returns at once with its id.
  virtual DialogId showProbeFirmwareUpgradeDialog(QObject* context, ProbeFirmwareUpgradeDialogRequest request) = 0;
  // Closes an alert or dialog that this host opened and that is still open, and nothing else;
  // an id that has closed already is ignored.
  virtual void close(DialogId id) = 0;
  // Runs `callback` once, after the current frame has been drawn (the alert whose button called
  // this has closed by then).
  virtual void afterFrame(std::function<void()> callback) = 0;
};

}  // namespace vx::providers
