/*
 * Bridges database rows and JSON text so that one field reader serves both. rowToJson turns a row
 * into an object with blobs as binary, and the bytes codec accepts that binary or a list of whole
 * numbers.
 */
#include "core/body_reference/reference_fields.h"

#include <QMetaType>

namespace vx::body_reference {

Json rowToJson(const QVariantMap& row) {
  Json out = Json::object();
  for (auto it = row.begin(); it != row.end(); ++it) {
    const QVariant& v = it.value();
    Json value;
    // A null variant can still carry a type, so this test precedes the switch; otherwise a null
    // number would turn into 0.
    if (v.isNull()) {
      value = nullptr;
    } else {
      switch (v.metaType().id()) {
        case QMetaType::QByteArray: {
          // Held as JSON binary: one copy of the blob instead of a list of its bytes.
          const QByteArray bytes = v.toByteArray();
          value = Json::binary(Json::binary_t::container_type(bytes.begin(), bytes.end()));
          break;
        }
        case QMetaType::LongLong:
        case QMetaType::Int: value = v.toLongLong(); break;
        case QMetaType::Double: value = v.toDouble(); break;
        default: value = json::from(v.toString()); break;
      }
    }
    out[json::toStd(it.key())] = std::move(value);
  }
  return out;
}

}  // namespace vx::body_reference

namespace vx::data {

QByteArray FieldCodec<QByteArray>::decode(const Json& value, std::string_view key) {
  if (value.is_binary()) {
    const auto& bytes = value.get_binary();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  }
  if (!value.is_array()) detail::kindMismatch(key, "List<int>", value);
  std::vector<long long> list;
  list.reserve(value.size());
  for (const Json& e : value) {
    // A real such as 1.5 is refused here rather than truncated.
    if (!e.is_number_integer()) detail::kindMismatch(key, "int elements", e);
    list.push_back(e.get<long long>());
  }
  return Uint8ListConverter::fromJson(list).value_or(QByteArray());
}

// Writes the list form, not binary, so bytes written here are read back through the array branch
// of decode.
Json FieldCodec<QByteArray>::encode(const QByteArray& value) { return Json(*Uint8ListConverter::toJson(value)); }

}  // namespace vx::data
