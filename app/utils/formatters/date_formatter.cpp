/*
 * Turns timestamps into the dates shown on screen, compares them by calendar day and builds range
 * validators whose messages quote the bound. The calendar fields are read through fieldsAsHeld, so
 * a UTC value shows its UTC date unless toHuman has first made it local. The warning sink is one
 * process-wide function shared by all calls.
 */
#include "utils/formatters/date_formatter.h"

#include <QtDebug>

#include "utils/date_text.h"

namespace vx {
namespace {

using namespace std::chrono;

// The wall-clock fields of a value as it holds them: a UTC value's UTC fields, a local value's
// local fields.
LocalTimePoint fieldsAsHeld(const Timestamp& t) {
  // The UTC count is rewrapped as a local time point without a shift: 14:07 UTC stays 14:07.
  return t.isUtc() ? LocalTimePoint(t.toUtc().time_since_epoch()) : t.toLocal();
}

using date_text::Fields;

// "2:07 PM" with a narrow no-break space before the marker, optionally with seconds.
QString usTime(const Fields& f, bool seconds) {
  return date_text::format(f, seconds ? "%-I:%M:%S\u202F%p" : "%-I:%M\u202F%p");
}

// A function-local static is built on first use, so the sink can be set even during static
// initialisation.
std::function<void(const QString&)>& warningSink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

QString ymdPlain(const Timestamp& t) { return date_text::format(date_text::fieldsOf(fieldsAsHeld(t)), "%Y-%-m-%-d"); }

}  // namespace

// An empty function brings back Qt's warning output.
void DateFormatter::setWarningSink(std::function<void(const QString&)> sink) { warningSink() = std::move(sink); }
const std::function<void(const QString&)>& DateFormatter::installedWarningSink() { return warningSink(); }

// The English forms return from the switch, while the two standard forms go on to the code below
// it. When both time options are set, the one without seconds wins; `shortest` ignores both.
QString DateFormatter::toHuman(const Timestamp& value, const DateFormatOptions& o) {
  const Timestamp shown = value.isUtc() && o.toLocal ? value.asLocal() : value;
  const Fields f = date_text::fieldsOf(fieldsAsHeld(shown));

  auto withUsTime = [&](QString text) {
    if (o.includeTime) return text + QLatin1Char(' ') + usTime(f, false);
    if (o.includeTimeWithSeconds) return text + QLatin1Char(' ') + usTime(f, true);
    return text;
  };

  switch (o.format) {
    case DateFormatterType::complete: return withUsTime(date_text::format(f, "%A, %B %-d, %Y"));
    case DateFormatterType::completeWithoutDayname: return withUsTime(date_text::format(f, "%B %-d, %Y"));
    case DateFormatterType::short_: return withUsTime(date_text::format(f, "%-m/%-d/%Y"));
    case DateFormatterType::shortest: return date_text::format(f, "%-m/%-d/%y");
    case DateFormatterType::standard:
    case DateFormatterType::standardWithDiffForHumansTaY: break;
  }

  QString order;
  if (o.standardPreferredFormat) {
    // Upper case lets "dd-mm-yyyy" match too. An order that none of the comparisons knows keeps
    // the year-month-day pattern, without a warning.
    order = o.standardPreferredFormat->toUpper();
  } else {
    const QString warning =
        QStringLiteral(
            "standardPreferredFormat is null, using fallback value: YYYY-MM-DD. Consider sending the "
            "format as a parameter reading it from preferredDateFormatterProvider. Date: ") +
        value.toString();
    if (warningSink()) warningSink()(warning);
    else qWarning("%s", qPrintable(warning));
    order = QStringLiteral("YYYY-MM-DD");
  }
  const char* pattern = "%Y-%m-%d";
  if (order == QLatin1String("YYYY-DD-MM")) pattern = "%Y-%d-%m";
  else if (order == QLatin1String("MM-DD-YYYY")) pattern = "%m-%d-%Y";
  else if (order == QLatin1String("DD-MM-YYYY")) pattern = "%d-%m-%Y";
  QString text = date_text::format(f, pattern);

  if (o.format == DateFormatterType::standardWithDiffForHumansTaY) {
    const Timestamp today = Timestamp::nowUtc().asLocal();
    // Yesterday is counted in calendar days from today's local date, not as 24 hours back, so a
    // day of 23 or 25 hours cannot skip a date: 1 March 2024 gives 29 February.
    const Timestamp yesterday = Timestamp::local(floor<date::days>(today.toLocal()) - date::days(1));
    if (DateHelper::isSameDate(shown, today)) text = QStringLiteral("Today");
    else if (DateHelper::isSameDate(shown, yesterday)) text = QStringLiteral("Yesterday");
  }
  // The standard forms use the 24-hour clock, as in "Today at 14:07".
  if (o.includeTime) return text + date_text::format(f, " at %H:%M");
  if (o.includeTimeWithSeconds) return text + date_text::format(f, " at %H:%M:%S");
  return text;
}

bool DateHelper::isSameDate(const Timestamp& a, const Timestamp& b) {
  return floor<date::days>(fieldsAsHeld(a)) == floor<date::days>(fieldsAsHeld(b));
}

// The date is taken as held and then read as a local one: 23:30 UTC on 5 March gives the local end
// of 5 March, even where the local date is already the 6th.
Timestamp DateHelper::endOfDay(const Timestamp& value) {
  const auto day = floor<date::days>(fieldsAsHeld(value));
  return Timestamp::local(day + hours(23) + minutes(59) + seconds(59) + milliseconds(999));
}

QString DateHelper::toHuman(const Timestamp& value, DateFormatterType format, bool includeTime,
                            std::optional<QString> standardPreferredFormat, bool toLocal) {
  // The initialiser is positional, so it has to follow the field order of DateFormatOptions; the
  // `false` is the seconds option.
  return DateFormatter::toHuman(
      value, DateFormatOptions{format, includeTime, false, std::move(standardPreferredFormat), toLocal});
}

// The bound is captured by value, so the validator may outlive the argument. Instants are compared
// but the message shows only a date: a value later on the minimum's own day passes.
CustomFormBuilderValidators::Validator CustomFormBuilderValidators::minDate(const Timestamp& minimum) {
  return [minimum](const std::optional<Timestamp>& v) -> std::optional<QString> {
    if (v && v->toUtc() <= minimum.toUtc()) return QStringLiteral("Date must be after ") + ymdPlain(minimum);
    return std::nullopt;
  };
}

// With a maximum of 2030-1-1 at midnight, 23:59 the evening before passes and midnight itself
// fails, both taken in the same zone.
CustomFormBuilderValidators::Validator CustomFormBuilderValidators::maxDate(const Timestamp& maximum) {
  return [maximum](const std::optional<Timestamp>& v) -> std::optional<QString> {
    if (v && v->toUtc() >= maximum.toUtc()) return QStringLiteral("Date must be before ") + ymdPlain(maximum);
    return std::nullopt;
  };
}

}  // namespace vx
