/*
 * Opens alerts over a window's modal host. The warning and unsaved-changes alerts only fill in an
 * option set and hand it to showAppAlert, which finds the host, builds the dialog and opens it.
 * The call doesn't wait for an answer.
 */
#include "views/shared/alerts/alerts.h"

#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"

namespace vx::views {

void showAppAlert(const QWidget* context, const QString& message, const QString& title, AppAlertOptions options) {
  ModalHost* host = modalHostOf(context);
  if (!host) {
    // The options own the icon until a dialog takes it, so with no host to open on it is deleted
    // here, or it would leak.
    delete options.icon;
    return;
  }
  // Copied out first, so nothing reads options once it has been moved into the dialog.
  const bool dismissible = options.barrierDismissible;
  host->open(new AppAlertDialog(title, message, std::move(options)), ModalOptions{.barrierDismissible = dismissible});
}

void showWarningAlert(const QWidget* context, const QString& message, const QString& title,
                      WarningAlertOptions options) {
  showAppAlert(context, message, title,
               {.cancelButtonText = strings::ok,
                .cancelButtonType = ButtonType::secondary,
                .caseType = options.caseType,
                .confirmButtonText = std::nullopt,
                .icon = options.icon,
                .maxWidth = options.maxWidth,
                .textAlign = Qt::AlignLeading});
}

void showUnsavedChangesAlert(const QWidget* context, std::function<void()> onDiscard, std::function<void()> onSave) {
  showAppAlert(context, strings::unsavedChangesMessage, strings::unsavedChangesTitle,
               {.cancelButtonText = strings::continueWithoutSaving,
                .cancelButtonType = ButtonType::destructive,
                .confirmButtonText = strings::saveChanges,
                .onCancel = std::move(onDiscard),
                .onConfirm = std::move(onSave)});
}

}  // namespace vx::views
