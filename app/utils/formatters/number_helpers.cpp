/*
 * Holds small independent conversions between numbers, text and bytes, and the rule that bounds a
 * number while it is being typed.
 */
#include "utils/formatters/number_helpers.h"

#include <cstdio>
#include <cstdlib>

namespace vx {

double textToDouble(QStringView text, bool* ok) {
  const qsizetype n = text.size();
  // Nine digits give at most 999999999, which fits a 32-bit int; ten could overflow. Empty text,
  // signs and decimal points go to Qt's parser below.
  if (n > 0 && n <= 9) {
    int value = 0;
    bool digits = true;
    for (QChar c : text) {
      const char16_t u = c.unicode();
      if (u < u'0' || u > u'9') {
        digits = false;
        break;
      }
      value = value * 10 + (u - u'0');
    }
    if (digits) {
      if (ok) *ok = true;
      return value;
    }
  }
  return text.toDouble(ok);
}

double toPrecision(double value, int decimals) {
  char buffer[64];
  // The text must fit in 63 characters. Writing and reading both follow the C locale, so they
  // agree on the decimal mark.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::strtod(buffer, nullptr);
}

std::optional<std::vector<int>> Uint8ListConverter::toJson(const std::optional<QByteArray>& bytes) {
  if (!bytes) return std::nullopt;
  std::vector<int> out;
  out.reserve(static_cast<size_t>(bytes->size()));
  // Plain char may be signed; without the cast, byte 0xFF could come out as -1 instead of 255.
  for (char c : *bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::optional<QByteArray> Uint8ListConverter::fromJson(const std::optional<std::vector<long long>>& list) {
  if (!list) return std::nullopt;
  QByteArray out;
  out.reserve(static_cast<qsizetype>(list->size()));
  // The mask also maps negative numbers into the byte range: -1 becomes 255.
  for (long long v : *list) out.append(static_cast<char>(static_cast<unsigned char>(v & 0xFF)));
  return out;
}

NumericalRangeFormatter::EditingValue NumericalRangeFormatter::formatEditUpdate(const EditingValue& oldValue,
                                                                                const EditingValue& newValue) const {
  // Empty text passes, so the field can be cleared while typing.
  if (newValue.text.isEmpty()) return newValue;
  bool ok = false;
  const qlonglong value = newValue.text.toLongLong(&ok);
  // Only digit strings reach here (a digits filter and a length limit come first); anything
  // else is left alone.
  if (!ok) return newValue;
  if (static_cast<double>(value) < min_) return EditingValue{QString::number(min_, 'f', 2), -1, -1};
  // Returning the old value undoes the keystroke: with a maximum of 100, going from "10" to "101"
  // leaves "10".
  if (static_cast<double>(value) > max_) return oldValue;
  return newValue;
}

}  // namespace vx
