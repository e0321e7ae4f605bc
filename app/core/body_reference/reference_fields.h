#pragma once

// The reference records read their JSON through one field list each, like the cloud records
// (data/record_fields.h), with one more field type: bytes, which JSON carries as a list of whole
// numbers through Uint8ListConverter. A database row is read by the same reader after rowToJson.
// A source that reads or writes such a field list includes this header.

#include <QByteArray>
#include <QVariantMap>
#include <optional>

#include "data_layer/contracts/record_fields.h"
#include "utils/formatters/number_helpers.h"
#include "utils/json.h"

namespace vx::body_reference {

// A row of the reference databases as a JSON object: text, numbers and null as they are, a blob
// as JSON binary (which the bytes codec reads like the list of whole numbers a JSON text carries).
Json rowToJson(const QVariantMap& row);

}  // namespace vx::body_reference

namespace vx::data {

// Bytes: JSON text carries them as a list of whole numbers (Uint8ListConverter); a database row's
// blob arrives as JSON binary.
template <>
struct FieldCodec<QByteArray> {
  static QByteArray decode(const Json& value, std::string_view key);
  static Json encode(const QByteArray& value);
};

}  // namespace vx::data
