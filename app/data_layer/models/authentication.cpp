/*
 * Sends the account requests: sign-in, reachability check, sign-out, licence acceptance, password
 * changes and the user list. Replies whose content is returned are checked before they are
 * unpacked; for the others it is enough that the awaited call did not throw. The stored bearer
 * token ties the calls together: authenticateRequest writes it and logoutRequest removes it.
 */
#include "data_layer/models/authentication.h"

#include <exception>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "data_layer/models/clinic_credentials.h"
#include "utils/app_preference.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

// Callers dereference an optional right after this check, so a null value has to fail just like an
// absent key or a reply that is not an object.
void Authentication::_ensureResponseHas(const Json& reply, std::string_view key) {
  if (reply.is_object()) {
    auto it = reply.find(key);
    if (it != reply.end() && !it->is_null()) return;
  }
  throw data::FetchDataException(
      QStringLiteral("Could not reach the server. Please check your internet connection and try again."));
}

QCoro::Task<AuthResponse> Authentication::authenticateRequest(QString username, QString password) {
  Json body = Json::object();
  body["username"] = username.toStdString();
  body["password"] = password.toStdString();
  const Json reply = co_await post(QStringLiteral("auth"), std::move(body));
  _ensureResponseHas(reply, "token");
  AuthResponse response;
  response.token = *json::optString(reply, "token");
  const std::optional<bool> change = json::optBool(reply, "change_password");
  // A missing flag is an error, not false, so a required password change cannot be passed over
  // silently.
  if (!change) throw JsonTypeError("type error: 'change_password' expected bool, got null");
  response.changePassword = *change;
  // Stored only after the whole reply has been read: a malformed reply throws earlier and leaves
  // the previously stored token in place.
  AppPreference::writeProtected(prefs::userBearerToken, response.token);
  co_return response;
}

QCoro::Task<PingResult> Authentication::pingRequest() {
  // One attempt of eight seconds without a retry, so the check ends soon when nothing answers.
  data::HttpApiGetOptions options;
  options.timeout = std::chrono::seconds(8);
  options.retry = false;
  options.reportOffline = false;
  try {
    const Json reply = co_await get(QStringLiteral("api/landlord/ping"), QString(), options);
    const auto message = reply.is_object() ? reply.find("message") : reply.end();
    // The object test comes first because `message` is the end iterator for any other reply and
    // must not be dereferenced.
    const bool pong = reply.is_object() && message != reply.end() && *message == "pong!";
    co_return pong ? PingResult::ok : PingResult::serverError;
  } catch (const data::ConnectionFailedException&) {
    co_return PingResult::unreachable;
  } catch (const data::InternalServerException&) {
    // This handler must stay ahead of the next one: InternalServerException derives from
    // UnprocessableContentException, and a 500 would otherwise be reported as ok.
    co_return PingResult::serverError;
  } catch (const data::UnprocessableContentException&) {
    // A refusal such as 401, 403 or 422 still proves that the service answered, which is all a
    // ping asks. The same holds for the 400 below.
    co_return PingResult::ok;
  } catch (const data::BadRequestException&) {
    co_return PingResult::ok;
  } catch (...) {
    co_return PingResult::serverError;
  }
}

QCoro::Task<bool> Authentication::logoutRequest(bool skipServerLogout, bool accountLogout) {
  // Holds an error of the server call until the local data is removed, so the user is signed out
  // on this machine even when the service cannot be reached.
  std::exception_ptr failure;
  if (!skipServerLogout) {
    try {
      const Json reply = co_await post(QStringLiteral("user/logout"), std::nullopt);
      Q_UNUSED(reply);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (accountLogout) {
    ClinicCredentials::forgetStored();
    AppPreference::remove(prefs::userBearerToken);
    AppPreference::remove(prefs::username);
    AppPreference::remove(prefs::eamEnabled);
  } else {
    // An ordinary sign-out drops just the token; the stored credentials, user name and the third
    // preference survive for the next sign-in.
    AppPreference::remove(prefs::userBearerToken);
  }
  // The caller may get an exception although the local sign-out is already complete.
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

QCoro::Task<> Authentication::acceptEulaRequest() {
  Json body = Json::object();
  body["version"] = "1.1";
  const Json reply = co_await patch(QStringLiteral("accept-eula"), std::move(body));
  Q_UNUSED(reply);
}

QCoro::Task<bool> Authentication::simpleChangePasswordRequest(QString password, QString passwordConfirmation) {
  Json body = Json::object();
  body["password"] = password.toStdString();
  body["password_confirmation"] = passwordConfirmation.toStdString();
  // No current password is sent in this variant, so the service is told not to compare one;
  // confirmedChangePasswordRequest sends both the password and true.
  body["validate_previous"] = false;
  const Json reply = co_await post(QStringLiteral("user/change-password"), std::move(body));
  Q_UNUSED(reply);
  co_return true;
}

QCoro::Task<bool> Authentication::confirmedChangePasswordRequest(QString username, QString password,
                                                                 QString passwordConfirmation,
                                                                 QString currentPassword) {
  Json body = Json::object();
  body["username"] = username.toStdString();
  body["password"] = password.toStdString();
  body["password_confirmation"] = passwordConfirmation.toStdString();
  body["current_password"] = currentPassword.toStdString();
  body["validate_previous"] = true;
  const Json reply = co_await post(QStringLiteral("user/change-password"), std::move(body));
  Q_UNUSED(reply);
  co_return true;
}

QCoro::Task<QString> Authentication::forgotPasswordRequest(QString username) {
  Json body = Json::object();
  body["username"] = username.toStdString();
  const Json reply = co_await post(QStringLiteral("forgot-password"), std::move(body));
  _ensureResponseHas(reply, "message");
  co_return *json::optString(reply, "message");
}

QCoro::Task<QStringList> Authentication::userListRequest() {
  const Json reply = co_await get(QStringLiteral("users"), QString());
  _ensureResponseHas(reply, "users");
  // The dereference relies on the check above; an empty list is a valid answer, a null one is not.
  co_return *json::optStringList(reply, "users");
}

}  // namespace vx
