#pragma once

// What the devices section decides, without widgets: the signal level and firmware mark of a
// clinic probe, its nearby device, and the section's actions: the first display (the probe taken
// from an exam in progress, the scan), connecting a probe of the table or a nearby one, the test
// tone, the firmware dialog and the name dialog that follows a connection.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/probe.h"
#include "exam_flow/exam_ui.h"
#include "probe_driver/sorvane_t7_device.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"

namespace vx::views::devices {

inline const QString latestVersion = QStringLiteral("0056");
inline const QString previousVersion = QStringLiteral("0051");

enum class SignalStrength { notFound, weak, medium, strong };
// Below -90 dBm (or no device) not found; -90 to -76 weak; -75 to -61 medium; -60 and above strong.
SignalStrength signalLevel(const probe::SorvaneT7Device* device);
QString signalText(SignalStrength level);
// The firmware cell: the version (or "-"), with the mark " ↑" unless it is the latest.
QString firmwareText(const std::optional<QString>& version);
bool firmwareMarked(const std::optional<QString>& version);
// The first device of the map whose advertised serial number is the record's.
probe::SorvaneT7DevicePtr matchingDevice(const Probe& probe, const probe::DeviceMap& devices);
// "Never", or "Today"/"Yesterday"/the date in the clinic's format, " at " and the time.
QString lastUsedText(const Probe& probe, const QString& dateFormat);

class DevicesSectionController : public QObject {
  Q_OBJECT
public:
  // How long a connected probe has to report its serial number and firmware revision.
  static constexpr milliseconds kIdentityLimit{10000};
  static constexpr milliseconds kToneFirstPause{2000};
  static constexpr milliseconds kToneSecondPause{3000};
  static constexpr milliseconds kToneLastPause{2000};
  static constexpr milliseconds kNoticeLinger{2000};
  static constexpr milliseconds kDisconnectPause{3000};
  static constexpr int kDefaultVolume = 5;

  struct Ui {
    providers::UiPorts ports;
    // The name dialog's host (and its ports).
    exam::ExamUi examUi;
    // Where the firmware dialog opens.
    QObject* dialogContext = nullptr;
  };

  DevicesSectionController(state::ProviderContainer& container, Ui ui, QObject* parent = nullptr);
  ~DevicesSectionController() override;

  bool scanStarted() const { return scanStarted_; }
  bool firmwareDialogOpen() const { return firmwareDialogOpen_; }
  bool tonePlaying() const;

  // Once, after the section's first frame.
  void start();
  // The buttons of a table row.
  void connectProbe(const Probe& probe);
  void testTone(const Probe& probe);
  // The firmware cell: the latest version (primary click) or the previous one (secondary click).
  void upgradeProbe(const Probe& probe, bool latest = true);
  // An entry of the nearby probes.
  void connectNearby(const QString& remoteId);

signals:
  void changed();

private:
  std::shared_ptr<probe::SorvaneT7Manager> manager() const;
  void watchDevices();
  void afterConnection();
  void identityOverdue(quint64 attempt);
  void alertNotFound();
  void alertFailedToConnect();
  static QCoro::Task<> firstDisplay(QPointer<DevicesSectionController> self, state::ProviderContainer* container,
                                    providers::UiPorts ports);
  static QCoro::Task<> connectAndName(QPointer<DevicesSectionController> self,
                                      std::shared_ptr<probe::SorvaneT7Manager> manager, providers::UiPorts ports,
                                      QString remoteId);
  static QCoro::Task<> playTone(QPointer<DevicesSectionController> self, state::ProviderContainer* container,
                                providers::UiPorts ports, QString remoteId);

  state::ProviderContainer& container_;
  Ui ui_;
  state::ProviderWatcher watcher_;
  bool scanStarted_ = false;
  bool firmwareDialogOpen_ = false;
  bool started_ = false;
  std::optional<QString> connectedSerial_;
  // The serial number whose name dialog opened for the present connection.
  std::optional<QString> namedSerial_;
  // The connect attempt waiting for its name dialog (0: none).
  quint64 awaiting_ = 0;
  quint64 attempts_ = 0;
  Clock::TimerId identityTimer_ = 0;
};

}  // namespace vx::views::devices
