#pragma once

#include <QString>
#include <exception>
#include <functional>

#include <qcoro/qcorotask.h>

#include "providers/ui_ports.h"

namespace vx::providers {

// A form that shows the server's messages on its fields.
class FieldErrors {
public:
  virtual ~FieldErrors() = default;
  // False when the form has no field of that name (or is gone).
  virtual bool setFieldError(const QString& field, const QString& message) = 0;
};

struct ExternalValidationOptions {
  // Runs after a failure was reported (not after an invalid clinic, which leaves the page).
  std::function<void(std::exception_ptr)> onError{};
  // While a user is logged in, error toasts then stay 999 seconds instead of 4.
  bool persistDialogError = false;
  // The toasts on screen close before the save starts.
  bool closeToastsFirst = false;
};

// Shows `message` as an error toast: 999 s when logged in with `persistDialogError`, 4 s when
// logged in otherwise; with nobody logged in every toast closes first and the new one stays 5 s.
void showErrorSnackBar(Toasts* toasts, const QString& message, bool persistDialogError);

// Runs a form's save behind the "Loading..." view and reports what the cloud service answered:
//   - an invalid clinic: its message as a toast, then the clinic is forgotten (forgetClinic) and
//     its sign-in opens; onError is not called;
//   - a session that has ended: the log-out already told the user; onError runs;
//   - validation errors (422 and the like) with the body's "errors": a list puts each object's
//     "detail" (else "title", else the body's "message") on the form field its "source"'s
//     "pointer" ends with, or toasts it when the form has no such field (a list of which nothing
//     could be placed toasts the body's "message", or "Error!"); a map toasts the "message" and
//     puts the first text of each field's list on that field; without "errors" the "message"
//     (or "Error!") is toasted; then onError;
//   - any other failure of the server layer (bad request, other HTTP failures, no connection):
//     its text as a toast, then onError.
// Any other error is raised again. The loading view is closed before this returns or raises.
// True when the save ended without error.
QCoro::Task<bool> externalValidation(UiPorts ui, FieldErrors* form, std::function<QCoro::Task<>()> save,
                                     ExternalValidationOptions options = {});

}  // namespace vx::providers
