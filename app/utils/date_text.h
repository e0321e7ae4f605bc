#pragma once

// The one place where date-time values become text: the ISO form that timestamps and log rows
// write, and the patterns of the dates shown to people. The calendar fields come from the date
// library. Zones are applied before: Timestamp::toLocal() follows TZ, so the writers here take
// a UTC or a wall-clock time point as it is and never look a zone up.

#include <QString>
#include <chrono>
#include <cstddef>
#include <date/date.h>
#include <string_view>

namespace vx::date_text {

// The calendar fields of one time point.
struct Fields {
  date::year_month_day ymd;
  date::weekday weekday;
  date::hh_mm_ss<std::chrono::microseconds> time;
};

Fields fieldsOf(date::sys_time<std::chrono::microseconds> t);
Fields fieldsOf(date::local_time<std::chrono::microseconds> t);

// The longest text writeIso gives, designator included.
inline constexpr std::size_t isoMaxLength = 32;

// "2024-03-05T14:07:09.120" with `separator` between date and time: milliseconds always, three
// more digits when the microseconds are not zero; the year with four digits, or with its sign and
// six digits outside 0 to 9999; "Z" after it when `utc`. Writes at most isoMaxLength characters
// into `out` (no terminating zero) and returns how many.
std::size_t writeIso(char* out, const Fields& f, char separator, bool utc);

// `pattern` (UTF-8) with the fields put in; every other character is copied:
//   %Y      the year as a plain number ("2024", "999")
//   %y      the year's number without its first two characters ("24" for 2024, "9" for 999)
//   %m %d %H %M %S %I  month, day, hours (0 to 23), minutes, seconds and hours on the 12-hour
//           clock (12 for midnight and noon), with two digits; %-m, %-d, ... without padding
//   %p      "AM" or "PM"
//   %A %B   the weekday's and the month's US English names
QString format(const Fields& f, std::string_view pattern);

}  // namespace vx::date_text
