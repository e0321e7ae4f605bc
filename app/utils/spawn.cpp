/*
 * Brings exceptions that no caller is left to catch to one of two process-wide handlers. Spawned
 * work reports directly, on the thread where it failed. Worker errors first cross to the
 * application object's thread through its event loop, and go to the handler of spawned work when
 * they have none of their own.
 */
#include "utils/spawn.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtDebug>

namespace vx {
namespace {

UncaughtHandler& handler() {
  static UncaughtHandler h;
  return h;
}

WorkerErrorHandler& workerHandler() {
  static WorkerErrorHandler h;
  return h;
}

// Catches everything here, since an exception kept in a task that nobody awaits would go
// unnoticed.
QCoro::Task<> guarded(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

}  // namespace

void setUncaughtHandler(UncaughtHandler h) { handler() = std::move(h); }
const UncaughtHandler& uncaughtHandler() { return handler(); }

void reportUncaught(std::exception_ptr error) {
  if (handler()) {
    handler()(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qCritical("uncaught error in background work: %s", e.what());
  } catch (...) {
    qCritical("uncaught error in background work");
  }
}

void setWorkerErrorHandler(WorkerErrorHandler h) { workerHandler() = std::move(h); }
const WorkerErrorHandler& workerErrorHandler() { return workerHandler(); }

void reportWorkerError(std::exception_ptr error, const QString& stack) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [error, stack] {
        // Looked up when the queued call runs, so the handler installed at that moment gets the
        // error.
        if (workerHandler()) workerHandler()(error, stack);
        else reportUncaught(error);
      },
      Qt::QueuedConnection);
}

void spawn(QCoro::Task<> task) {
  // The guarded coroutine owns the task; dropping its handle lets it run to the end on its own.
  auto running = guarded(std::move(task));
  Q_UNUSED(running);
}

}  // namespace vx
