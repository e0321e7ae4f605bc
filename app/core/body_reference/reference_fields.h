#pragma once

// The reference records read their JSON through one field list each, like the cloud records
// (data/record_fields.h), with one more field type: bytes, which JSON carries as a list of whole
// numbers through Uint8ListConverter. A database row is read by the same reader after rowToJson.

#include <QByteArray>
#include <QVariantMap>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data_layer/contracts/record_fields.h"
#include "utils/formatters/number_helpers.h"
#include "utils/json.h"

namespace vx::body_reference {

// A row of the reference databases as a JSON object: text, numbers and null as they are, a blob
// as the list of its bytes.
Json rowToJson(const QVariantMap& row);

namespace detail {

std::optional<QByteArray> decodeBytes(const Json* value, std::string_view key);

template <class T>
void readField(T& out, const Json* value, std::string_view key, data::WhenAbsent absent) {
  if constexpr (std::is_same_v<T, std::optional<QByteArray>>) {
    out = decodeBytes(value, key);
  } else {
    data::detail::decodeField(out, value, key, absent);
  }
}

template <class T>
Json writeField(const T& value) {
  if constexpr (std::is_same_v<T, std::optional<QByteArray>>) {
    const auto list = Uint8ListConverter::toJson(value);
    return list ? Json(*list) : Json(nullptr);
  } else {
    return data::detail::encodeField(value);
  }
}

}  // namespace detail

template <class R>
R readFields(const Json& json) {
  if (!json.is_object()) data::detail::kindMismatch("record", "Map", json);
  const auto& object = json.get_ref<const Json::object_t&>();
  R record;
  std::size_t hint = 0;
  std::apply(
      [&](const auto&... f) {
        (detail::readField(record.*(f.member), data::detail::findMember(object, f.key, hint), f.key, f.absent), ...);
      },
      R::fields());
  return record;
}

template <class R>
Json writeFields(const R& record) {
  Json out = Json::object();
  auto& object = out.get_ref<Json::object_t&>();
  std::apply(
      [&](const auto&... f) { (object.emplace_back(std::string(f.key), detail::writeField(record.*(f.member))), ...); },
      R::fields());
  return out;
}

}  // namespace vx::body_reference
