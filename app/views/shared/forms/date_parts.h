#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "views/shared/forms/edit_filters.h"

// The rules of the date field's three boxes: which digits each box keeps, and the date they make.
namespace vx::views::dateParts {

inline constexpr int yearLength = 4;
inline constexpr int monthLength = 2;
inline constexpr int dayLength = 2;

// Digits, at most four, a prefix of a year from 1900 on, and not above `currentYear`.
QList<EditFilter> yearFilters(int currentYear);
// Digits, at most two, a month 1 to 12 (one digit may still grow into 10 to 12).
QList<EditFilter> monthFilters();
// Digits, at most two, and a day of the month `dayRuleMonth` (29 days for February in every
// year); a number that is no month adds no day rule.
QList<EditFilter> dayFilters(int dayRuleMonth);
// The day pattern of a month, or none.
std::optional<QString> dayPattern(int dayRuleMonth);

// The month whose day rules a month box's text sets: its number, January when it is empty.
int dayRuleMonthOf(const QString& monthText);

// The date the three box texts make, or nullopt while one of them is empty. A date that cannot
// exist (29 February of a common year, 31 April, day or month 0) gives an invalid QDate instead
// of running into another date.
std::optional<QDate> dateOf(const QString& year, const QString& month, const QString& day);

// A box's text for a number: plain, without leading zeros.
inline QString boxText(int number) { return QString::number(number); }

}  // namespace vx::views::dateParts
