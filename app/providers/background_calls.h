#pragma once

#include <QString>
#include <exception>

#include <qcoro/qcorotask.h>

namespace vx::providers {

// The text form of an error: the service's errors give their prefix and message, other
// exceptions their what().
QString failureText(const std::exception_ptr& error);

// Starts a call that nobody waits for (a recent-patient record, a nickname expiry, a setting
// write). Its failure is logged at level error, locally and remotely, under `what`; nothing else
// changes and the error does not reach the application's error handler, which would send the
// user back to the patient search.
void startLogged(QCoro::Task<> call, QString what);

}  // namespace vx::providers
