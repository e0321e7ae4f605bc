#pragma once

#include <QString>
#include <exception>

#include <qcoro/qcorotask.h>

class QEvent;
class QObject;

namespace vx::state {
class ProviderContainer;
}
namespace vx::data {
class TransportDiagnostics;
}

namespace vx {

class ConnectionRecoverySignals;
struct ConnectivityLinks;

class VeltrixApp;

// What runs before the first window, in this order, each step awaited: the local databases' key,
// the logger's start (its lines kept in memory until its table is made) and its hooks into the shell, the
// firmware-update client's settings, the start window's shape, and the error hooks (spawned work and worker threads to
// the error handler). Everything inside the start-up guard: an escaping error goes to the error handler.
QCoro::Task<> runStartSteps();

// The splash screen's static step: the country table and the record cache. Without a key for
// the local databases the record cache stays closed.
QCoro::Task<> splashStaticStep();

// What the connectivity watch reaches outside its layer: the service's ping, the transport's
// proxy lookup after a change of network, the network diagnostics (when given), the logger and
// the provider recovery.
ConnectivityLinks connectivityLinks(data::TransportDiagnostics* diagnostics, ConnectionRecoverySignals* recovery);
// Gives the connectivity watch those links and makes it the transport's reporter of requests
// that could not connect.
void installConnectivityWatch(data::TransportDiagnostics* diagnostics, ConnectionRecoverySignals* recovery);

// What waits for the first frame: the log table's creation and the writing of the lines kept
// until then, and the probe manager (read once, so the probe driver is made and starts looking
// for the probe while the splash screen is up).
void startAfterFirstFrame(state::ProviderContainer& container);

// What an event handler let escape, as the host hands it over: in a widget's paint or layout it
// goes to the error handler's toolkit road, anything else to the dispatcher's.
void handleEventError(const std::exception_ptr& error, int eventType);

}  // namespace vx
