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
// The firmware dialog itself (connect, bootloader, package transfer and progress) belongs to the
// probe settings, which this version does not have yet: asking for it closes at once and reports
// the update as failed with `firmwareDialogUnavailable`, so the offer ends in its own failure alert
// ("Update Later" / "Try Again") rather than in a dialog that never answers.
class KitProbeFirmwareAlertHost final : public providers::ProbeFirmwareAlertHost {
public:
  static inline const QString firmwareDialogUnavailable =
      QStringLiteral("The probe's firmware cannot be updated from this version of the application.");

  // `alerts` shows the alerts over `window` (not owned).
  KitProbeFirmwareAlertHost(QWidget* window, providers::Alerts* alerts);

  QObject* rootContext() override;
  DialogId showAppAlert(QObject* context, providers::AppAlertRequest alert) override;
  DialogId showProbeFirmwareUpgradeDialog(QObject* context,
                                          providers::ProbeFirmwareUpgradeDialogRequest request) override;
  void close(DialogId id) override;
  void afterFrame(std::function<void()> callback) override;

private:
  QPointer<QWidget> window_;
  providers::Alerts* alerts_;
  DialogId lastId_ = 0;
  std::map<DialogId, QPointer<QWidget>> open_;
};

}  // namespace vx::exam
