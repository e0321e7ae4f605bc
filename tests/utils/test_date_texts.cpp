// Every date-time text the application writes, in UTC and in local zones, across the edges of
// the calendar (leap days, before 1970, after 2038, years outside four digits).

#include <gtest/gtest.h>

#include "utils/formatters/date_formatter.h"
#include "utils/timestamp.h"
#include "support/zone_scope.h"

using namespace vx;
using namespace std::chrono;

namespace {

using vx::test::ZoneScope;
using namespace date::literals;

// Midnight UTC of the day, plus a time of day.
TimePoint utcAt(date::year_month_day day, microseconds timeOfDay = {}) {
  // sys_days counts days since 1970 in UTC, and days before that are negative. The time of day is
  // added to midnight, so the sum keeps its microseconds.
  return TimePoint(date::sys_days(day)) + timeOfDay;
}
// The same for a wall-clock reading without a zone. local_days has its own time point type, so the
// compiler refuses to mix it with a UTC value by accident.
LocalTimePoint localAt(date::year_month_day day, microseconds timeOfDay = {}) {
  return LocalTimePoint(date::local_days(day)) + timeOfDay;
}
// The last argument is in microseconds, not milliseconds: 120000 is .120 and 1 is .000001.
constexpr microseconds hms(int h, int m, int s, int us = 0) {
  return hours(h) + minutes(m) + seconds(s) + microseconds(us);
}

}  // namespace

TEST(DateTexts, IsoTextsOfUtcAndLocalValues) {
  // Each row is one date and time with two expected texts, which differ only in the Z at the end
  // of the UTC one.
  struct Case {
    date::year_month_day day;
    microseconds time;
    const char* utc;
    const char* local;
  };
  // The fraction has three digits when the microseconds are whole milliseconds and six otherwise:
  // 120000 gives .120, 4005 gives .004005, and zero still gives .000. Years 0 to 9999 take four
  // digits; outside that range a sign and six digits are written, as in +010000 and -000001.
  const Case cases[] = {
      {2024_y / date::February / 29, hms(23, 59, 59, 999999), "2024-02-29T23:59:59.999999Z",
       "2024-02-29T23:59:59.999999"},
      {2024_y / date::February / 29, {}, "2024-02-29T00:00:00.000Z", "2024-02-29T00:00:00.000"},
      {2024_y / date::March / 5, hms(14, 7, 9, 120000), "2024-03-05T14:07:09.120Z", "2024-03-05T14:07:09.120"},
      {2024_y / date::March / 5, hms(14, 7, 9, 1000), "2024-03-05T14:07:09.001Z", "2024-03-05T14:07:09.001"},
      {2024_y / date::March / 5, hms(14, 7, 9, 1), "2024-03-05T14:07:09.000001Z", "2024-03-05T14:07:09.000001"},
      {1969_y / date::December / 31, hms(23, 59, 59, 1), "1969-12-31T23:59:59.000001Z", "1969-12-31T23:59:59.000001"},
      {1900_y / date::February / 28, hms(12, 34, 56, 789000), "1900-02-28T12:34:56.789Z", "1900-02-28T12:34:56.789"},
      {2040_y / date::February / 29, hms(1, 2, 3, 4005), "2040-02-29T01:02:03.004005Z", "2040-02-29T01:02:03.004005"},
      {date::year(0) / date::January / 1, {}, "0000-01-01T00:00:00.000Z", "0000-01-01T00:00:00.000"},
      {9999_y / date::December / 31, hms(23, 59, 59, 999000), "9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999"},
      {date::year(10000) / date::January / 1, hms(0, 0, 0, 500), "+010000-01-01T00:00:00.000500Z",
       "+010000-01-01T00:00:00.000500"},
      {date::year(-1) / date::December / 31, {}, "-000001-12-31T00:00:00.000Z", "-000001-12-31T00:00:00.000"},
  };
  // There is no ZoneScope here because neither value is converted, so the zone of the machine must
  // not affect the texts.
  for (const auto& c : cases) {
    // Times before 1970 are negative counts and must be rounded down to the day. The 1969 row is
    // -999999 microseconds; cutting toward zero would move it to 1 January 1970.
    EXPECT_EQ(Timestamp::utc(utcAt(c.day, c.time)).toIsoString(), c.utc);
    EXPECT_EQ(Timestamp::local(localAt(c.day, c.time)).toIsoString(), c.local);
  }
}

