#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "utils/timestamp.h"

namespace vx {

enum class DateFormatterType {
  complete,
  completeWithoutDayname,
  short_,
  shortest,
  standard,
  standardWithDiffForHumansTaY
};

struct DateFormatOptions {
  DateFormatterType format = DateFormatterType::complete;
  bool includeTime = false;
  bool includeTimeWithSeconds = false;
  // The clinic's date-format setting ("YYYY-MM-DD", "MM-DD-YYYY", ...), for the standard forms.
  std::optional<QString> standardPreferredFormat;
  bool toLocal = true;
};

// The formatter behind every date shown in the application (US English names and patterns).
struct DateFormatter {
  static QString toHuman(const Timestamp& value, const DateFormatOptions& options = {});
  // Where the warning about a missing preferred format goes (the application's logger); by
  // default Qt's warning output.
  static void setWarningSink(std::function<void(const QString&)> sink);
  static const std::function<void(const QString&)>& installedWarningSink();
};

// Date helpers on date-time values.
struct DateHelper {
  // Same year, month and day, each compared as the value holds it (no zone conversion).
  static bool isSameDate(const Timestamp& a, const Timestamp& b);
  // The local date-time of the same year, month and day at 23:59:59.999.
  static Timestamp endOfDay(const Timestamp& value);
  // DateFormatter::toHuman without the seconds option.
  static QString toHuman(const Timestamp& value, DateFormatterType format = DateFormatterType::complete,
                         bool includeTime = false, std::optional<QString> standardPreferredFormat = std::nullopt,
                         bool toLocal = true);
};

// Validators for date fields: the message when invalid, nothing when valid (none is valid).
struct CustomFormBuilderValidators {
  using Validator = std::function<std::optional<QString>(const std::optional<Timestamp>&)>;
  // Invalid when the value is at or before `minimum`: "Date must be after 1894-6-3".
  static Validator minDate(const Timestamp& minimum);
  // Invalid when the value is at or after `maximum`: "Date must be before 2030-1-1".
  static Validator maxDate(const Timestamp& maximum);
};

}  // namespace vx
