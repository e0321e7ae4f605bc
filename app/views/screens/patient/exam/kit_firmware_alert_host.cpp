#include "views/screens/patient/exam/kit_firmware_alert_host.h"

#include <QTimer>

#include "views/router/navigator_key.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"

namespace vx::exam {

KitProbeFirmwareAlertHost::KitProbeFirmwareAlertHost(QWidget* window, providers::Alerts* alerts)
    : window_(window), alerts_(alerts) {}

QObject* KitProbeFirmwareAlertHost::rootContext() { return views::navigatorKey().currentContext(); }

providers::ProbeFirmwareAlertHost::DialogId KitProbeFirmwareAlertHost::showAppAlert(QObject* context,
                                                                                    providers::AppAlertRequest alert) {
  const DialogId id = ++lastId_;
  auto* widget = qobject_cast<QWidget*>(context);
  QWidget* over = widget ? widget : window_.data();
  views::ModalHost* host = over ? views::modalHostOf(over) : nullptr;
  if (!host || !alerts_) return id;
  const int before = host->count();
  alerts_->showAppAlert(std::move(alert));
  if (host->count() > before) open_[id] = host->top();
  return id;
}

providers::ProbeFirmwareAlertHost::DialogId KitProbeFirmwareAlertHost::showProbeFirmwareUpgradeDialog(
    QObject*, providers::ProbeFirmwareUpgradeDialogRequest request) {
  const DialogId id = ++lastId_;
  // Answered after the caller has its id, as a dialog that closed at once would.
  QTimer::singleShot(0, [request = std::move(request)] {
    if (request.onClose) request.onClose();
    if (request.examFlow && request.onUpgradeFailed) request.onUpgradeFailed(firmwareDialogUnavailable);
  });
  return id;
}

void KitProbeFirmwareAlertHost::close(DialogId id) {
  const auto it = open_.find(id);
  if (it == open_.end()) return;
  QPointer<QWidget> dialog = it->second;
  open_.erase(it);
  if (!dialog) return;
  if (auto* host = qobject_cast<views::ModalHost*>(dialog->parentWidget())) host->close(dialog);
}

void KitProbeFirmwareAlertHost::afterFrame(std::function<void()> callback) {
  // The repaint is posted; a zero timer runs once the posted events (and so the frame) are done.
  QTimer::singleShot(0, [callback = std::move(callback)] { callback(); });
}

}  // namespace vx::exam
