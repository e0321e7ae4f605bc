/*
 * Decides whether a stored record passes a list query's time comparison or id exclusion.
 * matchesComparisonFilter recognises the filter, recordTime fetches the record's text, and
 * parseServiceTime turns both that text and the filter's limit into UTC microseconds, so times
 * written with different zones or precision compare as plain numbers. Nothing here keeps state
 * between calls.
 */
#include "list_filters.h"

#include <cctype>

namespace vx::standin {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years start in March here, so the leap day falls last and the day-of-year formula needs no
  // leap case. 1970-01-01 becomes year 1969, era 4, year 369 of it, day 306, and 584388 + 135080 -
  // 719468 gives 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads `count` digits at `at` into `out`.
bool digits(const std::string& s, std::size_t at, std::size_t count, int& out) {
  if (at + count > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::string> recordTime(const StoredResource& r, const std::string& name) {
  if (name == "created_at") return r.createdAt;
  if (name == "updated_at") return r.updatedAt;
  if (name == "deleted_at") return r.deletedAt;
  auto it = r.attributes.find(name);
  if (it == r.attributes.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<long long> parseServiceTime(const std::string& s) {
  int year = 0, month = 0, day = 0;
  // The first four digits and the length test come before s[4] and s[7], so a short text is
  // refused without reading past its end.
  if (!digits(s, 0, 4, year) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
      !digits(s, 8, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  long long micros = daysFromCivil(year, unsigned(month), unsigned(day)) * 86400LL * 1000000LL;
  if (s.size() == 10) return micros;
  int hours = 0, minutes = 0, seconds = 0;
  if ((s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, hours) || s.size() < 19 || s[13] != ':' ||
      !digits(s, 14, 2, minutes) || s[16] != ':' || !digits(s, 17, 2, seconds) || hours > 23 || minutes > 59 ||
      seconds > 60)
    return std::nullopt;
  micros += ((hours * 60LL + minutes) * 60LL + seconds) * 1000000LL;
  std::size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    ++at;
    long long fraction = 0;
    int places = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
      // Digits after the sixth are dropped, not rounded, and a shorter fraction is padded with
      // zeros: ".5" gives 500000.
      if (places < 6) fraction = fraction * 10 + (s[at] - '0'), ++places;
      ++at;
    }
    if (places == 0) return std::nullopt;
    while (places < 6) fraction *= 10, ++places;
    micros += fraction;
  }
  if (at == s.size()) return micros;
  if (s[at] == 'Z' && at + 1 == s.size()) return micros;
  if (s[at] != '+' && s[at] != '-') return std::nullopt;
  const int sign = s[at] == '+' ? 1 : -1;
  int offsetHours = 0, offsetMinutes = 0;
  if (!digits(s, at + 1, 2, offsetHours)) return std::nullopt;
  std::size_t rest = at + 3;
  if (rest < s.size() && s[rest] == ':') ++rest;
  if (rest < s.size() && !digits(s, rest, 2, offsetMinutes)) return std::nullopt;
  if (rest < s.size() && rest + 2 != s.size()) return std::nullopt;
  // An offset east of UTC is subtracted: 12:00+02:00 is 10:00 UTC.
  return micros - sign * (offsetHours * 60LL + offsetMinutes) * 60LL * 1000000LL;
}

std::optional<bool> matchesComparisonFilter(const StoredResource& r, const std::string& name,
                                            const std::string& value) {
  if (name == "not-id") return r.id != value;
  const bool atOrBefore = value.rfind("le,", 0) == 0;
  if (!atOrBefore && value.rfind("lt,", 0) != 0) return std::nullopt;
  const std::optional<long long> limit = parseServiceTime(value.substr(3));
  // An unreadable limit means this is no time filter and goes back to the caller; an unreadable
  // record value below is a plain mismatch.
  if (!limit) return std::nullopt;
  const std::optional<std::string> stored = recordTime(r, name);
  const std::optional<long long> time = stored ? parseServiceTime(*stored) : std::nullopt;
  if (!time) return false;
  return atOrBefore ? *time <= *limit : *time < *limit;
}

}  // namespace vx::standin
