#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>

#include "providers/extensions/probe_firmware_alert_host.h"

namespace vx::exam {

// The firmware update offer's alerts, shown through the window's alerts port on its dialog layer;
// the application's container holds it for as long as the window lives.
//
// The firmware dialog (the probe settings' PreferencesProbeUpgrade) opens on the same layer; a
// click outside does not close it. Over a window without a dialog layer it cannot show: it then
// closes at once and reports the update as failed with `firmwareDialogUnavailable`, so the offer
// ends in its own failure alert rather than in a dialog that never answers.
class KitProbeFirmwareAlertHost final : public providers::ProbeFirmwareAlertHost {
public:
  static inline const QString firmwareDialogUnavailable =
      QStringLiteral("The probe's firmware cannot be updated from this window.");

  // The alerts and the firmware dialog's toasts go through `ports` over `window`; the dialog reads
  // the probe driver from `container` (none of them owned).
  KitProbeFirmwareAlertHost(QWidget* window, providers::UiPorts ports, state::ProviderContainer* container);

  QObject* rootContext() override;
  DialogId showAppAlert(QObject* context, providers::AppAlertRequest alert) override;
  DialogId showProbeFirmwareUpgradeDialog(QObject* context,
                                          providers::ProbeFirmwareUpgradeDialogRequest request) override;
  void close(DialogId id) override;
  void afterFrame(std::function<void()> callback) override;

private:
  QPointer<QWidget> window_;
  providers::UiPorts ports_;
  state::ProviderContainer* container_;
  DialogId lastId_ = 0;
  std::map<DialogId, QPointer<QWidget>> open_;
};

}  // namespace vx::exam
