#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

struct ExternalValidationOptions {
  // Runs after a network or validation failure was handled.
  std::function<void()> onError{};
  // While a user is logged in, error toasts then stay 999 seconds instead of 4.
  bool persistDialogError = false;
};

// Shows `message` as an error toast: 999 s when logged in with `persistDialogError`, 4 s when
// logged in otherwise; with nobody logged in every toast closes first and the new one stays 5 s.
void showErrorSnackBar(const QWidget* view, const QString& message, bool persistDialogError);

// Runs a form's save behind the "Loading..." dialog of `context` and handles what the cloud
// service answers:
//   - an invalid clinic: its message as a toast; the clinic's slug and token are removed from
//     this machine and the clinic sign-in ("account-login") opens; onError is not called;
//   - a session that has ended: the log-out already told the user; onError runs;
//   - bad request, other HTTP failures, no connection: the exception's text as a toast, then
//     onError;
//   - validation and server errors with the body's "errors": a list puts each object's "detail"
//     on the form field its "source"'s "pointer" ends with, or toasts it when the form has no
//     such field (a list of which nothing could be placed toasts the body's "message", or
//     "Error!"); a map toasts the "message" and puts the first text of each field's list on that
//     field; without "errors" the "message" (or "Error!") is toasted; then onError.
// Any other error is raised again. The dialog is closed before this returns or raises. The form
// errors are set on `formKey` while the form still lives; otherwise they are toasted.
QCoro::Task<> externalValidation(ScreenContext context, QPointer<QWidget> view, FormKey formKey,
                                 std::function<QCoro::Task<>()> save, ExternalValidationOptions options = {});

}  // namespace vx::views
