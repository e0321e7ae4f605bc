/*
 * Turns the texts of three boxes, year, month and day, into edit filters and finally into a date.
 * The month text picks the day rule: dayRuleMonthOf gives its number, and dayFilters puts that
 * month's dayPattern after the digit and length filters. dateOf reads the finished texts.
 */
#include "views/shared/forms/date_parts.h"

#include <QRegularExpression>

namespace vx::views::dateParts {

QList<EditFilter> yearFilters(int currentYear) {
  // The pattern has to accept the stages on the way to a year: 1, 19, 198 and 1987 pass, 21 does
  // not.
  static const QRegularExpression year(QStringLiteral("^(1|2|19|20|(19|20)\\d{1,2})$"));
  return {editFilters::digitsOnly(), editFilters::lengthLimit(yearLength), editFilters::pattern(year),
          editFilters::numericalRange(0, currentYear)};
}

QList<EditFilter> monthFilters() {
  static const QRegularExpression month(QStringLiteral("^([0-9]|(0[1-9]|1[0-2]))$"));
  return {editFilters::digitsOnly(), editFilters::lengthLimit(monthLength), editFilters::pattern(month)};
}

std::optional<QString> dayPattern(int dayRuleMonth) {
  switch (dayRuleMonth) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return QStringLiteral("^([0-9]|(0[1-9]|[1-2][0-9]|3[0-1]))$");
    case 4:
    case 6:
    case 9:
    case 11: return QStringLiteral("^([0-9]|(0[1-9]|[1-2][0-9]|30))$");
    case 2: return QStringLiteral("^([0-9]|(0[1-9]|[1-2][0-9]))$");
    default: return std::nullopt;
  }
}

QList<EditFilter> dayFilters(int dayRuleMonth) {
  QList<EditFilter> filters{editFilters::digitsOnly(), editFilters::lengthLimit(dayLength)};
  if (const std::optional<QString> p = dayPattern(dayRuleMonth))
    filters << editFilters::pattern(QRegularExpression(*p));
  return filters;
}

// January has 31 days, so an empty month box allows the widest day range; the text 0 gives 0, for
// which dayPattern has no rule.
int dayRuleMonthOf(const QString& monthText) {
  if (monthText.isEmpty()) return 1;
  return monthText.toInt();
}

std::optional<QDate> dateOf(const QString& year, const QString& month, const QString& day) {
  if (year.isEmpty() || month.isEmpty() || day.isEmpty()) return std::nullopt;
  bool yearOk = false, monthOk = false, dayOk = false;
  const int y = year.toInt(&yearOk), m = month.toInt(&monthOk), d = day.toInt(&dayOk);
  if (!yearOk || !monthOk || !dayOk) return QDate();
  // QDate refuses what does not exist, where calendar arithmetic would carry it into a neighbour.
  return QDate(y, m, d);
}

}  // namespace vx::views::dateParts
