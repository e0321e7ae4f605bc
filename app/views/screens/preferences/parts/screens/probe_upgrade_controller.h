#pragma once

// What the probe firmware dialog decides, without widgets: its texts, the attempt (connect the
// probe, wait until it has told its serial number and firmware revision, switch it into its
// bootloader, send the package, record the new version, scan again) and the progress bar's
// target and shown values. An attempt that fails ends back at idle with its message; in the
// exam's flow the caller's callbacks take the place of the toasts.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "nrf_ble_dfu/dfu_stores.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"

namespace vx::views {

class ProbeUpgradeController : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kPollInterval{200};
  static constexpr milliseconds kEaseInterval{16};
  // How long a connected probe may take to tell its serial number and firmware revision.
  static constexpr milliseconds kWaitingLimit{30000};
  static constexpr milliseconds kFinishPause{2000};
  static constexpr int kToastSeconds = 5;

  // `closeDialog` removes the dialog (the controller may go with it).
  ProbeUpgradeController(state::ProviderContainer& container, providers::UiPorts ports,
                         providers::ProbeFirmwareUpgradeDialogRequest request, std::function<void()> closeDialog,
                         QObject* parent = nullptr);
  ~ProbeUpgradeController() override;

  const providers::ProbeFirmwareUpgradeDialogRequest& request() const { return request_; }
  QString targetVersion() const;
  QString title() const;
  QString sentence() const;
  QString mainButtonText() const;
  QString progressText() const;

  bool upgrading() const { return upgrading_; }
  bool readyToStart() const { return readyToStart_; }
  bool upgradeStarted() const { return upgradeStarted_; }
  double targetProgress() const { return targetProgress_; }
  double shownProgress() const { return shownProgress_; }
  const std::shared_ptr<dfu::DfuProgressState>& progress() const { return progress_; }

  void submit();
  void handleUserCancel();
  void closeDialog();

signals:
  void changed();

private:
  std::shared_ptr<probe::SorvaneT7Manager> manager() const;
  probe::SorvaneT7DevicePtr device() const;
  QString notFoundMessage() const;
  void watchDevice();
  void raiseTarget(double target);
  void setUpgrading(bool upgrading);
  void pollProgress();
  void ease();
  void startWaiting();
  void stopTimers();
  // Runs `onClose`, then closes the dialog.
  void closeNow();
  static QCoro::Task<> connectForAttempt(QPointer<ProbeUpgradeController> self,
                                         std::shared_ptr<probe::SorvaneT7Manager> manager, QString remoteId,
                                         bool reconnect);
  static QCoro::Task<> transfer(QPointer<ProbeUpgradeController> self, state::ProviderContainer* container,
                                std::shared_ptr<probe::SorvaneT7Manager> manager,
                                providers::ProbeFirmwareUpgradeDialogRequest request,
                                std::shared_ptr<dfu::DfuProgressState> progress, providers::UiPorts ports);
  static QCoro::Task<> handleFailure(QPointer<ProbeUpgradeController> self,
                                     std::shared_ptr<probe::SorvaneT7Manager> manager, QString message,
                                     bool disconnect = true);

  state::ProviderContainer& container_;
  providers::UiPorts ports_;
  providers::ProbeFirmwareUpgradeDialogRequest request_;
  std::function<void()> closeDialog_;
  state::ProviderWatcher watcher_;
  bool upgrading_ = false;
  bool readyToStart_ = false;
  bool upgradeStarted_ = false;
  double targetProgress_ = 0.0;
  double shownProgress_ = 0.0;
  std::shared_ptr<dfu::DfuProgressState> progress_ = std::make_shared<dfu::DfuProgressState>();
  // What the last pass saw of the device: serial number, firmware revision, connected.
  QString seen_;
  Clock::TimerId pollTimer_ = 0;
  Clock::TimerId easeTimer_ = 0;
  Clock::TimerId waitingTimer_ = 0;
  quint64 attempt_ = 0;
};

}  // namespace vx::views
