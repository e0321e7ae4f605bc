#include "utils/formatters/date_formatter.h"

#include <QtDebug>
#include <array>

namespace vx {
namespace {

using namespace std::chrono;

// The wall-clock fields of a value as it holds them: a UTC value's UTC fields, a local value's
// local fields.
LocalTimePoint fieldsAsHeld(const Timestamp& t) {
  return t.isUtc() ? LocalTimePoint(t.toUtc().time_since_epoch()) : t.toLocal();
}

struct Fields {
  date::year_month_day ymd;
  date::weekday weekday;
  hh_mm_ss<microseconds> time;
};

Fields split(LocalTimePoint t) {
  const auto day = floor<date::days>(t);
  return Fields{date::year_month_day(day), date::weekday(day), hh_mm_ss<microseconds>(t - day)};
}

const std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kWeekdays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString two(long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// "2:07 PM" with a narrow no-break space before the marker, optionally with seconds.
QString usTime(const Fields& f, bool seconds) {
  const long long h24 = f.time.hours().count();
  const long long h12 = h24 % 12 == 0 ? 12 : h24 % 12;
  QString out = QString::number(h12) + QLatin1Char(':') + two(f.time.minutes().count());
  if (seconds) out += QLatin1Char(':') + two(f.time.seconds().count());
  out += QChar(0x202F);
  out += h24 < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
  return out;
}

std::function<void(const QString&)>& warningSink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

QString ymdPlain(const Timestamp& t) {
  const Fields f = split(fieldsAsHeld(t));
  return QStringLiteral("%1-%2-%3")
      .arg(int(f.ymd.year()))
      .arg(unsigned(f.ymd.month()))
      .arg(unsigned(f.ymd.day()));
}

}  // namespace

void DateFormatter::setWarningSink(std::function<void(const QString&)> sink) { warningSink() = std::move(sink); }
const std::function<void(const QString&)>& DateFormatter::installedWarningSink() { return warningSink(); }

QString DateFormatter::toHuman(const Timestamp& value, const DateFormatOptions& o) {
  const Timestamp shown = value.isUtc() && o.toLocal ? value.asLocal() : value;
  const Fields f = split(fieldsAsHeld(shown));
  const int year = int(f.ymd.year());
  const unsigned month = unsigned(f.ymd.month());
  const unsigned day = unsigned(f.ymd.day());

  auto withUsTime = [&](QString text) {
    if (o.includeTime) return text + QLatin1Char(' ') + usTime(f, false);
    if (o.includeTimeWithSeconds) return text + QLatin1Char(' ') + usTime(f, true);
    return text;
  };

  switch (o.format) {
    case DateFormatterType::complete:
      return withUsTime(QStringLiteral("%1, %2 %3, %4")
                            .arg(QLatin1String(kWeekdays[f.weekday.c_encoding()]), QLatin1String(kMonths[month - 1]))
                            .arg(day)
                            .arg(year));
    case DateFormatterType::completeWithoutDayname:
      return withUsTime(QStringLiteral("%1 %2, %3").arg(QLatin1String(kMonths[month - 1])).arg(day).arg(year));
    case DateFormatterType::short_:
      return withUsTime(QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year));
    case DateFormatterType::shortest:
      return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(QString::number(year).mid(2));
    case DateFormatterType::standard:
    case DateFormatterType::standardWithDiffForHumansTaY:
      break;
  }

  QString order;
  if (o.standardPreferredFormat) {
    order = o.standardPreferredFormat->toUpper();
  } else {
    const QString warning = QStringLiteral(
                                "standardPreferredFormat is null, using fallback value: YYYY-MM-DD. Consider sending the "
                                "format as a parameter reading it from preferredDateFormatterProvider. Date: ") +
                            value.toString();
    if (warningSink()) warningSink()(warning);
    else qWarning("%s", qPrintable(warning));
    order = QStringLiteral("YYYY-MM-DD");
  }
  const QString y = QString::number(year), m = two(month), d = two(day);
  QString text;
  if (order == QLatin1String("YYYY-DD-MM")) text = y + '-' + d + '-' + m;
  else if (order == QLatin1String("MM-DD-YYYY")) text = m + '-' + d + '-' + y;
  else if (order == QLatin1String("DD-MM-YYYY")) text = d + '-' + m + '-' + y;
  else text = y + '-' + m + '-' + d;

  if (o.format == DateFormatterType::standardWithDiffForHumansTaY) {
    const Timestamp today = Timestamp::nowUtc().asLocal();
    const Timestamp yesterday = Timestamp::local(floor<date::days>(today.toLocal()) - date::days(1));
    if (DateHelper::isSameDate(shown, today)) text = QStringLiteral("Today");
    else if (DateHelper::isSameDate(shown, yesterday)) text = QStringLiteral("Yesterday");
  }
  if (o.includeTime) return text + QStringLiteral(" at ") + two(f.time.hours().count()) + ':' + two(f.time.minutes().count());
  if (o.includeTimeWithSeconds)
    return text + QStringLiteral(" at ") + two(f.time.hours().count()) + ':' + two(f.time.minutes().count()) + ':' +
           two(f.time.seconds().count());
  return text;
}

bool DateHelper::isSameDate(const Timestamp& a, const Timestamp& b) {
  return floor<date::days>(fieldsAsHeld(a)) == floor<date::days>(fieldsAsHeld(b));
}

Timestamp DateHelper::endOfDay(const Timestamp& value) {
  const auto day = floor<date::days>(fieldsAsHeld(value));
  return Timestamp::local(day + hours(23) + minutes(59) + seconds(59) + milliseconds(999));
}

QString DateHelper::toHuman(const Timestamp& value, DateFormatterType format, bool includeTime,
                            std::optional<QString> standardPreferredFormat, bool toLocal) {
  return DateFormatter::toHuman(value, DateFormatOptions{format, includeTime, false, std::move(standardPreferredFormat), toLocal});
}

CustomFormBuilderValidators::Validator CustomFormBuilderValidators::minDate(const Timestamp& minimum) {
  return [minimum](const std::optional<Timestamp>& v) -> std::optional<QString> {
    if (v && v->toUtc() <= minimum.toUtc()) return QStringLiteral("Date must be after ") + ymdPlain(minimum);
    return std::nullopt;
  };
}

CustomFormBuilderValidators::Validator CustomFormBuilderValidators::maxDate(const Timestamp& maximum) {
  return [maximum](const std::optional<Timestamp>& v) -> std::optional<QString> {
    if (v && v->toUtc() >= maximum.toUtc()) return QStringLiteral("Date must be before ") + ymdPlain(maximum);
    return std::nullopt;
  };
}

}  // namespace vx
