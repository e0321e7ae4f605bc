/*
 * Wraps Qt's event delivery so that an exception leaving a handler reaches the installed error
 * function, and the event then counts as handled.
 */
#include "host_application.h"

#include <QEvent>

namespace vx::host {

bool HostApplication::notify(QObject* receiver, QEvent* event) {
  if (!onEventError_) return QApplication::notify(receiver, event);
  const int type = event ? int(event->type()) : 0;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    onEventError_(&error, type);
    return true;
  }
}

}  // namespace vx::host
