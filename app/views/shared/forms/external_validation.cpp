/*
 * Runs a form's save coroutine behind a loading overlay and turns the failures it knows into
 * toasts, field errors, log lines and navigation. externalValidation catches what the save throws,
 * unwraps it and passes it to handle, which picks a branch by exception type and reaches the view
 * or the form through FailureHandler. An error that no branch matches leaves handle again and goes
 * to the caller once the overlay is hidden. View, router and overlay are held as QPointers,
 * because they may be destroyed while the save is suspended.
 */
#include "views/shared/forms/external_validation.h"

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "state/provider_error.h"
#include "utils/app_preference.h"
#include "utils/app_state_globals.h"
#include "utils/json.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/router/navigator_key.h"
#include "views/router/route_table.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/strings/form_strings.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace {

constexpr int persistentSeconds = 999;
constexpr int loggedInSeconds = 4;
constexpr int loggedOutSeconds = 5;

const QString logTag = QStringLiteral("[externalValidation] ");

void logLocally(const QString& message) { Logger::error(logTag + message, ErrorOptions{.type = LogType::local}); }

// A text member of a JSON object, without complaint about other kinds.
std::optional<QString> textMember(const Json& object, const char* key) {
  // The kind is checked at each step because get_ref throws on a value of another kind; a missing
  // member and a member that is not text both give nullopt.
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return json::toQString(it->get_ref<const std::string&>());
}

// What is left of a failed save to tell the user, and where.
class FailureHandler {
public:
  FailureHandler(QPointer<QWidget> view, FormKey form, const ExternalValidationOptions& options)
      : view_(std::move(view)), form_(std::move(form)), options_(options) {}

  void toast(const QString& message) const {
    // The view may have been closed during the save; the navigator's current context then takes
    // its place.
    const QWidget* where = view_ ? view_.data() : navigatorKey().currentContext();
    showErrorSnackBar(where, message, options_.persistDialogError);
  }

  // The field of that name while the form lives, else nullptr.
  FormFieldState* field(const QString& name) const { return form_ ? form_->field(name) : nullptr; }

  QString messageOr(const Json& body) const { return textMember(body, "message").value_or(strings::genericError); }

  void fieldErrors(const Json& body) const {
    const auto errors = body.is_object() ? body.find("errors") : body.end();
    if (!body.is_object() || errors == body.end()) {
      toast(messageOr(body));
      return;
    }
    // In the list form, entries without an object "source" or a text "pointer" are passed over. An
    // entry counts as reported whether it reached a field or became a toast.
    if (errors->is_array()) {
      bool reported = false;
      for (const Json& error : *errors) {
        if (!error.is_object()) continue;
        const auto source = error.find("source");
        if (source == error.end() || !source->is_object()) continue;
        const std::optional<QString> pointer = textMember(*source, "pointer");
        if (!pointer) continue;
        // Takes what follows the last slash: "/data/attributes/email" gives "email", and a pointer
        // without a slash is used whole.
        const QString name = pointer->section(QLatin1Char('/'), -1);
        const QString detail = textMember(error, "detail").value_or(messageOr(body));
        if (FormFieldState* f = field(name)) f->invalidate(detail);
        else toast(detail);
        reported = true;
      }
      // A list of which nothing could be placed or toasted still says the save failed.
      if (!reported) toast(messageOr(body));
      return;
    }
    // In the map form the general message is toasted first, then {"email": ["taken", "too short"]}
    // puts "taken" on the field "email". Names the form does not know are skipped, as the toast
    // has already reported the failure.
    toast(messageOr(body));
    if (!errors->is_object()) return;
    for (auto it = errors->begin(); it != errors->end(); ++it) {
      FormFieldState* f = field(json::toQString(it.key()));
      // The emptiness test must come before front(), which is undefined on an empty array.
      if (!f || !it->is_array() || it->empty() || !it->front().is_string()) continue;
      f->invalidate(json::toQString(it->front().get_ref<const std::string&>()));
    }
  }

