#include "utils/spawn.h"

#include <QtDebug>

namespace vx {
namespace {

UncaughtHandler& handler() {
  static UncaughtHandler h;
  return h;
}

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

void spawn(QCoro::Task<> task) {
  // The guarded coroutine owns the task; dropping its handle lets it run to the end on its own.
  auto running = guarded(std::move(task));
  Q_UNUSED(running);
}

}  // namespace vx