TEST(DateTexts, IsoTextsAfterAZoneConversion) {
  struct Case {
    const char* zone;
    const char* in;
    const char* out;
  };
  // The offsets carry values across day, month and year ends. In Kolkata, at +5:30, 23:59:59 on 31
  // December 1969 becomes 05:29:59 on 1 January 1970, and 20:00 on 29 February 2040 becomes 01:30
  // on 1 March. St. John's appears with both its winter and its summer offset.
  const Case cases[] = {
      {"UTC", "2024-02-29T23:59:59.5Z", "2024-02-29T23:59:59.500"},
      {"Asia/Kolkata", "2024-03-06T00:10:00Z", "2024-03-06T05:40:00.000"},
      {"Asia/Kolkata", "1969-12-31T23:59:59.000001Z", "1970-01-01T05:29:59.000001"},
      {"Asia/Kolkata", "2040-02-29T20:00:00.25Z", "2040-03-01T01:30:00.250"},
      {"Asia/Kolkata", "2040-03-01T01:30:00.250", "2040-02-29T20:00:00.250Z"},  // local to UTC
      {"America/St_Johns", "2024-03-06T00:10:00Z", "2024-03-05T20:40:00.000"},  // -3:30
      {"America/St_Johns", "2024-07-01T12:00:00.000042Z", "2024-07-01T09:30:00.000042"},  // -2:30
      {"America/St_Johns", "2024-07-01T09:30:00", "2024-07-01T12:00:00.000Z"},
  };
  for (const auto& c : cases) {
    // Made anew for each row, and before the conversion, since the rows change zone and the
    // conversion reads the zone in force.
    ZoneScope zone(c.zone);
    const Timestamp in = Timestamp::parse(std::string_view(c.in));
    // The input picks the direction: a text ending in Z is turned into local time, one without it
    // into UTC.
    EXPECT_EQ((in.isUtc() ? in.asLocal() : in.asUtc()).toIsoString(), c.out) << c.zone << " " << c.in;
  }
}

