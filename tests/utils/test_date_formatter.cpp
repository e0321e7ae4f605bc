/*
 * Compares the date formatter, the date helpers and the form validators with exact texts. Each
 * test fixes the time zone with a ZoneScope first, because a UTC value is turned into local time
 * before it is written unless the options say otherwise. The test of relative days also installs a
 * ManualClock, so that today is a known date.
 */
#include <gtest/gtest.h>

#include "utils/formatters/date_formatter.h"
#include "utils/manual_clock.h"
#include "support/hook_scope.h"
#include "support/zone_scope.h"

using namespace vx;

namespace {

using vx::test::ZoneScope;

Timestamp ts(const char* text) { return Timestamp::parse(std::string_view(text)); }
// U+202F, the narrow no-break space, stands between the time and AM or PM. It looks like a plain
// space in a failure message but does not compare equal to one.
const QString nnbsp = QString(QChar(0x202F));

// The options are filled by position, so the arguments must stay in the order of the fields of
// DateFormatOptions.
DateFormatOptions opts(DateFormatterType format, bool time = false, bool seconds = false,
                       std::optional<QString> preferred = std::nullopt, bool toLocal = true) {
  return DateFormatOptions{format, time, seconds, std::move(preferred), toLocal};
}

}  // namespace

TEST(DateFormatter, Forms) {
  ZoneScope zone("UTC");
  const Timestamp t = ts("2024-03-05T14:07:09Z");
  struct Case {
    DateFormatOptions options;
    QString expected;
  };
  // When both time flags are set, the standard form follows the first and leaves the seconds out:
  // 14:07. With the seconds flag alone it writes 14:07:09. A pattern it does not know gives year,
  // month, day.
  const Case cases[] = {
      {opts(DateFormatterType::complete), "Tuesday, March 5, 2024"},
      {opts(DateFormatterType::complete, true), "Tuesday, March 5, 2024 2:07" + nnbsp + "PM"},
      {opts(DateFormatterType::completeWithoutDayname, false, true), "March 5, 2024 2:07:09" + nnbsp + "PM"},
      {opts(DateFormatterType::short_), "3/5/2024"},
      {opts(DateFormatterType::shortest, true), "3/5/24"},  // never a time
      {opts(DateFormatterType::standard, false, false, QString("YYYY-MM-DD")), "2024-03-05"},
      {opts(DateFormatterType::standard, false, false, QString("mm-dd-yyyy")), "03-05-2024"},  // upper-cased first
      {opts(DateFormatterType::standard, false, false, QString("DD-MM-YYYY")), "05-03-2024"},
      {opts(DateFormatterType::standard, false, false, QString("YYYY-DD-MM")), "2024-05-03"},
      {opts(DateFormatterType::standard, false, false, QString("whatever")), "2024-03-05"},
      {opts(DateFormatterType::standard, false, true, QString("YYYY-MM-DD")), "2024-03-05 at 14:07:09"},
      {opts(DateFormatterType::standard, true, true, QString("YYYY-MM-DD")), "2024-03-05 at 14:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateFormatter::toHuman(t, c.options), c.expected) << c.expected.toStdString();
  // Hour 0 has to be written as 12 on the twelve-hour clock.
  EXPECT_EQ(DateFormatter::toHuman(ts("2024-03-05T00:30:00Z"), opts(DateFormatterType::short_, true)),
            "3/5/2024 12:30" + nnbsp + "AM");
}

TEST(DateFormatter, UtcShownInLocalTimeUnlessAskedNotTo) {
  ZoneScope zone("America/St_Johns");  // UTC-3:30 in March
  const Timestamp justAfterMidnightUtc = ts("2024-03-06T00:10:00Z");
  // 00:10 UTC less 3:30 is 20:40 on the day before, so the local date is 5 March.
  EXPECT_EQ(DateFormatter::toHuman(justAfterMidnightUtc, opts(DateFormatterType::short_)), "3/5/2024");
  EXPECT_EQ(
      DateFormatter::toHuman(justAfterMidnightUtc, opts(DateFormatterType::short_, false, false, std::nullopt, false)),
      "3/6/2024");
  // A local value is shown as it holds it.
  EXPECT_EQ(DateFormatter::toHuman(ts("2024-03-06T00:10:00"), opts(DateFormatterType::short_)), "3/6/2024");
}

TEST(DateFormatter, TodayAndYesterdayAcrossAMonthEnd) {
  ZoneScope zone("UTC");
  // In the leap year 2024 the day before 1 March is 29 February, so 28 February is already too old
  // for a relative word.
  ManualClock clock(Timestamp::parse(std::string_view("2024-03-01T09:00:00Z")).toUtc());
  ManualClock::Scope scope(clock);
  const DateFormatOptions options =
      opts(DateFormatterType::standardWithDiffForHumansTaY, true, false, QString("YYYY-MM-DD"));
  EXPECT_EQ(DateFormatter::toHuman(ts("2024-03-01T09:30:00Z"), options), "Today at 09:30");
  // Calendar days count, not elapsed hours: this value is only ten hours before the clock's 09:00
  // and is still yesterday.
  EXPECT_EQ(DateFormatter::toHuman(ts("2024-02-29T23:00:00Z"), options), "Yesterday at 23:00");
  EXPECT_EQ(DateFormatter::toHuman(ts("2024-02-28T23:00:00Z"), options), "2024-02-28 at 23:00");
}

TEST(DateFormatter, MissingPreferredFormatWarnsAndFallsBack) {
  ZoneScope zone("UTC");
  // Declared outside the block because the sink captures it by reference and it is read after the
  // sink's scope has ended.
  QStringList warnings;
  {
    test::HookScope sink(
        &DateFormatter::setWarningSink, [&](const QString& w) { warnings << w; },
        DateFormatter::installedWarningSink());
    EXPECT_EQ(DateFormatter::toHuman(ts("2024-03-05T14:07:09Z"), opts(DateFormatterType::standard)), "2024-03-05");
  }
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(
      warnings[0].startsWith("standardPreferredFormat is null, using fallback value: YYYY-MM-DD. Consider "
                             "sending the format as a parameter reading it from "
                             "preferredDateFormatterProvider. Date: 2024-03-05T14:07:09"));
}

TEST(DateHelper, SameDateEndOfDayAndValidators) {
  ZoneScope zone("Asia/Kolkata");
  // In Kolkata (UTC+5:30) the first value would be 05:29 on 6 March. Converting the two to one
  // zone would put them on different days and fail this check.
  EXPECT_TRUE(DateHelper::isSameDate(ts("2024-03-05T23:59:00Z"), ts("2024-03-05T00:00:00")));  // fields as held
  EXPECT_FALSE(DateHelper::isSameDate(ts("2024-03-05T23:59:00Z"), ts("2024-03-06T00:00:00Z")));
  const Timestamp end = DateHelper::endOfDay(ts("2024-03-05T08:00:00"));
  EXPECT_FALSE(end.isUtc());
  // The last moment is counted in milliseconds, .999 and not .999999, and a local value stays
  // local.
  EXPECT_EQ(end.toIsoString(), "2024-03-05T23:59:59.999");

  const auto minimum = CustomFormBuilderValidators::minDate(ts("1894-06-03T00:00:00Z"));
  // The limit itself is refused and one microsecond later passes. The message writes month and day
  // without leading zeros.
  EXPECT_EQ(minimum(ts("1894-06-03T00:00:00Z")), QString("Date must be after 1894-6-3"));
  EXPECT_EQ(minimum(ts("1894-06-03T00:00:00.000001Z")), std::nullopt);
  // A missing value passes, so a field that must be filled needs a separate check.
  EXPECT_EQ(minimum(std::nullopt), std::nullopt);
  const auto maximum = CustomFormBuilderValidators::maxDate(ts("2030-01-01T00:00:00Z"));
  EXPECT_EQ(maximum(ts("2030-01-02T00:00:00Z")), QString("Date must be before 2030-1-1"));
  EXPECT_EQ(maximum(ts("2029-12-31T00:00:00Z")), std::nullopt);
}
