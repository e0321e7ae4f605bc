/*
 * Converts client log entries to and from JSON through one field list, with dates turned into UTC
 * as they are read. For creating a record, the entry is copied, given the machine's tenant slug
 * and stripped of its nulls.
 */
#include "data_layer/models/client_log.h"

#include <stdexcept>
#include <string_view>
#include <tuple>

#include "data_layer/contracts/record_fields.h"
#include "utils/sqlite/machine_preferences.h"
#include "utils/timestamp.h"

namespace vx {

// The record's dates are UTC instants: written as ISO 8601 with "Z"; read from any ISO 8601 text,
// a text without a zone being a local time of this machine.
template <>
struct data::FieldCodec<TimePoint> {
  static TimePoint decode(const Json& v, std::string_view key) {
    if (!v.is_string()) detail::kindMismatch(key, "DateTime text", v);
    const std::string& t = v.get_ref<const std::string&>();
    const auto parsed = Timestamp::tryParse(t);
    if (!parsed) throw JsonFormatError("Invalid date format: " + t);
    return parsed->toUtc();
  }
  static Json encode(const TimePoint& v) { return Json(Timestamp::utc(v).toIsoString()); }
};

using ordered_json = nlohmann::ordered_json;

// The return type is deduced, so this definition must stand before the functions below that use it
// through the field helpers.
auto ClientLog::fields() {
  using data::field;
  using C = ClientLog;
  return std::make_tuple(field<C>("id", &C::id), field<C>("created_at", &C::createdAt),
                         field<C>("updated_at", &C::updatedAt), field<C>("deleted_at", &C::deletedAt),
                         field<C>("last_edited_by", &C::lastEditedBy), field<C>("date", &C::date),
                         field<C>("level", &C::level), field<C>("description", &C::description),
                         field<C>("stack", &C::stack), field<C>("tenant_slug", &C::tenantSlug));
}

ordered_json ClientLog::toJson() const { return data::writeFields(*this); }

ClientLog ClientLog::fromJson(const ordered_json& json) {
  if (!json.is_object()) throw std::invalid_argument("A client log must be an object");
  // Both JSON error types become std::invalid_argument with their message kept, so callers handle
  // bad input through one exception type.
  try {
    return data::readFields<ClientLog>(json);
  } catch (const JsonTypeError& e) {
    throw std::invalid_argument(e.what());
  } catch (const JsonFormatError& e) {
    throw std::invalid_argument(e.what());
  }
}

ordered_json ClientLog::createAttributes() const {
  // Works on a copy, so the entry keeps its own slug. A stored slug replaces one already set; with
  // none stored, the entry's own value is sent.
  ClientLog sent = *this;
  const QString slug = machine_preferences::read(machine_preferences::tenantKey);
  if (!slug.isEmpty()) sent.tenantSlug = slug;
  ordered_json all = sent.toJson(), kept = ordered_json::object();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (!it.value().is_null()) kept[it.key()] = it.value();
  return kept;
}

}  // namespace vx
