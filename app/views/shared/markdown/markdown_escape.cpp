/*
 * Copies the text character by character with a backslash before each one listed in `marks`, so
 * `a_b` becomes `a\_b`.
 */
#include "views/shared/markdown/markdown_escape.h"

namespace vx::views {

QString escapeMarkdown(const QString& text) {
  static const QString marks = QStringLiteral("\\`*_{}[]()<>#+-.!|~&");
  QString out;
  // The worst case, where every character is escaped.
  out.reserve(text.size() * 2);
  for (const QChar c : text) {
    if (marks.contains(c)) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

}  // namespace vx::views
