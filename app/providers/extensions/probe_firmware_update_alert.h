#pragma once

// The probe firmware update alert flow: when a practitioner is about to measure a new exam with a
// probe whose firmware is out of date, it offers the update, opens the firmware dialog, shows the
// retry or success alert, reconnects the probe after the update and then starts read mode.
//
// The flow keeps, for the life of the process, which probes (by serial number) are being handled
// now and which are settled; clearProbeFirmwareAlertSessionGuard forgets both (the "session").
// Views are passed as QPointers: a view counts as mounted while its object lives (and the container
// has a host). The alerts and the dialog go through the container's ProbeFirmwareAlertHost
// (probeFirmwareAlertHostProvider), the exam set-up through the container's ExamProbeSetUp.
// Everything runs on the UI thread.

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/probe.h"
#include "probe_driver/sorvane_t7_device.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "providers/probes_list_provider.h"
#include "state/state.h"

namespace vx::providers {

// The texts of the flow.
namespace firmware_alert {
inline const QString offerTitle = QStringLiteral("Firmware Update Available");
inline const QString offerLater = QStringLiteral("Update Probe Later");
inline const QString offerNow = QStringLiteral("Update Probe Now");
inline const QString retryTitle = QStringLiteral("Firmware Update Failed");
inline const QString retryLater = QStringLiteral("Update Later");
inline const QString retryAgain = QStringLiteral("Try Again");
inline const QString successTitle = QStringLiteral("Firmware Update Complete");
inline const QString successContinue = QStringLiteral("Continue");
inline const QString cancelledMessage = QStringLiteral(
    "The firmware update was not completed. Updating your probe is strongly recommended before you perform your "
    "next exam.");
// The offer's message for a probe running `revision`.
QString offerMessage(const QString& revision);
// The success alert's message for the clinic record's friendly name.
QString successMessage(const QString& friendlyName);
}  // namespace firmware_alert

// A probe found in a device map, with its key there.
struct FoundProbe {
  probe::SorvaneT7DevicePtr device;
  QString remoteId;
};

// True when `revision` (none counts as empty) is not empty and differs from the current version
// "0056", older or newer.
bool probeFirmwareNeedsUpdate(const std::optional<QString>& revision);

// Called by the exam screen and its probe picker once a connected probe has been set up for a new
// exam: starts the probe's read mode, first offering the update when one is due and
// `allowUpdateOffer` holds. A probe without a serial number, or one settled in this session, goes
// straight to read mode; a second entry for a probe being handled, or a probe that is not
// connected, does nothing. Ends when the flow has ended; errors reach the caller.
QCoro::Task<> enterExamMeasurementMode(QPointer<QObject> view, probe::SorvaneT7DevicePtr device, QString remoteId,
                                       bool allowUpdateOffer, std::shared_ptr<probe::SorvaneT7Manager> manager,
                                       state::ProviderContainer& container);

// Shows the offer for `probeRecord` (the clinic's record of `device`) and runs the flow from there;
// completes when the flow has ended (also when the cancel path or the session guard ends it).
QCoro::Task<> showProbeFirmwareUpdateAlert(QPointer<QObject> view, QString currentRevision,
                                           probe::SorvaneT7DevicePtr device, QString remoteId,
                                           std::shared_ptr<probe::SorvaneT7Manager> manager, Probe probeRecord,
                                           state::ProviderContainer& container);

// Opens the firmware dialog (not dismissible by a tap outside) over `context` and returns at once
// with its id; none when the container has no host.
std::optional<ProbeFirmwareAlertHost::DialogId> showProbeFirmwareUpgradeDialog(
    QObject* context, ProbeFirmwareUpgradeDialogRequest request, state::ProviderContainer& container);

// Shows "Firmware Update Complete" for `probeRecord` over `context` and completes with true when
// "Continue" is pressed, at once (true) when the context is not mounted, and with false when the
// flow closed the alert itself (the cancel path or the session guard).
QCoro::Task<bool> showFirmwareUpgradeSuccessAlert(QPointer<QObject> context, Probe probeRecord,
                                                  state::ProviderContainer& container);

// After an update: finds the probe again (under any remote id with its serial number), connects
// it, waits at most 15 s for its device information, then publishes it as the connected probe,
// marks it set up and runs the exam set-up. True when all of that succeeded.
QCoro::Task<bool> reconnectProbeAfterFirmwareUpgrade(std::shared_ptr<probe::SorvaneT7Manager> manager, QString remoteId,
                                                     state::ProviderContainer& container, QString serialNumber);
// Starts a scan when none runs, then follows the device map until it holds the probe
// (findProbeInScan); none when 15 s pass between two maps.
QCoro::Task<std::optional<FoundProbe>> waitForProbeInScan(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                                          QString remoteId, QString serialNumber);
// The device under `remoteId` when it is the probe; else the first device, in map order, with that
// serial number (its own or the one it advertises); else none.
std::optional<FoundProbe> findProbeInScan(const probe::DeviceMap& devices, const QString& serialNumber,
                                          const QString& remoteId);
bool deviceMatchesProbeSerial(const probe::SorvaneT7Device& device, const QString& serialNumber);

// The first record, in list order, whose serial number equals the one the device advertises or,
// when the device knows its own serial number, that one.
std::shared_ptr<const Probe> resolveProbeForDevice(const ProbeList& probes, const probe::SorvaneT7Device& device);

// The exam screen's way out of a running flow (not while an update runs): ends the flow, closes
// what it opened, disconnects the probe, refreshes the scanner list and drops the connected probe.
QCoro::Task<> cancelActiveProbeFirmwareUpdateAlert(state::ProviderContainer& container);
// Stops a running scan (ignoring a failure), forgets every device and scans afresh from an empty map.
QCoro::Task<> refreshProbeScannerList(std::shared_ptr<probe::SorvaneT7Manager> manager);
// Closes the alerts and the firmware dialog the flow opened that are still open, and nothing else
// (through the container's host).
void dismissFirmwareAlertDialogs(state::ProviderContainer& container);

// Whether the firmware question is settled for `serialNumber` (not empty) in this session.
bool isProbeFirmwareAlertSessionComplete(const QString& serialNumber);
// A device is given, connected, and has a serial number.
bool isProbeBleConnected(const probe::SorvaneT7Device* device);
// Ends the session: forgets both sets of serial numbers and ends a running flow; given the
// container, also sets both flags false.
void clearProbeFirmwareAlertSessionGuard(state::ProviderContainer* container = nullptr);

}  // namespace vx::providers
