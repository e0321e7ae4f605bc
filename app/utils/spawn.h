#pragma once

#include <exception>
#include <functional>

#include <qcoro/qcorotask.h>

namespace vx {

// Starts work that nobody waits for. An exception escaping it goes to the installed handler
// (the application's error handler), never silently nowhere.
void spawn(QCoro::Task<> task);

using UncaughtHandler = std::function<void(std::exception_ptr)>;
// Installs the handler for exceptions escaping spawned work; an empty one restores the default,
// which logs the error.
void setUncaughtHandler(UncaughtHandler handler);
// The handler installed with setUncaughtHandler (empty while the default is in use).
const UncaughtHandler& uncaughtHandler();
void reportUncaught(std::exception_ptr error);

}  // namespace vx
