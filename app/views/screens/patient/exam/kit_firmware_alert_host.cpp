/*
 * Shows the firmware offer's alerts and upgrade dialog on a window's modal layer and lets the
 * caller close them later by number. Each show call takes a fresh id, finds the host from the
 * given context or else from the stored window, and records the opened widget under that id.
 * `close` looks the widget up again and asks its parent host to remove it. The map holds guarded
 * pointers, so a dialog that has already been destroyed is simply skipped.
 */
#include "views/screens/patient/exam/kit_firmware_alert_host.h"

#include <QTimer>

#include "views/router/navigator_key.h"
#include "views/screens/preferences/parts/screens/preferences_probe_upgrade.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"

namespace vx::exam {

KitProbeFirmwareAlertHost::KitProbeFirmwareAlertHost(QWidget* window, providers::UiPorts ports,
                                                     state::ProviderContainer* container)
    : window_(window), ports_(ports), container_(container) {}

QObject* KitProbeFirmwareAlertHost::rootContext() { return views::navigatorKey().currentContext(); }

providers::ProbeFirmwareAlertHost::DialogId KitProbeFirmwareAlertHost::showAppAlert(QObject* context,
                                                                                    providers::AppAlertRequest alert) {
  // Ids start at 1 and are returned even when nothing could be opened; closing such an id does
  // nothing.
  const DialogId id = ++lastId_;
  auto* widget = qobject_cast<QWidget*>(context);
  QWidget* over = widget ? widget : window_.data();
  views::ModalHost* host = over ? views::modalHostOf(over) : nullptr;
  if (!host || !ports_.alerts) return id;
  // The alerts port is not asked for a widget, so the new one is recognised by the layer's growth:
  // if the count goes from 1 to 2, the top entry is the alert. Without growth nothing is recorded.
  const int before = host->count();
  ports_.alerts->showAppAlert(std::move(alert));
  if (host->count() > before) open_[id] = host->top();
  return id;
}

providers::ProbeFirmwareAlertHost::DialogId KitProbeFirmwareAlertHost::showProbeFirmwareUpgradeDialog(
    QObject* context, providers::ProbeFirmwareUpgradeDialogRequest request) {
  const DialogId id = ++lastId_;
  auto* widget = qobject_cast<QWidget*>(context);
  QWidget* over = widget ? widget : window_.data();
  views::ModalHost* host = over ? views::modalHostOf(over) : nullptr;
  if (!host || !container_) {
    // Answered after the caller has its id, as a dialog that closed at once would.
    QTimer::singleShot(0, [request = std::move(request)] {
      // The close callback runs before the failure is reported, and the failure is reported only
      // for a request from the exam flow.
      if (request.onClose) request.onClose();
      if (request.examFlow && request.onUpgradeFailed) request.onUpgradeFailed(firmwareDialogUnavailable);
    });
    return id;
  }
  // The close callback must be passed to the constructor before the view's address is known, so
  // both share this cell, filled right after construction. It reads as null once the view is
  // destroyed, and the callback then returns.
  auto dialog = std::make_shared<QPointer<QWidget>>();
  auto* view = new views::PreferencesProbeUpgrade(*container_, ports_, std::move(request), [dialog] {
    QWidget* shown = dialog->data();
    if (!shown) return;
    if (auto* layer = qobject_cast<views::ModalHost*>(shown->parentWidget())) layer->close(shown);
  });
  *dialog = view;
  open_[id] = view;
  host->open(view, views::ModalOptions{.barrierDismissible = false});
  return id;
}

void KitProbeFirmwareAlertHost::close(DialogId id) {
  const auto it = open_.find(id);
  if (it == open_.end()) return;
  QPointer<QWidget> dialog = it->second;
  // Erased before closing, so a second close with the same id finds nothing; the pointer is copied
  // first because erasing destroys the entry.
  open_.erase(it);
  if (!dialog) return;
  if (auto* host = qobject_cast<views::ModalHost*>(dialog->parentWidget())) host->close(dialog);
}

void KitProbeFirmwareAlertHost::afterFrame(std::function<void()> callback) {
  // The repaint is posted; a zero timer runs once the posted events (and so the frame) are done.
  QTimer::singleShot(0, [callback = std::move(callback)] { callback(); });
}

}  // namespace vx::exam
