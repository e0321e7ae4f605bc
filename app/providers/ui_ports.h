#pragma once

// What logic below the views needs of the user interface: moving between routes, toasts, alerts
// and the blocking loading view. The views implement these once over the kit (KitPorts); tests
// give recording fakes. Everything is called on the UI thread; none of the calls waits for the
// user.

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vx::providers {

using RouteQuery = QList<std::pair<QString, QString>>;

// Moves of the application's router by route name.
class Navigator {
public:
  virtual ~Navigator() = default;
  // Replaces the page stack by the route.
  virtual void goNamed(const QString& name, const RouteQuery& query = {}) = 0;
  // Lays the route over the current page (not waiting for it to close).
  virtual void pushNamed(const QString& name, const RouteQuery& query = {}) = 0;
  // Closes the top page; false when it is the only one.
  virtual bool pop() = 0;
  // A query parameter of the page on top.
  virtual std::optional<QString> queryParameter(const QString& key) const = 0;
};

// The kit's toasts; `seconds` 0 keeps a toast until it is closed.
class Toasts {
public:
  virtual ~Toasts() = default;
  virtual void showTips(const QString& message, int seconds = 3) = 0;
  virtual void showError(const QString& message, int seconds = 4) = 0;
  // Closes the toasts on screen.
  virtual void hideCurrent() = 0;
};

// The blocking loading view: one message over the whole window until dismissed.
class Loading {
public:
  virtual ~Loading() = default;
  virtual void show(const QString& message) = 0;
  virtual void dismiss() = 0;
};

// The icon above an alert's message.
enum class AlertIcon {
  warning,  // the default: a yellow warning sign, 80 logical pixels
  successCheck,  // a green check circle, 80 logical pixels
};

// One alert dialog of the UI kit. The cancel button comes first, then the confirm button when it
// has a text. Pressing a button runs its callback (not waiting for it), then closes this alert.
struct AppAlertRequest {
  QString title;
  QString message;  // Markdown
  bool barrierDismissible = true;  // a tap outside the alert closes it
  bool titleAsWritten = false;  // false: the title is shown in title case
  QString cancelButtonText = QStringLiteral("Cancel");
  std::optional<QString> confirmButtonText = QStringLiteral("Confirm");  // none: no confirm button
  AlertIcon icon = AlertIcon::warning;
  std::function<void()> onCancel;
  std::function<void()> onConfirm;
};

// The kit's alerts.
class Alerts {
public:
  virtual ~Alerts() = default;
  // The kit's confirmation alert; a button runs its callback, then the alert closes.
  virtual void showAppAlert(AppAlertRequest alert) = 0;
  // The kit's warning alert: the title, the message and one "Ok" button.
  virtual void showWarningAlert(const QString& message, const QString& title) = 0;
};

// The ports of one window (nothing owned); a member is null where a test gives none.
struct UiPorts {
  Navigator* navigator = nullptr;
  Toasts* toasts = nullptr;
  Alerts* alerts = nullptr;
  Loading* loading = nullptr;
};

}  // namespace vx::providers
