#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

#include <qcoro/qcorotask.h>

#include "probe_driver/sorvane_t7_device.h"
#include "providers/probe_connection.h"
#include "state/state.h"
#include "utils/clock.h"
#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/effect.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

// The logic of the probe picker: the clinic's probes ("My devices") and the other probes in range,
// the connection of a chosen probe within fixed limits and its hand-over to the exam (set-up,
// naming a first-time probe), the user's disconnect, the automatic connection 3.5 s after the last
// probe came into range, the reconnection of the probe the devices settings took away, the scan,
// the watch over a dropped probe and the closing of the pop-over. Shown embedded in place of the
// exam screen's body, or as the pop-over of the route "popover/probes-list".
class ProbePickerController : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kConnectLimit = providers::probeConnectLimit;
  static constexpr milliseconds kInformationLimit{10000};
  static constexpr milliseconds kAutoConnectQuiet{3500};
  static constexpr milliseconds kOverlayDelay{3000};
  static constexpr milliseconds kReenterDelay{500};

  // What the picker shows, by precedence.
  enum class View {
    bluetoothLoading,  // the adapter's state has not arrived
    bluetoothError,
    bluetoothStatus,  // the adapter is not on: its status view alone
    devicesLoading,
    devicesError,
    devicesSettingsOpen,  // the devices settings own the probe: a load indicator
    listsLoading,  // the clinic's probes or the tenant settings
    listsError,
    reconnecting,  // "Reconnecting to previous device, please wait..." with Cancel
    list,
  };
  struct Entry {
    QString title;
    QString deviceId;  // empty when the probe is not in range
    bool availableToConnect = false;
    std::optional<bool> connected;  // none for "Other devices"
    int index = 0;
  };
  struct Status {
    QStringList lines;
    QColor color;
  };

  // `newExam`: the exam screen has no saved exam to re-measure (a firmware offer may be made).
  ProbePickerController(state::ProviderContainer& container, ExamUi ui, bool isPopover, bool newExam,
                        QObject* parent = nullptr);
  ~ProbePickerController() override;

  bool isPopover() const { return isPopover_; }
  View view() const;
  QList<Entry> myDevices() const;
  QList<Entry> otherDevices() const;
  // The status word of a "My devices" entry.
  Status status(const Entry& entry) const;

  // --- the user's actions
  void tapEntry(const Entry& entry);
  void tapBackground();
  // "Manage Probes": the devices section of the settings.
  void manageProbes();
  // The embedded picker's "Back": leaves the exam screen.
  void back();
  // "Cancel" while reconnecting.
  void cancelReconnecting();

  // Connects the probe with this remote id and hands it on.
  QCoro::Task<> selectDevice(QString deviceId);
  // The guarded connection: the connected device once it told its serial number and firmware
  // revision, or none (the failure shown and logged).
  QCoro::Task<probe::SorvaneT7DevicePtr> doConnect(QString deviceId);
  // Sets the connected probe up for the exam and hands it over; a first-time probe is named first.
  QCoro::Task<> onProbeFullyLoaded(probe::SorvaneT7DevicePtr device, QString deviceId,
                                   bool isUpdatingProbeName = false);
  // Closes the pop-over presentation (nothing embedded), entering read mode again.
  QCoro::Task<> closePopover(bool stopScan = true);
  void cancelAutoConnectTimer();

private:
  void frame();
  void runAutoConnect();
  void autoConnectFired();
  QCoro::Task<> reconnectAfterDevicesSettings();
  QCoro::Task<> disconnectByUser();

  state::ProviderContainer& container_;
  ExamUi ui_;
  bool isPopover_;
  bool newExam_;
  QList<SubscriptionPtr> subscriptions_;
  SubscriptionPtr devices_;
  FrameRequest frame_;

  std::optional<QString> connectedAtBuild_;
  bool autoClose_ = false;
  bool listShown_ = false;
  Clock::TimerId autoConnectTimer_ = 0;
  bool attemptPending_ = false;
  std::optional<QString> lastConnecting_;
  Effect<std::tuple<qsizetype, bool>> autoConnect_;
  Effect<std::optional<bool>> devicesSettings_;
  Effect<std::tuple<std::optional<QString>, std::optional<QString>, std::optional<QString>, bool, bool>> dropWatch_;
};

}  // namespace vx::exam