TEST(DateTexts, HumanTextsInUtcAndLocalZones) {
  const QString nnbsp = QString(QChar(0x202F));
  using F = DateFormatterType;
  struct Case {
    const char* zone;
    const char* value;
    DateFormatOptions options;
    QString expected;
  };
  // Fills the options by position, so the parameter order must match the fields. toLocal comes
  // last because just one row turns it off.
  auto o = [](F format, bool time = false, bool seconds = false, std::optional<QString> preferred = std::nullopt,
              bool toLocal = true) {
    return DateFormatOptions{format, time, seconds, std::move(preferred), toLocal};
  };
  // The shortest form cuts the first two characters from the unpadded year: 1969 gives 69, 999
  // gives 9 and 5 gives nothing, hence "1/2/". Fractions of a second are dropped, not rounded, so
  // 12:05:09.999999 stays 12:05:09. In the last two rows 02:00Z on 1 July is 23:30 on 30 June in
  // St. John's, while the same text without the Z is already local and stays on 1 July.
  const Case cases[] = {
      {"UTC", "1969-07-20T20:17:40Z", o(F::complete), "Sunday, July 20, 1969"},
      {"UTC", "1969-07-20T20:17:40Z", o(F::complete, true), "Sunday, July 20, 1969 8:17" + nnbsp + "PM"},
      {"UTC", "1969-07-20T20:17:40Z", o(F::short_), "7/20/1969"},
      {"UTC", "1969-07-20T20:17:40Z", o(F::shortest), "7/20/69"},
      {"UTC", "1969-07-20T20:17:40Z", o(F::standard, false, true, QString("MM-DD-YYYY")), "07-20-1969 at 20:17:40"},
      {"UTC", "2040-02-29T12:05:09.999999Z", o(F::completeWithoutDayname, false, true),
       "February 29, 2040 12:05:09" + nnbsp + "PM"},
      {"UTC", "2040-02-29T12:05:09.999999Z", o(F::complete), "Wednesday, February 29, 2040"},
      {"UTC", "2040-02-29T12:05:09.999999Z", o(F::standard, true, false, QString("DD-MM-YYYY")), "29-02-2040 at 12:05"},
      {"UTC", "2024-03-05T00:00:00Z", o(F::short_, true), "3/5/2024 12:00" + nnbsp + "AM"},
      {"UTC", "2024-03-05T11:59:59Z", o(F::short_, false, true), "3/5/2024 11:59:59" + nnbsp + "AM"},
      {"UTC", "2005-01-02T03:04:05Z", o(F::shortest), "1/2/05"},
      {"UTC", "0999-01-02T03:04:05Z", o(F::short_), "1/2/999"},
      {"UTC", "0999-01-02T03:04:05Z", o(F::shortest), "1/2/9"},
      {"UTC", "0999-01-02T03:04:05Z", o(F::standard, false, false, QString("YYYY-MM-DD")), "999-01-02"},
      {"UTC", "0005-01-02T03:04:05Z", o(F::shortest), "1/2/"},
      {"Asia/Kolkata", "2024-02-29T18:45:00Z", o(F::short_, true), "3/1/2024 12:15" + nnbsp + "AM"},
      {"Asia/Kolkata", "2024-02-29T18:45:00Z", o(F::short_, true, false, std::nullopt, false),
       "2/29/2024 6:45" + nnbsp + "PM"},
      {"Asia/Kolkata", "1969-12-31T23:59:59Z", o(F::standard, false, true, QString("YYYY-DD-MM")),
       "1970-01-01 at 05:29:59"},
      {"America/St_Johns", "2024-03-01T02:00:00Z", o(F::complete, true),
       "Thursday, February 29, 2024 10:30" + nnbsp + "PM"},
      {"America/St_Johns", "2024-07-01T02:00:00Z", o(F::completeWithoutDayname), "June 30, 2024"},
      {"America/St_Johns", "2024-07-01T02:00:00", o(F::completeWithoutDayname, true),
       "July 1, 2024 2:00" + nnbsp + "AM"},
  };
  for (const auto& c : cases) {
    // Has to live until toHuman returns, because the conversion to local time happens in there.
    ZoneScope zone(c.zone);
    EXPECT_EQ(DateFormatter::toHuman(Timestamp::parse(std::string_view(c.value)), c.options), c.expected)
        << c.zone << " " << c.value;
  }
}

TEST(DateTexts, ValidatorMessagesWriteTheDateUnpadded) {
  ZoneScope zone("Asia/Kolkata");
  // In Kolkata this limit would fall at 04:30 on 1 March. The message says 29 February, so
  // validators write the date as the value holds it and do not convert it as toHuman does.
  const auto maximum = CustomFormBuilderValidators::maxDate(Timestamp::parse(std::string_view("2040-02-29T23:00:00Z")));
  EXPECT_EQ(maximum(Timestamp::parse(std::string_view("2041-01-01T00:00:00Z"))),
            QString("Date must be before 2040-2-29"));
  // A date without a time is accepted as a limit. Midnight UTC on the 8th is 05:30 in Kolkata, so
  // the tested value lies before the 9th in either zone.
  const auto minimum = CustomFormBuilderValidators::minDate(Timestamp::parse(std::string_view("1969-07-09")));
  EXPECT_EQ(minimum(Timestamp::parse(std::string_view("1969-07-08T00:00:00Z"))),
            QString("Date must be after 1969-7-9"));
}
