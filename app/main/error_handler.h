#pragma once

#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "utils/sqlite/logger.h"

namespace vx {

// The last line of defence: every error nothing else caught comes here. A connection failure is
// logged as a warning and shown as one toast at most every 10 s (never while offline, never for a
// cancelled request); any other error is logged at level critical, locally and remotely with a
// crash report, unless it comes from the log database or the media engine, which stay local.
class ErrorHandler {
public:
  // Where an error was caught.
  static inline const QString startupGuardLabel = QStringLiteral("StartupGuard");
  static inline const QString dispatcherLabel = QStringLiteral("EventDispatcher");
  static inline const QString workerLabel = QStringLiteral("WorkerListener");
  static inline const QString detailsLabel = QStringLiteral("onErrorDetails");

  static inline const QString connectionToast =
      QStringLiteral("Couldn't reach the Veltrix servers. Please check your internet connection and try again.");
  static constexpr int connectionToastSeconds = 6;
  static constexpr std::chrono::milliseconds connectionToastInterval{10'000};

  // What a widget's paint or layout reported: the error, its stack (may be absent) and the
  // toolkit's text of it.
  struct ErrorDetails {
    std::exception_ptr error;
    std::optional<QString> stack;
    QString text;
  };

  static void onError(std::exception_ptr error, const QString& stackTrace, const QString& source = dispatcherLabel);
  static void onErrorDetails(const ErrorDetails& details);

  // The logger's common step (Logger::_log); tests record the calls instead.
  using LogCall = std::function<void(LogLevel, const QString& message, LogType, LogLocalType, bool stack, bool report,
                                     const QString& customStack)>;
  static void setLogCall(LogCall call);
  static const LogCall& logCall();
  // Forgets the last connection toast. For tests.
  static void resetForTesting();

  static bool isConnectionError(const std::exception_ptr& error);
  static bool _isLoggingDatabaseError(const std::exception_ptr& error);
  static bool _isBenignMediaEngineError(const std::exception_ptr& error);
  static bool _shouldSkipRemoteReport(const std::exception_ptr& error);
  static LogLocalType _localTypeForError(const std::exception_ptr& error);

private:
  static void _handleConnectionError(const std::exception_ptr& error, const QString& source);
  static void handleFault(const std::exception_ptr& error, const QString& message, const QString& stack,
                          bool captureStack);
  static void log(LogLevel level, const QString& message, LogType type, LogLocalType localType, bool stack, bool report,
                  const QString& customStack = {});

  static inline bool _handlingError = false;
  // On the monotonic clock, so a wall clock set back cannot silence the toast.
  static inline std::optional<std::chrono::milliseconds> _lastConnectionToast;
};

}  // namespace vx
