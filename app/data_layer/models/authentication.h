#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "utils/connectivity/ping_result.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// The result of a log-in.
struct AuthResponse {
  QString token;
  bool changePassword = false;  // the user must choose a new password before working
  bool operator==(const AuthResponse&) const = default;
};

// The account calls of the cloud service: log-in, reachability, log-out, the end-user agreement,
// passwords and the clinic's user names. A new client for each call.
class Authentication : public data::ApiModel {
public:
  // POST auth. The reply must hold "token" (text) and "change_password" (flag); only then is the
  // token stored, protected, under "preference_user_bearer_token_key".
  template <class Access = data::CloudAccess>
  QCoro::Task<AuthResponse> authenticate(QString username, QString password) {
    data::requireCloudAccess<Access>();
    return authenticateRequest(std::move(username), std::move(password));
  }
  // GET api/landlord/ping: 8 s, one attempt, a failure not reported to the connectivity watch.
  // Never throws.
  template <class Access = data::CloudAccess>
  QCoro::Task<PingResult> ping() {
    data::requireCloudAccess<Access>();
    return pingRequest();
  }
  // POST user/logout unless skipped; then removes the user's token, or with `accountLogout` every
  // key that binds this machine to the clinic and the user. The keys go also when the request
  // fails; its error is passed on afterwards.
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> logout(bool skipServerLogout, bool accountLogout) {
    data::requireCloudAccess<Access>();
    return logoutRequest(skipServerLogout, accountLogout);
  }
  // PATCH accept-eula {"version": "1.1"}.
  template <class Access = data::CloudAccess>
  QCoro::Task<> acceptEula() {
    data::requireCloudAccess<Access>();
    return acceptEulaRequest();
  }
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> simpleChangePassword(QString password, QString passwordConfirmation) {
    data::requireCloudAccess<Access>();
    return simpleChangePasswordRequest(std::move(password), std::move(passwordConfirmation));
  }
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> confirmedChangePassword(QString username, QString password, QString passwordConfirmation,
                                            QString currentPassword) {
    data::requireCloudAccess<Access>();
    return confirmedChangePasswordRequest(std::move(username), std::move(password), std::move(passwordConfirmation),
                                          std::move(currentPassword));
  }
  // The reply's "message".
  template <class Access = data::CloudAccess>
  QCoro::Task<QString> forgotPassword(QString username) {
    data::requireCloudAccess<Access>();
    return forgotPasswordRequest(std::move(username));
  }
  // The reply's "users".
  template <class Access = data::CloudAccess>
  QCoro::Task<QStringList> userList() {
    data::requireCloudAccess<Access>();
    return userListRequest();
  }

  // FetchDataException "Could not reach the server. ..." unless the reply is an object holding
  // `key` with a value other than null.
  static void _ensureResponseHas(const Json& reply, std::string_view key);

private:
  QCoro::Task<AuthResponse> authenticateRequest(QString username, QString password);
  QCoro::Task<PingResult> pingRequest();
  QCoro::Task<bool> logoutRequest(bool skipServerLogout, bool accountLogout);
  QCoro::Task<> acceptEulaRequest();
  QCoro::Task<bool> simpleChangePasswordRequest(QString password, QString passwordConfirmation);
  QCoro::Task<bool> confirmedChangePasswordRequest(QString username, QString password, QString passwordConfirmation,
                                                   QString currentPassword);
  QCoro::Task<QString> forgotPasswordRequest(QString username);
  QCoro::Task<QStringList> userListRequest();
};

}  // namespace vx
