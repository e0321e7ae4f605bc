/*
 * Builds and checks deltas and reads single attribute values. Text inserts are added through
 * pushInsert, which joins neighbours with equal attributes, so the other builders can append piece
 * by piece and still give a compact list. A stored text goes from parseDeltaOrPlain through
 * repairNewlines and the JSON parser to documentDelta, whose exceptions lead to the plain-text
 * fallback. The attribute readers keep no state between calls and answer unusable values with
 * none, false or the given base.
 */
#include "rich_text/delta_helpers.h"

#include <QColor>
#include <QStringList>
#include <stdexcept>

#include "utils/json.h"

namespace vx::views::quill {

namespace {

// Missing attributes read as an empty object, so two plain inserts compare as equal. The static
// object keeps the returned reference valid.
const Json& attributesOf(const Json& op) {
  static const Json none = Json::object();
  const auto it = op.find("attributes");
  return it == op.end() ? none : *it;
}

}  // namespace

void pushInsert(Json& delta, Json operation) {
  if (!delta.is_array()) delta = Json::array();
  // Drops an empty object and also null, so an operation without formatting has one form only.
  if (operation.contains("attributes") && operation["attributes"].empty()) operation.erase("attributes");
  if (!delta.empty()) {
    Json& last = delta.back();
    // Both inserts must be texts; embeds are never joined, even when they are equal.
    if (last.contains("insert") && last["insert"].is_string() && operation["insert"].is_string() &&
        attributesOf(last) == attributesOf(operation)) {
      last["insert"] = last["insert"].get<std::string>() + operation["insert"].get<std::string>();
      return;
    }
  }
  delta.push_back(std::move(operation));
}

void appendBlankLine(Json& delta) { pushInsert(delta, Json{{"insert", "\n"}}); }

void appendDelta(Json& delta, const Json& source) {
  if (!source.is_array()) return;
  // The first operation of the source may join the last one already in the delta, so the operation
  // count can grow by less than the source's size.
  for (const Json& op : source) pushInsert(delta, op);
}

void appendLine(Json& delta, const QString& text, const std::optional<Json>& attributes, std::optional<int> header) {
  if (text.isEmpty()) return;
  Json map = attributes && attributes->is_object() ? *attributes : Json::object();
  // A given level replaces a "header" already among the attributes. "Hi" with level 2 becomes the
  // insert "Hi\n" with {"header": 2}.
  if (header) map["header"] = *header;
  const QString line = text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
  Json op{{"insert", line.toStdString()}};
  if (!map.empty()) op["attributes"] = map;
  pushInsert(delta, std::move(op));
}

QString repairNewlines(const QString& stored) {
  QString out = stored;
  // Works on the raw JSON text, before decoding: two backslashes and "n" would decode to a visible
  // backslash and "n", while one backslash and "n" decodes to a line break.
  return out.replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"));
}

Json documentDelta(const Json& operations) {
  if (!operations.is_array()) throw std::invalid_argument("a document is a list of operations");
  Json delta = Json::array();
  for (const Json& op : operations) {
    if (!op.is_object() || !op.contains("insert")) throw std::invalid_argument("a document holds inserts only");
    for (auto it = op.begin(); it != op.end(); ++it)
      if (it.key() != "insert" && it.key() != "attributes") throw std::invalid_argument("unknown operation key");
    const Json& insert = op["insert"];
    if (!insert.is_string() && !insert.is_object()) throw std::invalid_argument("an insert is a text or an embed");
    // Empty texts are dropped rather than rejected, as they add nothing to the document.
    if (insert.is_string() && insert.get<std::string>().empty()) continue;
    if (op.contains("attributes") && !op["attributes"].is_object() && !op["attributes"].is_null())
      throw std::invalid_argument("attributes are an object");
    Json copy{{"insert", insert}};
    // Null attributes pass the check above and are left out of the copy.
    if (op.contains("attributes") && op["attributes"].is_object()) copy["attributes"] = op["attributes"];
    pushInsert(delta, std::move(copy));
  }
  const bool endsInBreak = !delta.empty() && delta.back()["insert"].is_string() &&
                           !delta.back()["insert"].get<std::string>().empty() &&
                           delta.back()["insert"].get<std::string>().back() == '\n';
  // Also applies to an empty list, which becomes a single "\n", and to a document ending in an
  // embed. After bold text the added "\n" stays a separate plain operation because the attributes
  // differ.
  if (!endsInBreak) appendBlankLine(delta);
  return delta;
}

Json parseDeltaOrPlain(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return Json::array();
  // Catches parse errors and documentDelta's refusals alike. The text "12" is valid JSON but not a
  // list, so it comes back as the plain text "12".
  try {
    const Json decoded = Json::parse(repairNewlines(*stored).toStdString());
    return documentDelta(decoded);
  } catch (const std::exception&) {
    return Json::array({Json{{"insert", stored->toStdString()}}});
  }
}

std::optional<QString> sanitizeQuillFontFamily(const Json& value) {
  if (!value.is_string() || value.get<std::string>().empty()) return std::nullopt;
  static const QStringList allowed{"Inter",     "Inter Bold",  "Inter Italic",    "Inter BoldItalic",
                                   "InterBold", "InterItalic", "InterBoldItalic", "Courier",
                                   "Helvetica", "Times",       "ZapfDingbats",    "Symbol"};
  // Goes through a CSS-like list and takes the first usable name: "Foo, 'Arial', serif" gives
  // "Helvetica", because "Foo" is unknown and Arial is mapped before serif is reached.
  for (QString part : QString::fromStdString(value.get<std::string>()).split(QLatin1Char(','))) {
    part = part.trimmed();
    while (!part.isEmpty() && (part.front() == u'"' || part.front() == u'\'')) part.remove(0, 1);
    while (!part.isEmpty() && (part.back() == u'"' || part.back() == u'\'')) part.chop(1);
    // Trimmed again, since spaces may have stood inside the quotes.
    part = part.trimmed();
    if (part.isEmpty()) continue;
    // Allowed names must match in case, while the substitutes below are compared in lower case.
    if (allowed.contains(part)) return part;
    const QString lower = part.toLower();
    if (lower == u"times new roman" || lower == u"serif") return QStringLiteral("Times");
    if (lower == u"courier new" || lower == u"monospace") return QStringLiteral("Courier");
    if (lower == u"arial" || lower == u"sans-serif") return QStringLiteral("Helvetica");
  }
  return std::nullopt;
}

bool deltaFlag(const Json& attributes, const char* key) {
  const auto it = attributes.find(key);
  return it != attributes.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QColor> deltaColor(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const QString text = QString::fromStdString(value.get<std::string>());
  if (!text.startsWith(QLatin1Char('#'))) return std::nullopt;
  QString digits = text.mid(1);
  // "#RGB" is the short form of "#RRGGBB" (opaque), as in CSS.
  if (digits.size() == 3) digits = QString(2, digits[0]) + QString(2, digits[1]) + QString(2, digits[2]);
  bool ok = false;
  // Six digits give FF plus RRGGBB. Eight digits give ten with the prefix, and the mask below
  // keeps the low 32 bits: "#800F2955" is read as FF800F2955 and becomes 800F2955, alpha first.
  const quint64 number = (QStringLiteral("FF") + digits).toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  return QColor::fromRgba(static_cast<QRgb>(number & 0xFFFFFFFFu));
}

std::optional<QColor> deltaBackground(const Json& value) {
  // Hex comes first; the names are then matched exactly, in lower case.
  if (auto hex = deltaColor(value)) return hex;
  if (!value.is_string()) return std::nullopt;
  static const std::pair<const char*, QRgb> named[] = {
      {"yellow", 0xFFFFEB3B}, {"green", 0xFF4CAF50}, {"red", 0xFFF44336},  {"blue", 0xFF2196F3}, {"purple", 0xFF9C27B0},
      {"orange", 0xFFFF9800}, {"brown", 0xFF795548}, {"gray", 0xFF9E9E9E}, {"grey", 0xFF9E9E9E}, {"black", 0xFF000000}};
  for (const auto& [name, rgba] : named)
    if (value.get<std::string>() == name) return QColor::fromRgba(rgba);
  return std::nullopt;
}

double deltaSpanSize(const Json& attributes, double base) {
  const auto it = attributes.find("size");
  if (it == attributes.end()) return base;
  // A number is the final size and is not scaled by the base: over a base of 12, 14 gives 14 while
  // "large" gives 18.
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return base;
  const std::string s = it->get<std::string>();
  if (s == "small") return base * 0.8;
  if (s == "large") return base * 1.5;
  if (s == "huge") return base * 2.0;
  bool ok = false;
  const double number = QString::fromStdString(s).toDouble(&ok);
  // Text with a unit, such as "14px", does not parse as a number and gives the base.
  return ok ? number : base;
}

bool deltaTextIsInvisible(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u != 0x200B && u != 0x200C && u != 0x200D && u != 0x2029 && u != 0x2028 && u != 0xFEFF && u != 0x00AD &&
        u != 0x0000)
      return false;
  }
  // An empty text also ends here and counts as invisible; an ordinary space does not.
  return true;
}

}  // namespace vx::views::quill
