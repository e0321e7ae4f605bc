#pragma once

#include <QString>
#include <functional>

#include "views/shared/alerts/app_alert_dialog.h"

class QWidget;

namespace vx::views {

// Opens an alert over the window of `context` and returns at once; the alert answers only
// through its callbacks. Nothing opens when `context` is in no window with a dialog layer.
void showAppAlert(const QWidget* context, const QString& message, const QString& title, AppAlertOptions options = {});

struct WarningAlertOptions {
  AppTextCaseType caseType = AppTextCaseType::titleCase;
  QWidget* icon = nullptr;  // taken; none: the yellow warning sign
  double maxWidth = 400;
};
// An information alert with one button, "Ok", which closes it and runs nothing; a click outside
// closes it too.
void showWarningAlert(const QWidget* context, const QString& message, const QString& title,
                      WarningAlertOptions options = {});

// The one alert for leaving an editor with unsaved changes: "Continue Without Saving" runs
// onDiscard, "Save Changes" runs onSave; a click outside runs neither and leaves the editor open.
void showUnsavedChangesAlert(const QWidget* context, std::function<void()> onDiscard, std::function<void()> onSave);

}  // namespace vx::views
