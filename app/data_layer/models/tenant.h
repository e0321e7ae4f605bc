#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// The clinic's account on the cloud service (resource "tenants"): its address, e-mail, and how
// far the first-run set-up and the end-user agreement have come.
class Tenant : public data::JsonApiRecord<Tenant> {
public:
  Tenant();

  std::optional<QString> country, phone, city, zip, email, state, address, address2, customerName;
  std::optional<Timestamp> setupCompletedAt;
  std::optional<QString> setupStep;  // e.g. "new_tenant_start", "vx5_upgrade_start"
  std::optional<Timestamp> eulaAcceptedAt;
  std::optional<QString> eulaAcceptedVersion;

  static auto fields() {
    using data::field;
    using T = Tenant;
    return std::tuple_cat(
        data::baseFields<T>(),
        std::make_tuple(field<T>("country", &T::country), field<T>("phone", &T::phone), field<T>("city", &T::city),
                        field<T>("zip", &T::zip), field<T>("email", &T::email), field<T>("state", &T::state),
                        field<T>("address", &T::address), field<T>("address2", &T::address2),
                        field<T>("customer_name", &T::customerName),
                        field<T>("setup_completed_at", &T::setupCompletedAt), field<T>("setup_step", &T::setupStep),
                        field<T>("eula_accepted_at", &T::eulaAcceptedAt),
                        field<T>("eula_accepted_version", &T::eulaAcceptedVersion)));
  }

  bool operator==(const Tenant&) const = default;

  // The clinic stored on this machine: GET api/v1/tenants/<stored slug>. Without a stored slug an
  // empty tenant, and nothing is sent.
  template <class Access = data::CloudAccess>
  QCoro::Task<Tenant> fetch() {
    data::requireCloudAccess<Access>();
    return fetchRequest();
  }

  // JSON:API content types and the clinic's slug and token only: the tenant is read before any
  // user has logged in, and its requests carry neither the application token nor a user's token.
  data::HttpHeaders buildJsonApiHeaders() const override;

  // The application never creates, changes or deletes its tenant.
  QCoro::Task<Json> create() = delete;
  QCoro::Task<Json> update() = delete;
  QCoro::Task<Json> destroy() = delete;

private:
  QCoro::Task<Tenant> fetchRequest();
};

}  // namespace vx
