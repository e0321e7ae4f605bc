#include "data_layer/contracts/record_fields.h"

namespace vx::data::detail {

void kindMismatch(std::string_view key, const char* expected, const Json& got) {
  throw JsonTypeError("type error: '" + std::string(key) + "' expected " + expected + ", got " + json::kindName(got));
}

}  // namespace vx::data::detail
