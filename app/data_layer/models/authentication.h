#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "utils/connectivity/ping_result.h"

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
  QCoro::Task<AuthResponse> authenticate(QString username, QString password);
  // GET api/landlord/ping: 8 s, one attempt, a failure not reported to the connectivity watch.
  // Never throws.
  QCoro::Task<PingResult> ping();
  // POST user/logout unless skipped; then removes the user's token, or with `accountLogout` every
  // key that binds this machine to the clinic and the user. The keys go also when the request
  // fails; its error is passed on afterwards.
  QCoro::Task<bool> logout(bool skipServerLogout, bool accountLogout);
  // PATCH accept-eula {"version": "1.1"}.
  QCoro::Task<> acceptEula();
  QCoro::Task<bool> simpleChangePassword(QString password, QString passwordConfirmation);
  QCoro::Task<bool> confirmedChangePassword(QString username, QString password, QString passwordConfirmation,
                                            QString currentPassword);
  // The reply's "message".
  QCoro::Task<QString> forgotPassword(QString username);
  // The reply's "users".
  QCoro::Task<QStringList> userList();

  // FetchDataException "Could not reach the server. ..." unless the reply is an object holding
  // `key` with a value other than null.
  static void _ensureResponseHas(const Json& reply, std::string_view key);
};

}  // namespace vx
