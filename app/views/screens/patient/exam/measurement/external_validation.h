#pragma once

#include <exception>
#include <functional>

#include <qcoro/qcorotask.h>

#include "views/screens/patient/exam/measurement/exam_ui.h"

namespace vx::exam {

struct ExternalValidationOptions {
  // A failure is shown as a toast that stays until closed (a dialog stays open behind it).
  bool persistDialogError = false;
  // Told of every failure that was reported.
  std::function<void(std::exception_ptr)> onError;
};

// Runs a save behind the "Loading..." overlay (the toasts on screen closed first) and reports how
// it failed: a clinic that is no longer valid shows its message, forgets the stored clinic and its
// token and opens the clinic sign-in; the server's validation errors (a JSON:API "errors" list) go
// onto the form's fields by their source pointers (as a toast when no field takes them); other
// errors of the server layer are shown as error toasts and logged. True when the action ended
// without error. Errors outside the server layer are thrown on.
QCoro::Task<bool> externalValidation(ExamUi ui, FieldErrors* form, std::function<QCoro::Task<>()> action,
                                     ExternalValidationOptions options = {});

}  // namespace vx::exam
