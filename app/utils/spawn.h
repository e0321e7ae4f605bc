#pragma once

#include <QString>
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

// Errors of work on another thread (a worker of QtConcurrent): reportWorkerError may be called from
// any thread; the error and its stack text reach the installed handler on the UI thread (the
// handler of spawned work when none is installed).
using WorkerErrorHandler = std::function<void(std::exception_ptr, const QString& stack)>;
void setWorkerErrorHandler(WorkerErrorHandler handler);
const WorkerErrorHandler& workerErrorHandler();
void reportWorkerError(std::exception_ptr error, const QString& stack = {});

}  // namespace vx
