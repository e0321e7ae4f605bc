/*
 * Sorts errors that reach the application's outer handlers into connection failures and faults,
 * and logs them through one replaceable call. Both entry points first unwrap the provider's
 * wrapper, then test for a connection error, then for recursion, and only then log a fault. Two
 * static values carry state between calls: the recursion flag, set while a fault is being logged,
 * and the time of the last connection toast.
 */
#include "main/error_handler.h"

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "state/provider_error.h"
#include "utils/clock.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/navigator_key.h"
#include "views/shared/toasts/toasts.h"

namespace vx {
namespace {

// The function-local static is made on first use, so it is ready however early a caller sets it;
// while it is empty, log() goes to Logger::_log.
ErrorHandler::LogCall& installedLogCall() {
  static ErrorHandler::LogCall call;
  return call;
}

QString textOf(const std::exception_ptr& error) { return state::errorText(error); }

QString lowerText(const std::exception_ptr& error) { return textOf(error).toLower(); }

// Rethrowing is how the type behind an exception_ptr can be tested, and a class derived from E
// matches too. Null is sorted out first because rethrowing a null pointer is undefined behaviour.
template <class E>
bool is(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Clears the recursion guard however the logging call ends.
struct HandlingScope {
  bool& flag;
  explicit HandlingScope(bool& f) : flag(f) { flag = true; }
  ~HandlingScope() { flag = false; }
};

}  // namespace

void ErrorHandler::setLogCall(LogCall call) { installedLogCall() = std::move(call); }
const ErrorHandler::LogCall& ErrorHandler::logCall() { return installedLogCall(); }
void ErrorHandler::resetForTesting() {
  _lastConnectionToast.reset();
  _handlingError = false;
}

void ErrorHandler::log(LogLevel level, const QString& message, LogType type, LogLocalType localType, bool stack,
                       bool report, const QString& customStack) {
  if (const auto& call = installedLogCall()) call(level, message, type, localType, stack, report, customStack);
  else Logger::_log(level, message, type, localType, stack, report, customStack);
}

bool ErrorHandler::isConnectionError(const std::exception_ptr& error) {
  return is<data::ConnectionFailedException>(error) || is<data::RequestCancelledException>(error);
}

bool ErrorHandler::_isLoggingDatabaseError(const std::exception_ptr& error) {
  const QString t = lowerText(error);
  // Both parts must be there: a text holding "SqliteException" and "code 14" matches, while one
  // with just "SqliteException" and "code 19" does not.
  return t.contains(QLatin1String("sqliteexception")) &&
         (t.contains(QLatin1String("unable to open database")) || t.contains(QLatin1String("code 14")) ||
          t.contains(QLatin1String("(14)")));
}

bool ErrorHandler::_isBenignMediaEngineError(const std::exception_ptr& error) {
  const QString t = lowerText(error);
  return t.contains(QLatin1String("mediaengine error")) || t.contains(QLatin1String("mediasink"));
}

bool ErrorHandler::_shouldSkipRemoteReport(const std::exception_ptr& error) {
  return _isLoggingDatabaseError(error) || _isBenignMediaEngineError(error);
}

LogLocalType ErrorHandler::_localTypeForError(const std::exception_ptr& error) {
  // Writing the line to a database that could not be opened would only fail again, so it goes to
  // the console alone.
  if (Logger::fileLoggingDisabled() || _isLoggingDatabaseError(error)) return LogLocalType::console;
  return LogLocalType::both;
}

void ErrorHandler::onError(std::exception_ptr error, const QString& stackTrace, const QString& source) {
  const std::exception_ptr inner = state::unwrapProviderError(error);
  if (isConnectionError(inner)) {
    _handleConnectionError(inner, source);
    return;
  }
  // Set while handleFault is logging, so an error raised by that logging ends here as a console
  // line without a report instead of starting another round.
  if (_handlingError) {
    log(LogLevel::error,
        QStringLiteral("[ErrorHandler] Suppressed recursive error (") + source + QStringLiteral("): ") + textOf(inner),
        LogType::both, LogLocalType::console, false, false);
    return;
  }
  handleFault(inner, source + QStringLiteral(" onError error: ") + textOf(inner), stackTrace, false);
}

void ErrorHandler::onErrorDetails(const ErrorDetails& details) {
  const std::exception_ptr inner = state::unwrapProviderError(details.error);
  if (isConnectionError(inner)) {
    _handleConnectionError(inner, detailsLabel);
    return;
  }
  if (_handlingError) {
    log(LogLevel::error, QStringLiteral("[ErrorHandler] Suppressed recursive error: ") + details.text, LogType::both,
        LogLocalType::console, false, false);
    return;
  }
  // Without a stack of its own, the logger captures the current one.
  handleFault(inner, QStringLiteral("onErrorDetails: ") + details.text, details.stack.value_or(QString()),
              !details.stack.has_value());
}

void ErrorHandler::handleFault(const std::exception_ptr& error, const QString& message, const QString& stack,
                               bool captureStack) {
  HandlingScope guard(_handlingError);
  const bool report = !_shouldSkipRemoteReport(error);
  log(LogLevel::critical, message, report ? LogType::both : LogType::local, _localTypeForError(error), captureStack,
      report, stack);
}

void ErrorHandler::_handleConnectionError(const std::exception_ptr& error, const QString& source) {
  log(LogLevel::warn,
      QStringLiteral("[ErrorHandler] ") + source + QStringLiteral(" connection error: ") + textOf(error),
      LogType::local, _localTypeForError(error), false, false);
  if (is<data::RequestCancelledException>(error)) return;
  if (!noInternetController().isOnline()) return;
  const std::chrono::milliseconds now = clock().elapsed();
  // With the interval of 10 s, a toast at 50 s suppresses one at 55 s (5 s < 10 s), and one at 60
  // s is shown because 10 s is not less than 10 s. Cancelled and offline cases have returned
  // before this and leave the stored time alone.
  if (_lastConnectionToast && now - *_lastConnectionToast < connectionToastInterval) return;
  _lastConnectionToast = now;
  if (QWidget* context = views::navigatorKey().currentContext())
    views::showError(context, connectionToast, connectionToastSeconds);
}

}  // namespace vx
