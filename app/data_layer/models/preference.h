#pragma once

#include <QString>
#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// One tenant setting (resource "preferences"): a name with a text value and a text default.
class Preference : public data::JsonApiRecord<Preference> {
public:
  Preference();

  std::optional<QString> name;
  std::optional<QString> value;  // always text; numbers and flags as their text
  std::optional<QString> defaultValue;

  // The common fields without "deleted_at".
  static auto fields() {
    using data::field;
    using P = Preference;
    return std::make_tuple(field<P>("id", &data::JsonApiModel::id),
                           field<P>("created_at", &data::JsonApiModel::createdAt),
                           field<P>("updated_at", &data::JsonApiModel::updatedAt),
                           field<P>("last_edited_by", &data::JsonApiModel::lastEditedBy), field<P>("name", &P::name),
                           field<P>("value", &P::value), field<P>("default_value", &P::defaultValue));
  }

  bool operator==(const Preference&) const = default;

  // The same setting with another value; the last editor is not carried over.
  Preference copyWith(std::optional<QString> newValue) const;

  // One page of GET api/v1/preferences?page[size]=<pageSize>. An empty reply (204) gives an empty
  // page; a list reply without page meta is a JsonTypeError.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Preference>> fetchMany(qint64 pageSize) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(pageSize);
  }

private:
  QCoro::Task<data::SearchResult<Preference>> fetchManyRequest(qint64 pageSize);
};

// A tenant's settings as the application reads them: setting name to its record, or none.
using TenantPreferences = std::map<QString, std::optional<Preference>>;

// The text value of the setting `name`: none when the setting is missing, has no record or has no
// value.
std::optional<QString> settingText(const TenantPreferences& preferences, const QString& name);

// What a view shows in place of what it cannot show without the setting `name`:
// "No preference <name> found".
QString missingPreferenceText(const QString& name);

}  // namespace vx
