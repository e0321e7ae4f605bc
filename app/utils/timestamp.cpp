/*
 * Turns ISO date-times into a count of microseconds plus a UTC flag, and back into text. parse and
 * tryParse share parseInto and differ only in how they report failure. The count is measured from
 * 1970, in UTC or on the local wall clock as the flag says. The zone is consulted only when toUtc
 * or toLocal must cross from one kind to the other; the text writers never shift the time.
 */
#include "utils/timestamp.h"

#include <charconv>
#include <cstdlib>

#include "utils/date_text.h"
#include "utils/json.h"

namespace vx {
namespace {

using std::chrono::microseconds;

// Reads the text from left to right. peek gives '\0' at the end, so callers can compare without a
// bounds check, and number leaves both position and output untouched when it fails.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool done() const { return i >= s.size(); }
  char peek() const { return done() ? '\0' : s[i]; }
  bool digit() const { return !done() && s[i] >= '0' && s[i] <= '9'; }
  // Exactly n digits.
  bool number(size_t n, int& out) {
    if (i + n > s.size()) return false;
    int v = 0;
    for (size_t k = 0; k < n; ++k) {
      const char c = s[i + k];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    i += n;
    out = v;
    return true;
  }
};

[[noreturn]] void formatError(std::string_view text) {
  throw JsonFormatError("Invalid date format " + std::string(text));
}

bool parseInto(std::string_view text, microseconds& sinceEpoch, bool& isUtc) {
  Cursor c{text};
  int year = 0, month = 0, day = 0;
  bool negativeYear = false;
  if (c.peek() == '+' || c.peek() == '-') {
    negativeYear = c.peek() == '-';
    ++c.i;
    // A signed year takes exactly six digits, an unsigned one exactly four: +002024-03-05 and
    // 2024-03-05 are the same day.
    if (!c.number(6, year)) return false;
  } else if (!c.number(4, year)) {
    return false;
  }
  if (negativeYear) year = -year;
  if (c.peek() != '-') return false;
  ++c.i;
  if (!c.number(2, month)) return false;
  if (c.peek() != '-') return false;
  ++c.i;
  if (!c.number(2, day)) return false;
  const date::year_month_day ymd{date::year(year), date::month(unsigned(month)), date::day(unsigned(day))};
  // Refuses days the calendar lacks, such as 2023-02-29.
  if (!ymd.ok()) return false;

  int hour = 0, minute = 0, second = 0;
  microseconds fraction{0};
  isUtc = false;
  // A date alone skips this block and stands for local midnight.
  if (!c.done()) {
    if (c.peek() != 'T' && c.peek() != 't' && c.peek() != ' ') return false;
    ++c.i;
    if (!c.number(2, hour)) return false;
    if (c.peek() == ':') {
      ++c.i;
      if (!c.number(2, minute)) return false;
      if (c.peek() == ':') {
        ++c.i;
        if (!c.number(2, second)) return false;
        if (c.peek() == '.' || c.peek() == ',') {
          ++c.i;
          if (!c.digit()) return false;
          long long micros = 0;
          int digits = 0;
          while (c.digit()) {
            // Digits after the sixth are consumed but dropped, not rounded: .1234567 gives 123456.
            if (digits < 6) micros = micros * 10 + (c.peek() - '0');
            ++digits;
            ++c.i;
          }
          // Short fractions are scaled up to microseconds: .12 is read as 12 and becomes 120000.
          for (int k = digits; k < 6; ++k) micros *= 10;
          fraction = microseconds(micros);
        }
      }
    }
    if (hour > 24 || minute > 59 || second > 59) return false;
    // Hour 24 is allowed only as the exact end of a day: 2024-03-05T24:00 becomes midnight on
    // 2024-03-06.
    if (hour == 24 && (minute != 0 || second != 0 || fraction.count() != 0)) return false;
    if (!c.done()) {
      int offsetMinutes = 0;
      if (c.peek() == 'Z' || c.peek() == 'z') {
        ++c.i;
      } else if (c.peek() == '+' || c.peek() == '-') {
        const int sign = c.peek() == '-' ? -1 : 1;
        ++c.i;
        int oh = 0, om = 0;
        if (!c.number(2, oh)) return false;
        if (c.peek() == ':') ++c.i;
        if (!c.done() && !c.number(2, om)) return false;
        if (oh > 23 || om > 59) return false;
        offsetMinutes = sign * (oh * 60 + om);
      } else {
        return false;
      }
      if (!c.done()) return false;
      isUtc = true;
      // UTC is local time minus the offset: 14:00+02:00 has an offset of 120 minutes and gives
      // 12:00. The fraction may turn negative here; it is just one term of the sum below, which
      // carries across day boundaries.
      fraction -= std::chrono::minutes(offsetMinutes);
    }
  }
  const auto days = date::sys_days(ymd).time_since_epoch();
  sinceEpoch = std::chrono::duration_cast<microseconds>(days) + std::chrono::hours(hour) +
               std::chrono::minutes(minute) + std::chrono::seconds(second) + fraction;
  return true;
}

}  // namespace

// TZ is read on each call. An empty value counts as unset, and a leading colon is removed, so
// ":Europe/Berlin" finds Europe/Berlin.
const date::time_zone* localZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string_view name(tz);
    if (name.front() == ':') name.remove_prefix(1);
    try {
      return date::locate_zone(name);
    } catch (const std::exception&) {
      // Not a zone name (a POSIX rule text, for example): fall back to the system's zone.
    }
  }
  return date::current_zone();
}

Timestamp Timestamp::parse(std::string_view text) {
  microseconds since{0};
  bool isUtc = false;
  if (!parseInto(text, since, isUtc)) formatError(text);
  return Timestamp(since, isUtc);
}

std::optional<Timestamp> Timestamp::tryParse(std::string_view text) noexcept {
  microseconds since{0};
  bool isUtc = false;
  if (!parseInto(text, since, isUtc)) return std::nullopt;
  return Timestamp(since, isUtc);
}

// In Berlin, 02:30 on 2024-10-27 happens twice, at 00:30Z and 01:30Z, and gives 00:30Z. The
// skipped 02:30 on 2024-03-31 gives the moment of the change, 01:00Z, so toLocal then returns
// 03:00, not 02:30.
TimePoint Timestamp::toUtc() const {
  if (utc_) return TimePoint(sinceEpoch_);
  // A local time that falls into a gap or overlap of the zone takes the earlier mapping.
  return localZone()->to_sys(LocalTimePoint(sinceEpoch_), date::choose::earliest);
}

// Needs no such choice, since an instant has exactly one local time.
LocalTimePoint Timestamp::toLocal() const {
  if (!utc_) return LocalTimePoint(sinceEpoch_);
  return localZone()->to_local(TimePoint(sinceEpoch_));
}

std::string Timestamp::toIsoString() const {
  char buf[date_text::isoMaxLength];
  // sys_time serves only to split the count into fields; a local time is not converted.
  const auto fields = date_text::fieldsOf(std::chrono::sys_time<microseconds>(sinceEpoch_));
  return std::string(buf, date_text::writeIso(buf, fields, 'T', utc_));
}

QString Timestamp::toFilterText() const {
  char buf[date_text::isoMaxLength];
  const auto fields = date_text::fieldsOf(std::chrono::sys_time<microseconds>(sinceEpoch_));
  return QString::fromLatin1(buf, qsizetype(date_text::writeIso(buf, fields, ' ', utc_)));
}

}  // namespace vx
