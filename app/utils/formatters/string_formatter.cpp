/*
 * Changes case with QString's own mapping; ucwords and toCamelCase lower-case their pieces first
 * and leave the capital to ucfirst.
 */
#include "utils/formatters/string_formatter.h"

#include <QStringList>

namespace vx {

QString StringFormatter::ucwords(const QString& text) {
  const QStringList pieces = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList out;
  out.reserve(pieces.size());
  for (const QString& p : pieces) out << ucfirst(p);
  return out.join(QLatin1Char(' '));
}

QString StringFormatter::ucfirst(const QString& text) {
  if (text.isEmpty()) return text;
  // The first character may be a surrogate pair; upper-case it as one code point.
  const int firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  // Upper-casing can lengthen the text ("ßa" gives "SSa"), so the rest is cut from the input.
  return text.left(firstLength).toUpper() + text.mid(firstLength);
}

QString StringFormatter::toCamelCase(const QString& text) {
  if (text.isEmpty()) return text;
  const QStringList pieces = text.split(QLatin1Char('_'));
  QString out = pieces.front().toLower();
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    // Doubled underscores give empty pieces: "a__b" becomes "aB".
    if (pieces[i].isEmpty()) continue;
    out += ucfirst(pieces[i].toLower());
  }
  return out;
}

}  // namespace vx
