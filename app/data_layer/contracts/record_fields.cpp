#include "data_layer/contracts/record_fields.h"

#include <limits>

namespace vx::data::detail {

void kindMismatch(std::string_view key, const char* expected, const Json& got) {
  throw JsonTypeError("type error: '" + std::string(key) + "' expected " + expected + ", got " + json::kindName(got));
}

void missingValue(std::string_view key, bool present) {
  throw JsonTypeError("type error: '" + std::string(key) + "' expected a value, got " + (present ? "null" : "no key"));
}

int narrowToInt(qint64 value, std::string_view key, const Json& got) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw JsonTypeError("type error: '" + std::string(key) + "' expected int, got " + got.dump() +
                        ", which is out of its range");
  return int(value);
}

namespace {
thread_local int recordNesting = 0;
}

RecordNesting::RecordNesting() {
  if (recordNesting >= maxRecordNesting)
    throw JsonTypeError("type error: records nested deeper than " + std::to_string(maxRecordNesting) + " levels");
  ++recordNesting;
}

RecordNesting::~RecordNesting() { --recordNesting; }

}  // namespace vx::data::detail
