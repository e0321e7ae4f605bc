/*
 * Shows an error as text with an optional trace and retry button, and for an invalid tenant also
 * queues the step that forgets the clinic. The constructor taking an exception unwraps it,
 * rethrows it to learn its type, and then calls build, which both constructors share. The queued
 * step works on copies of the ports and texts, so it does not depend on the message widget still
 * existing. A process-wide list of errors already handled keeps new views of the same error from
 * queuing it again.
 */
#include "views/shared/loading/server_error_message.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <deque>
#include <typeinfo>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "providers/background_calls.h"
#include "providers/forget_clinic.h"
#include "state/provider_error.h"
#include "utils/constants/colors.h"
#include "utils/json.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

// The invalid-tenant errors whose step has been started, held so that the same error object
// shown by later builds (every render of a screen makes a new message view) does not start it
// again; the newest few are enough, an error is shown by the screens of one moment.
constexpr std::size_t rememberedTenantErrors = 16;

std::deque<std::exception_ptr>& startedTenantSteps() {
  static std::deque<std::exception_ptr> started;
  return started;
}

// Exception pointers compare by the object they refer to, not by its content, so the same failure
// thrown twice counts as two errors. The stored pointers keep their errors alive, so a new error
// cannot take the address of a remembered one. The 17th entry pushes out the oldest.
bool firstTimeFor(const std::exception_ptr& error) {
  auto& started = startedTenantSteps();
  for (const auto& e : started)
    if (e == error) return false;
  started.push_back(error);
  if (started.size() > rememberedTenantErrors) started.pop_front();
  return true;
}

void scheduleInvalidTenantStep(const ScreenContext& context, const std::exception_ptr& error,
                               const data::InvalidTenantException& invalid) {
  if (!firstTimeFor(error)) return;
  // The texts are taken now, because the exception reference is only good inside the caller's
  // catch block.
  const QString message = invalid.messageText().value_or(QString::fromUtf8(invalid.what()));
  const QString body = json::displayText(invalid.content());
  // The window's ports live as long as its loading layer, which the step is posted to.
  const providers::UiPorts ui = context.ui;
  // Qt drops the queued call if its anchor is destroyed first, so the step cannot run on a loading
  // layer that is gone. Without such a layer the application object carries it.
  QObject* anchor = context.loading ? static_cast<QObject*>(context.loading) : QCoreApplication::instance();
  // After the frame that shows the message.
  QMetaObject::invokeMethod(
      anchor,
      [ui, message, body] {
        // The event loop runs this lambda, and an exception must not escape into it.
        try {
          if (ui.loading) ui.loading->show(message);
          Logger::error(strings::invalidTenantLog + body, {.type = LogType::local});
          providers::forgetClinic(ui.navigator);
        } catch (...) {
          reportUncaught(std::current_exception());
        }
      },
      Qt::QueuedConnection);
}

}  // namespace

QString ServerErrorMessage::textOf(const std::exception_ptr& error) { return providers::failureText(error); }

ServerErrorMessage::ServerErrorMessage(const ScreenContext& context, std::exception_ptr error, Options options,
                                       QWidget* parent)
    : QWidget(parent) {
  // Unwrapping comes first, since the catch clauses below would otherwise see only the wrapper's
  // type.
  const std::exception_ptr innermost = state::unwrapProviderError(std::move(error));
  bool connectionFailure = false;
  try {
    // Rethrowing a null exception pointer is undefined, so a null error skips the type check.
    if (innermost) std::rethrow_exception(innermost);
  } catch (const data::InvalidTenantException& invalid) {
    // Only the exact type starts the step; an error of a derived type is shown as text and nothing
    // more.
    if (typeid(invalid) == typeid(data::InvalidTenantException)) scheduleInvalidTenantStep(context, innermost, invalid);
  } catch (const data::ConnectionFailedException&) {
    connectionFailure = true;
  } catch (...) {}
  build(textOf(innermost), !connectionFailure, options);
}

// Plain text carries no error type, so no tenant step is queued and a given trace is shown.
ServerErrorMessage::ServerErrorMessage(const ScreenContext&, const QString& error, Options options, QWidget* parent)
    : QWidget(parent) {
  build(error, true, options);
}

void ServerErrorMessage::build(const QString& text, bool showTrace, const Options& options) {
  setObjectName(QStringLiteral("serverErrorMessage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // This stretch and the one at the end share the spare height, which keeps the content in the
  // middle.
  column->addStretch();
  auto* message = AppText::body(text,
                                {.color = errorRedColor,
                                 .fontWeight = messageWeight,
                                 .overflow = TextOverflow::fade,
                                 .textAlign = Qt::AlignHCenter},
                                this);
  message->setObjectName(QStringLiteral("serverErrorMessage.text"));
  column->addWidget(message, 0, Qt::AlignHCenter);
  if (showTrace && options.stackTrace) {
    auto* trace = AppText::caption(
        *options.stackTrace, {.color = primaryColor, .fontWeight = traceWeight, .overflow = TextOverflow::fade}, this);
    trace->setObjectName(QStringLiteral("serverErrorMessage.trace"));
    column->addWidget(trace, 0, Qt::AlignHCenter);
  }
  if (options.onRetry) {
    column->addSpacing(retryGap);
    auto* retry = new AppButton(ButtonType::primary, {.text = strings::retry, .onPressed = options.onRetry}, this);
    retry->setObjectName(QStringLiteral("serverErrorMessage.retry"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
  }
  column->addStretch();
}

}  // namespace vx::views
