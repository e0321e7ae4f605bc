#include "support/event_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace vx::test {

bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    waitForEvents();
  }
  return true;
}

void waitForEvents(std::chrono::milliseconds atMost) {
  // processEvents with a time limit never blocks (it drops WaitForMoreEvents); this timer bounds
  // the blocking wait instead, for a condition another thread changes without posting an event.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(atMost);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void flushPostedEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace vx::test
