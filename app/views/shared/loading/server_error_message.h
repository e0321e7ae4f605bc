#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "views/shared/context/screen_context.h"

namespace vx::views {

// What a screen adds to the error it shows: the trace, and the callback of a "Retry" button.
struct ServerErrorOptions {
  std::optional<QString> stackTrace{};
  std::function<void()> onRetry{};
};

// The failure of a value that did not load: the error's text in red, centred, with the trace
// below it when one is given (never for a connection failure) and a "Retry" button when the
// screen gives a retry. Provider errors of the state container are unwrapped, however deeply
// nested, before anything looks at the error. Whatever the error, building the view never
// throws.
//
// An invalid tenant (the clinic's credentials on this machine are no longer valid) also starts,
// after the current frame and once per error object however many views show it, the step that
// sends the user to sign the clinic in again: the blocking loading view with the server's
// message, a local error log line with the whole answer, the stored tenant slug and token
// removed, and the move to "account-login", whose screen closes the loading view.
class ServerErrorMessage : public QWidget {
  Q_OBJECT
public:
  static constexpr int retryGap = 12;
  static constexpr int messageWeight = 500;
  static constexpr int traceWeight = 400;
  using Options = ServerErrorOptions;

  ServerErrorMessage(const ScreenContext& context, std::exception_ptr error, Options options = {},
                     QWidget* parent = nullptr);
  ServerErrorMessage(const ScreenContext& context, const QString& error, Options options = {},
                     QWidget* parent = nullptr);

  // The text form of an error after unwrapping: the application's exceptions give their prefix
  // and message, other exceptions their what().
  static QString textOf(const std::exception_ptr& error);

private:
  void build(const QString& text, bool showTrace, const Options& options);
};

}  // namespace vx::views
