/*
 * Runs an asynchronous action behind the loading overlay and turns its failure into messages for
 * the user. The overlay is dismissed before an error is sorted by type, and validation errors go
 * to form fields first, with a toast for those that find no field. The task yields true on success
 * and false after a handled failure. An exception that matches none of the handlers leaves through
 * the task, without `onError`.
 */
#include "views/screens/patient/exam/measurement/external_validation.h"

#include "data_layer/exceptions/custom_exception.h"
#include "state/provider_error.h"
#include "utils/app_preference.h"
#include "utils/json.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/exam/measurement/exam_strings.h"

namespace vx::exam {
namespace {

// Puts each error of a JSON:API "errors" list on the field its pointer names; false when the body
// has no such list.
bool mapFieldErrors(const Json& content, FieldErrors* form, ExamToasts* toasts, int seconds) {
  // A body that is not an object or has no "errors" array gives false, and the caller then shows
  // the exception's own text. An empty array still counts as handled.
  const Json* errors = content.is_object() ? json::member(content, "errors") : nullptr;
  if (!errors || !errors->is_array()) return false;
  QStringList unplaced;
  for (const Json& error : *errors) {
    if (!error.is_object()) continue;
    QString message;
    // "detail" wins over "title"; with neither as a string the message stays empty.
    for (const char* key : {"detail", "title"})
      if (const Json* text = json::member(error, key); text && text->is_string()) {
        message = json::toQString(text->get<std::string>());
        break;
      }
    QString field;
    // Only the last segment of the pointer names the field: "/data/attributes/email" gives
    // "email". A pointer ending in a slash gives an empty name, and the message goes to the toast.
    if (const Json* source = json::member(error, "source"); source && source->is_object())
      if (const Json* pointer = json::member(*source, "pointer"); pointer && pointer->is_string())
        field = json::toQString(pointer->get<std::string>()).section(QLatin1Char('/'), -1);
    if (field.isEmpty() || !form || !form->setFieldError(field, message)) unplaced << message;
  }
  // Messages without a field are joined into one toast, one per line.
  if (!unplaced.isEmpty() && toasts) toasts->showError(unplaced.join(QLatin1Char('\n')), seconds);
  return true;
}

}  // namespace

QCoro::Task<bool> externalValidation(ExamUi ui, FieldErrors* form, std::function<QCoro::Task<>()> action,
                                     ExternalValidationOptions options) {
  if (ui.toasts) ui.toasts->hideCurrent();
  if (ui.loading) ui.loading->show(strings::loading);
  std::exception_ptr failure;
  try {
    auto running = action();
    co_await std::move(running);
  } catch (...) {
    // Kept for later instead of being handled here, so that success and failure both pass the
    // dismissal below.
    failure = state::unwrapProviderError(std::current_exception());
  }
  if (ui.loading) ui.loading->dismiss();
  if (!failure) co_return true;

  // The toasts get a duration of 0 when the error should persist, otherwise 4 seconds.
  const int seconds = options.persistDialogError ? 0 : 4;
  try {
    std::rethrow_exception(failure);
  } catch (const data::SessionEndedException&) {
    // The user has been logged out and told so already.
  } catch (const data::InvalidTenantException& e) {
    if (ui.toasts) ui.toasts->showError(e.text(), seconds);
    Logger::error(e.text());
    // The stored tenant and its token are removed before moving to the login route, so they are no
    // longer in the preferences when that page is requested.
    AppPreference::remove(prefs::tenant);
    AppPreference::remove(prefs::tenantToken);
    if (ui.navigator) ui.navigator->goNamed(routes::accountLogin);
  } catch (const data::UnprocessableContentException& e) {
    if (!mapFieldErrors(e.content(), form, ui.toasts, seconds)) {
      if (ui.toasts) ui.toasts->showError(e.text(), seconds);
      Logger::error(e.text());
    }
  } catch (const data::ServerLayerError& e) {
    if (ui.toasts) ui.toasts->showError(e.text(), seconds);
    Logger::error(e.text());
  }
  // Also runs after an ended session, for which no message is shown here.
  if (options.onError) options.onError(failure);
  co_return false;
}

}  // namespace vx::exam
