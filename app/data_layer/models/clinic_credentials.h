#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// A clinic's slug and token as typed at sign-in, tried before anything is stored: the requests
// carry these two instead of the stored ones, and no user's token.
class ClinicCredentials : public data::ApiModel {
public:
  ClinicCredentials(QString slug, QString token) : slug_(std::move(slug)), token_(std::move(token)) {}

  // Removes the stored clinic slug and its token from this machine: from then on no request
  // names a clinic until one signs in again.
  static void forgetStored();

  // GET users with these credentials: the clinic's user names (the reply's "users").
  template <class Access = data::CloudAccess>
  QCoro::Task<QStringList> userList() {
    data::requireCloudAccess<Access>();
    return userListRequest();
  }

  data::HttpHeaders buildHeaders() const override;

private:
  QString slug_;
  QString token_;

private:
  QCoro::Task<QStringList> userListRequest();
};

}  // namespace vx
