#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/record_fields.h"
#include "utils/timestamp.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// The clinic's entry in the public practitioner directory.
struct PublicDirectoryEntry {
  std::optional<QString> registrationName, businessName, streetAddress1, streetAddress2, city, state, zip, country,
      phone, email, website;
  std::optional<Timestamp> expirationDate;  // set by the service
  std::optional<bool> enabled;  // the entry is published

  static auto fields() {
    using data::field;
    using E = PublicDirectoryEntry;
    return std::make_tuple(field<E>("registration_name", &E::registrationName),
                           field<E>("business_name", &E::businessName),
                           field<E>("street_address_1", &E::streetAddress1),
                           field<E>("street_address_2", &E::streetAddress2), field<E>("city", &E::city),
                           field<E>("state", &E::state), field<E>("zip", &E::zip), field<E>("country", &E::country),
                           field<E>("phone", &E::phone), field<E>("email", &E::email), field<E>("website", &E::website),
                           field<E>("expiration_date", &E::expirationDate), field<E>("enabled", &E::enabled));
  }
  static PublicDirectoryEntry fromJson(const Json& json) { return data::readFields<PublicDirectoryEntry>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const PublicDirectoryEntry&) const = default;

  // The value of the settings form's field `key` ("street_address" is the first street line);
  // none for a key the form does not have.
  std::optional<QString> getFieldValue(const QString& key) const;
  // Street lines, city and "state zip", present ones joined by ", "; the country is left out.
  QString formattedAddress() const;
};

// The clinic's public directory entry on the cloud service.
class PublicDirectory : public data::ApiModel {
public:
  // GET public-directory-entry: the reply's "data" when its "success" is true, else none.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<PublicDirectoryEntry>> getPublicDirectoryEntry() {
    data::requireCloudAccess<Access>();
    return getPublicDirectoryEntryRequest();
  }
  // PATCH public-directory-entry with the whole entry: the stored entry when "success" is true;
  // otherwise a critical log entry with the reply's "message", and none.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<PublicDirectoryEntry>> upsertPublicDirectoryEntry(PublicDirectoryEntry entry) {
    data::requireCloudAccess<Access>();
    return upsertPublicDirectoryEntryRequest(std::move(entry));
  }

private:
  QCoro::Task<std::optional<PublicDirectoryEntry>> getPublicDirectoryEntryRequest();
  QCoro::Task<std::optional<PublicDirectoryEntry>> upsertPublicDirectoryEntryRequest(PublicDirectoryEntry entry);
};

}  // namespace vx