  void runOnError() const {
    if (options_.onError) options_.onError();
  }

private:
  QPointer<QWidget> view_;
  FormKey form_;
  // Held by reference, so a handler must not outlive its options. In externalValidation they live
  // in the coroutine's frame and the handler is a temporary that ends with the call to handle.
  const ExternalValidationOptions& options_;
};

// Handles `error` as a form save's failure; raises it again when it is none of the service's.
void handle(const std::exception_ptr& error, const FailureHandler& handler, QPointer<AppRouter> router) {
  // Raising the stored exception again lets the catch clauses sort it by type. They are tried from
  // top to bottom, so a clause for a derived class has to stand before one for its base.
  try {
    std::rethrow_exception(error);
  } catch (const data::InvalidTenantException& e) {
    handler.toast(handler.messageOr(e.content()));
    logLocally(QStringLiteral("InvalidTenantException: ") + json::dump(e.content()));
    // Both entries are removed before navigating, so the route opened next no longer finds the
    // rejected tenant's values. The removal happens even when the router is gone.
    AppPreference::remove(prefs::tenant);
    AppPreference::remove(prefs::tenantToken);
    if (router) router->goNamed(routes::accountLogin);
  } catch (const data::SessionEndedException& e) {
    // The user has been logged out and told so; a toast now would close that message.
    logLocally(QStringLiteral("SessionEndedException: ") + json::dump(e.content()));
    handler.runOnError();
  } catch (const data::BadRequestException& e) {
    handler.toast(e.text());
    logLocally(QStringLiteral("Exception: ") + e.text());
    handler.runOnError();
  } catch (const data::FetchDataException& e) {
    handler.toast(e.text());
    logLocally(QStringLiteral("Exception: ") + e.text());
    handler.runOnError();
  } catch (const data::ConnectionFailedException& e) {
    handler.toast(e.text());
    logLocally(QStringLiteral("Exception: ") + e.text());
    handler.runOnError();
  } catch (const data::UnprocessableContentException& e) {
    handler.fieldErrors(e.content());
    logLocally(QStringLiteral("UnprocessableContentException: ") + json::dump(e.content()));
    handler.runOnError();
  }
}

}  // namespace

void showErrorSnackBar(const QWidget* view, const QString& message, bool persistDialogError) {
  const bool in = loggedIn();
  if (!in) hideError();
  showError(view, message, in ? (persistDialogError ? persistentSeconds : loggedInSeconds) : loggedOutSeconds);
}

QCoro::Task<> externalValidation(ScreenContext context, QPointer<QWidget> view, FormKey formKey,
                                 std::function<QCoro::Task<>()> save, ExternalValidationOptions options) {
  const QPointer<LoadingOverlay> loading = context.loading;
  const QPointer<AppRouter> router = context.router;
  const auto closeLoading = [&loading] {
    if (loading) loading->hide();
  };
  if (loading) loading->show(strings::loading);
  std::exception_ptr failure;
  try {
    // The task is a local and save a by-value parameter, so both stay in this coroutine's frame
    // until the save ends. A save lambda that is itself a coroutine needs this, as its captures
    // live in the function object.
    QCoro::Task<> saving = save();
    co_await saving;
  } catch (...) {
    // A provider's error arrives wrapped by the state container: the innermost one counts.
    failure = state::unwrapProviderError(std::current_exception());
  }
  // Null when the save succeeded. Otherwise the toasts and onError run while the overlay is still
  // up.
  if (failure) {
    try {
      handle(failure, FailureHandler(view, formKey, options), router);
    } catch (...) {
      // Reached when handle raises an unknown error again and also when onError throws; the
      // overlay must be hidden here because the call at the end is then skipped.
      closeLoading();
      throw;
    }
  }
  closeLoading();
}

}  // namespace vx::views
