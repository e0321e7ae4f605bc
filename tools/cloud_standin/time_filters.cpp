/*
 * Answers two query filters by turning times into whole microseconds and comparing integers. The
 * range filter cuts its value at the comma and tests the field's time against both ends. The day
 * filter shifts instants by the query's offset, compares day numbers and inserts a plan when none
 * matches. A value that cannot be read gives an empty optional, which callers must keep apart from
 * false.
 */
#include "time_filters.h"

#include "list_filters.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace vx::standin {

namespace {

constexpr std::int64_t microsPerSecond = 1'000'000;
constexpr std::int64_t microsPerDay = 86'400 * microsPerSecond;

// C++ division truncates toward zero, which would round times before 1970 up. The correction takes
// one off when there is a remainder and the signs differ: floorDiv(-1, 1000000) is 0 - 1 = -1. `b`
// must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string timeText(std::int64_t micros) {
  // Rounding down keeps the fraction within 0 to 999999: -1 microsecond becomes second -1 plus
  // 999999, printed as 1969-12-31T23:59:59.999999Z.
  const std::int64_t seconds = floorDiv(micros, microsPerSecond);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(micros - seconds * microsPerSecond));
  return buf;
}

// "-5:00:00.000000", "5:30:00.000000", "0:00:00.000000", or a zone's "+01:00": the offset in
// microseconds. (A "+" the query did not encode arrives as a blank.)
std::optional<std::int64_t> parseOffset(std::string text) {
  while (!text.empty() && text[0] == ' ') text.erase(0, 1);
  // The sign is held apart from the number because "-0:30:00" would read its hours as plain 0 and
  // lose it.
  bool west = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    west = text[0] == '-';
    text.erase(0, 1);
  }
  int hours = 0, minutes = 0, seconds = 0;
  // Two fields are enough, so "01:00" leaves the seconds at 0. Reading stops after the third
  // number, so a fraction is ignored.
  if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) < 2) return std::nullopt;
  const std::int64_t total = ((hours * 60LL + minutes) * 60 + seconds) * microsPerSecond;
  return west ? -total : total;
}

// Empty parts are kept, so n commas give n + 1 parts and callers can check the count: "a,,b" gives
// three, an empty text gives one.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(',', start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

}  // namespace

std::optional<bool> matchesTimeRange(const StoredResource& r, const std::string& field, const std::string& value) {
  const std::vector<std::string> ends = splitAtCommas(value);
  if (ends.size() != 2) return std::nullopt;
  const auto start = parseServiceTime(ends[0]);
  const auto end = parseServiceTime(ends[1]);
  if (!start || !end) return std::nullopt;
  const auto text = recordTime(r, field);
  const auto time = text ? parseServiceTime(*text) : std::nullopt;
  // A record whose time is absent or unreadable does not match, but the filter still counts as a
  // range, so the answer is false rather than none.
  return time && *start <= *time && *time <= *end;
}

std::optional<std::string> takeSeededCreationTime(Json& attributes) {
  const auto it = attributes.find("created_at");
  if (it == attributes.end() || !it->is_string()) return std::nullopt;
  std::string text = it->get<std::string>();
  attributes.erase(it);
  return text;
}

// Deleted plans are passed over, so a day whose only plan was deleted gets a new one. The insert
// is given the requested instant, not the current time.
std::optional<StoredResource> dayPlan(ResourceStore& store, const std::string& ns, const std::string& pair) {
  const std::vector<std::string> parts = splitAtCommas(pair);
  if (parts.size() != 3 || parts[0].empty()) return std::nullopt;
  const auto instant = parseServiceTime(parts[1]);
  const auto offset = parseOffset(parts[2]);
  if (!instant || !offset) return std::nullopt;
  // The day is counted in the query's local time: 03:00Z at offset -5:00:00 falls on the day
  // before. The same offset is applied to each plan below, so the two day numbers are comparable.
  const std::int64_t localDay = floorDiv(*instant + *offset, microsPerDay);
  for (const StoredResource& plan : store.all(ns, "treatment-plans")) {
    if (plan.deletedAt) continue;
    const auto owner = plan.attributes.find("patient_uuid");
    if (owner == plan.attributes.end() || !owner->is_string() || owner->get<std::string>() != parts[0]) continue;
    const auto created = parseServiceTime(plan.createdAt);
    if (created && floorDiv(*created + *offset, microsPerDay) == localDay) return plan;
  }
  // The service opens the day's plan the first time it is asked for.
  return store.insert(ns, "treatment-plans", {}, Json{{"patient_uuid", parts[0]}, {"locked", false}},
                      timeText(*instant));
}

}  // namespace vx::standin
