/*
 * Splits a time point into calendar fields and turns those into text, either as ISO characters
 * written straight into the caller's buffer or through a small interpreter of percent patterns.
 * Both fieldsOf overloads go through split, and the writers see only Fields, so whoever makes the
 * time point decides which clock the text shows.
 */
#include "utils/date_text.h"

#include <array>
#include <string>

namespace vx::date_text {
namespace {

using namespace std::chrono;

const std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
// Starts at Sunday because the weekday's C encoding, used as the index, counts from Sunday as 0.
const std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

// Needs v below 100 and moves p past the two digits.
void put2(char*& p, unsigned v) {
  *p++ = char('0' + v / 10);
  *p++ = char('0' + v % 10);
}

void put3(char*& p, unsigned v) {
  *p++ = char('0' + v / 100);
  put2(p, v % 100);
}

template <class Duration>
Fields split(Duration sinceEpoch) {
  // floor, not a truncating cast, keeps the time of day non-negative before 1970: one microsecond
  // before the epoch is day -1 at 23:59:59.999999.
  const auto day = floor<days>(sinceEpoch);
  const date::sys_days dayPoint{day};
  return Fields{date::year_month_day(dayPoint), date::weekday(dayPoint),
                date::hh_mm_ss<microseconds>(duration_cast<microseconds>(sinceEpoch - day))};
}

void appendNumber(std::string& out, long long v) { out += std::to_string(v); }

void append2(std::string& out, long long v) {
  if (v < 10) out += '0';
  appendNumber(out, v);
}

}  // namespace

Fields fieldsOf(date::sys_time<microseconds> t) { return split(t.time_since_epoch()); }
Fields fieldsOf(date::local_time<microseconds> t) { return split(t.time_since_epoch()); }

// The longest result has 30 characters: a signed six-digit year, six decimals and the "Z". The
// caller's buffer has to hold that, since nothing is checked here.
std::size_t writeIso(char* out, const Fields& f, char separator, bool utc) {
  char* p = out;
  const int y = int(f.ymd.year());
  if (y >= 0 && y <= 9999) {
    put2(p, unsigned(y / 100));
    put2(p, unsigned(y % 100));
  } else {
    // Year 12345 becomes "+012345" and year -5 becomes "-000005".
    const unsigned magnitude = unsigned(y < 0 ? -y : y);
    *p++ = y < 0 ? '-' : '+';
    put3(p, magnitude / 1000);
    put3(p, magnitude % 1000);
  }
  *p++ = '-';
  put2(p, unsigned(f.ymd.month()));
  *p++ = '-';
  put2(p, unsigned(f.ymd.day()));
  *p++ = separator;
  put2(p, unsigned(f.time.hours().count()));
  *p++ = ':';
  put2(p, unsigned(f.time.minutes().count()));
  *p++ = ':';
  put2(p, unsigned(f.time.seconds().count()));
  *p++ = '.';
  const auto micros = unsigned(f.time.subseconds().count());
  put3(p, micros / 1000);
  // 120000 microseconds give "120"; 120045 give "120" and then "045".
  if (micros % 1000) put3(p, micros % 1000);
  if (utc) *p++ = 'Z';
  return std::size_t(p - out);
}

QString format(const Fields& f, std::string_view pattern) {
  const int year = int(f.ymd.year());
  const unsigned month = unsigned(f.ymd.month());
  const long long hour = f.time.hours().count();
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A percent sign that ends the pattern has no letter to go with it and is copied.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    // The dash counts as a flag only when a letter follows, so a pattern ending in "%-" keeps both
    // characters.
    const bool unpadded = pattern[i + 1] == '-' && i + 2 < pattern.size();
    const char spec = pattern[i + (unpadded ? 2 : 1)];
    i += unpadded ? 2 : 1;
    auto number = [&](long long v) { unpadded ? appendNumber(out, v) : append2(out, v); };
    switch (spec) {
      case 'Y': appendNumber(out, year); break;
      case 'y': {
        const std::string digits = std::to_string(year);
        // The size check keeps the start position inside the string; a year of one or two
        // characters adds nothing.
        if (digits.size() > 2) out.append(digits, 2);
        break;
      }
      case 'm': number(month); break;
      case 'd': number(unsigned(f.ymd.day())); break;
      case 'H': number(hour); break;
      case 'M': number(f.time.minutes().count()); break;
      case 'S': number(f.time.seconds().count()); break;
      // Hours 0 and 12 both give 12, and 13 gives 1.
      case 'I': number(hour % 12 == 0 ? 12 : hour % 12); break;
      case 'p': out += hour < 12 ? "AM" : "PM"; break;
      case 'A': out += kWeekdays[f.weekday.c_encoding()]; break;
      case 'B': out += kMonths[month - 1]; break;
      // An unknown letter is put back with its percent sign and dash, so "%%" stays two signs.
      default:
        out += '%';
        if (unpadded) out += '-';
        out += spec;
    }
  }
  return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

}  // namespace vx::date_text
