/*
 * Runs a save coroutine and turns its failure into toasts, form field messages and local log
 * entries. externalValidation catches the error, unwraps it and hands it to report, which picks a
 * branch by exception type and leaves the showing, the callback and the forgetting of the clinic
 * to a FailureReport. An error that fits no branch leaves report again and travels on to the
 * caller once the loading view is dismissed.
 */
#include "providers/external_validation.h"

#include "data_layer/exceptions/custom_exception.h"
#include "providers/forget_clinic.h"
#include "state/provider_error.h"
#include "utils/app_state_globals.h"
#include "utils/json.h"
#include "utils/sqlite/logger.h"

namespace vx::providers {
namespace {

constexpr int persistentSeconds = 999;
constexpr int loggedInSeconds = 4;
constexpr int loggedOutSeconds = 5;

const QString logTag = QStringLiteral("[externalValidation] ");
const QString loadingText = QStringLiteral("Loading...");
const QString genericError = QStringLiteral("Error!");

void logLocally(const QString& message) { Logger::error(logTag + message, ErrorOptions{.type = LogType::local}); }

// A text member of a JSON object, without complaint about other kinds.
std::optional<QString> textMember(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return json::toQString(it->get_ref<const std::string&>());
}

// What is left of a failed save to tell the user, and where.
class FailureReport {
public:
  FailureReport(const UiPorts& ui, FieldErrors* form, const ExternalValidationOptions& options)
      : ui_(ui), form_(form), options_(options) {}

  void toast(const QString& message) const { showErrorSnackBar(ui_.toasts, message, options_.persistDialogError); }

  bool placeOnField(const QString& name, const QString& message) const {
    // A null form counts as one without the field, so the list branch of fieldErrors falls back to
    // a toast.
    return form_ && form_->setFieldError(name, message);
  }

  QString messageOr(const Json& body) const { return textMember(body, "message").value_or(genericError); }

  void fieldErrors(const Json& body) const {
    const auto errors = body.is_object() ? body.find("errors") : body.end();
    if (!body.is_object() || errors == body.end()) {
      toast(messageOr(body));
      return;
    }
    if (errors->is_array()) {
      bool reported = false;
      for (const Json& error : *errors) {
        if (!error.is_object()) continue;
        const auto source = error.find("source");
        if (source == error.end() || !source->is_object()) continue;
        const std::optional<QString> pointer = textMember(*source, "pointer");
        if (!pointer) continue;
        // Keeps what follows the last slash: "/data/attributes/email" gives "email", and a pointer
        // without a slash stays whole.
        const QString name = pointer->section(QLatin1Char('/'), -1);
        const QString detail =
            textMember(error, "detail").value_or(textMember(error, "title").value_or(messageOr(body)));
        if (!placeOnField(name, detail)) toast(detail);
        // Set for a placed message as well as a toasted one; entries skipped above leave it alone,
        // so a list of only such entries ends in the general toast.
        reported = true;
      }
      // A list of which nothing could be placed or toasted still says the save failed.
      if (!reported) toast(messageOr(body));
      return;
    }
    toast(messageOr(body));
    if (!errors->is_object()) return;
    for (auto it = errors->begin(); it != errors->end(); ++it) {
      // From {"email":["Taken","Too short"]} only "Taken" goes on the field "email". The result of
      // placeOnField is ignored here, because the general message has already been toasted.
      if (!it->is_array() || it->empty() || !it->front().is_string()) continue;
      placeOnField(json::toQString(it.key()), json::toQString(it->front().get_ref<const std::string&>()));
    }
  }

  void runOnError(const std::exception_ptr& error) const {
    // Calling an empty std::function would throw std::bad_function_call, so a missing callback is
    // passed over.
    if (options_.onError) options_.onError(error);
  }

  void forgetClinic() const { providers::forgetClinic(ui_.navigator); }

private:
  UiPorts ui_;
  FieldErrors* form_;
  // A reference, so the options must outlive the report; externalValidation keeps them in its
  // coroutine frame.
  const ExternalValidationOptions& options_;
};

// Reports `error` as a save's failure; raises it again when it is none of the service's.
void report(const std::exception_ptr& error, const FailureReport& report) {
  try {
    // Raised again so that the handlers can choose by type. They are tried from top to bottom,
    // which is why the general ServerLayerError comes last.
    std::rethrow_exception(error);
  } catch (const data::InvalidTenantException& e) {
    report.toast(report.messageOr(e.content()));
    logLocally(QStringLiteral("InvalidTenantException: ") + json::dump(e.content()));
    report.forgetClinic();
  } catch (const data::SessionEndedException& e) {
    // The user has been logged out and told so; a toast now would close that message.
    logLocally(QStringLiteral("SessionEndedException: ") + json::dump(e.content()));
    report.runOnError(error);
  } catch (const data::UnprocessableContentException& e) {
    report.fieldErrors(e.content());
    logLocally(QStringLiteral("UnprocessableContentException: ") + json::dump(e.content()));
    report.runOnError(error);
  } catch (const data::ServerLayerError& e) {
    report.toast(e.text());
    logLocally(QStringLiteral("Exception: ") + e.text());
    report.runOnError(error);
  }
}

}  // namespace

void showErrorSnackBar(Toasts* toasts, const QString& message, bool persistDialogError) {
  if (!toasts) return;
  // Read once, so that closing the old toasts and choosing the duration rest on the same answer.
  const bool in = loggedIn();
  if (!in) toasts->hideCurrent();
  toasts->showError(message, in ? (persistDialogError ? persistentSeconds : loggedInSeconds) : loggedOutSeconds);
}

QCoro::Task<bool> externalValidation(UiPorts ui, FieldErrors* form, std::function<QCoro::Task<>()> save,
                                     ExternalValidationOptions options) {
  if (options.closeToastsFirst && ui.toasts) ui.toasts->hideCurrent();
  if (ui.loading) ui.loading->show(loadingText);
  std::exception_ptr failure;
  try {
    // `save` is a by-value parameter, so a lambda's captures stay alive in this frame while its
    // task is suspended.
    QCoro::Task<> saving = save();
    co_await saving;
  } catch (...) {
    // A provider's error arrives wrapped by the state container: the innermost one counts.
    failure = state::unwrapProviderError(std::current_exception());
  }
  if (failure) {
    try {
      report(failure, FailureReport(ui, form, options));
    } catch (...) {
      // Reached for an error report doesn't handle, and also when a reporting step such as onError
      // throws; without this the loading view would stay up.
      if (ui.loading) ui.loading->dismiss();
      throw;
    }
  }
  // Comes after the reporting, so toasts and onError run while the loading view is still shown.
  if (ui.loading) ui.loading->dismiss();
  co_return !failure;
}

}  // namespace vx::providers
