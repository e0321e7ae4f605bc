#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace vx::views {

// Starts a call that the screen does not wait for (a recent-patient record, a nickname expiry, a
// setting write). Its failure is logged at level error, locally and remotely, under `what`; the
// screen stays as it is and the error does not reach the application's error handler, which would
// send the user back to the patient search.
void startLogged(QCoro::Task<> call, QString what);

}  // namespace vx::views
