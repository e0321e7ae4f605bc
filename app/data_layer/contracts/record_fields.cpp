#include "data_layer/contracts/record_fields.h"

namespace vx::data::detail {

void kindMismatch(std::string_view key, const char* expected, const Json& got) {
  throw JsonTypeError("type error: '" + std::string(key) + "' expected " + expected + ", got " + json::kindName(got));
}

void missingValue(std::string_view key, bool present) {
  throw JsonTypeError("type error: '" + std::string(key) + "' expected a value, got " + (present ? "null" : "no key"));
}

}  // namespace vx::data::detail
