#pragma once

#include <QString>

namespace vx {

// Text case helpers shared by screens and the record cache.
struct StringFormatter {
  // Lower-cases the text, splits it at single spaces, drops empty pieces, capitalises each piece
  // and joins them with one space. Only the space separates words.
  static QString ucwords(const QString& text);
  // Upper-cases the first character; the rest stays as it was.
  static QString ucfirst(const QString& text);
  // snake_case to camelCase: "patient_first_name" -> "patientFirstName".
  static QString toCamelCase(const QString& text);
};

}  // namespace vx
