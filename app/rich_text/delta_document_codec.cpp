/*
 * Converts between delta JSON and QTextDocument content. On the way in, load and insert share
 * insertOperation, which cuts each text at its line ends and hands every line end to a callback,
 * since a delta puts a line's attributes on the "\n" that closes it. charFormat and blockFormat
 * set the visible formatting and also store the attribute object as JSON text in a user property.
 * On the way out, toDelta walks blocks and fragments and prefers that stored object; the Qt
 * formats are read only when the property is absent. Loading and saving must therefore keep using
 * the same property ids.
 */
#include "rich_text/delta_document_codec.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "rich_text/delta_helpers.h"

namespace vx::views::quill {
namespace {

// Null, false, 0 and the empty text count as off; objects and arrays count as on even when empty.
// A non-empty text is on whatever it says, so "false" is on.
bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  return v.is_object() || v.is_array();
}

// Gives an empty string for a value that is not a text, so callers can compare or parse the result
// without a type check.
QString text(const Json& v) { return v.is_string() ? json::toQString(v.get_ref<const std::string&>()) : QString(); }

// "#RGB", "#RRGGBB", "#AARRGGBB" (alpha first, as the toolbar stores it), names, rgb() and rgba().
QColor parseColor(const QString& value) {
  static const QRegularExpression rgb(
      QStringLiteral(R"(^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*([\d.]+)\s*)?\)$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QString trimmed = value.trimmed();
  if (const auto m = rgb.match(trimmed); m.hasMatch()) {
    // Channels above 255 are capped, so rgb(300, 0, 0) reads as rgb(255, 0, 0).
    QColor c(std::min(m.captured(1).toInt(), 255), std::min(m.captured(2).toInt(), 255),
             std::min(m.captured(3).toInt(), 255));
    // The fourth group exists only when an alpha was written; without it the colour stays opaque.
    if (m.lastCapturedIndex() >= 4 && !m.captured(4).isEmpty())
      c.setAlphaF(std::clamp(m.captured(4).toFloat(), 0.f, 1.f));
    return c;
  }
  // Text that names no colour gives an invalid QColor, which charFormat tests for before it sets a
  // brush.
  return QColor::fromString(trimmed);
}

// "small", "large" and "huge" keep the text's own size in the editor.
std::optional<double> pixelSize(const Json& size) {
  // Accepts 14 and "14" alike. A text that is not a plain number, such as "large", gives none, and
  // charFormat then sets no size.
  if (size.is_number()) return size.get<double>();
  const QString s = text(size);
  bool ok = false;
  const double n = s.toDouble(&ok);
  return ok ? std::optional<double>(n) : std::nullopt;
}

// Parses without exceptions: malformed text gives a discarded value, which is not an object. The
// callers in toDelta rely on that, as operation() then leaves the attributes out and an embed
// falls back to an empty object.
Json parseStored(const QTextFormat& format, int property) {
  const QString stored = format.property(property).toString();
  if (stored.isEmpty()) return Json::object();
  return Json::parse(stored.toStdString(), nullptr, false);
}

// Attributes of a fragment of a document that was not built from a delta.
Json derivedInlineAttributes(const QTextCharFormat& f) {
  Json a = Json::object();
  if (f.fontWeight() >= QFont::DemiBold) a["bold"] = true;
  if (f.fontItalic()) a["italic"] = true;
  // Links are drawn underlined, so the underline of an anchor is taken as part of the link and not
  // reported as an attribute of its own.
  if (f.fontUnderline() && !f.isAnchor()) a["underline"] = true;
  if (f.fontStrikeOut()) a["strike"] = true;
  if (f.fontFixedPitch()) a["code"] = true;
  if (f.isAnchor() && !f.anchorHref().isEmpty()) a["link"] = f.anchorHref().toStdString();
  return a;
}

Json derivedBlockAttributes(const QTextBlock& block) {
  Json a = Json::object();
  const QTextBlockFormat f = block.blockFormat();
  if (f.headingLevel() > 0) a["header"] = std::min(f.headingLevel(), 6);
  if (f.property(QTextFormat::BlockQuoteLevel).toInt() > 0) a["blockquote"] = true;
  if (f.hasProperty(QTextFormat::BlockCodeFence) || f.hasProperty(QTextFormat::BlockCodeLanguage))
    a["code-block"] = true;
  if (const QTextList* list = block.textList()) {
    const QTextListFormat::Style style = list->format().style();
    const bool ordered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
                         style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
                         style == QTextListFormat::ListUpperRoman;
    // A checkbox marker on the block wins over the numbering style of its list.
    const char* kind = f.marker() == QTextBlockFormat::MarkerType::Checked     ? "checked"
                       : f.marker() == QTextBlockFormat::MarkerType::Unchecked ? "unchecked"
                       : ordered                                               ? "ordered"
                                                                               : "bullet";
    a["list"] = kind;
    // Qt counts list levels from 1 and a delta from 0, so level 1 gives no "indent" and level 3
    // gives 2.
    if (list->format().indent() > 1) a["indent"] = list->format().indent() - 1;
  }
  // Left alignment is the default and writes no "align" key.
  const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) a["align"] = "center";
  else if (h & Qt::AlignJustify) a["align"] = "justify";
  else if (h & Qt::AlignRight) a["align"] = "right";
  return a;
}

Json inlineAttributesOf(const QTextCharFormat& f) {
  // The stored object wins over the visible formats, which cannot tell "size": "14" from "size":
  // 14. Formats built from an empty attribute object carry no property, but the derived reading of
  // a plain format is empty as well.
  if (f.hasProperty(DeltaDocumentCodec::inlineAttributesProperty))
    return parseStored(f, DeltaDocumentCodec::inlineAttributesProperty);
  return derivedInlineAttributes(f);
}

Json blockAttributesOf(const QTextBlock& block) {
  const QTextBlockFormat f = block.blockFormat();
  if (f.hasProperty(DeltaDocumentCodec::blockAttributesProperty))
    return parseStored(f, DeltaDocumentCodec::blockAttributesProperty);
  return derivedBlockAttributes(block);
}

Json operation(Json insert, const Json& attributes) {
  Json op{{"insert", std::move(insert)}};
  if (attributes.is_object() && !attributes.empty()) op["attributes"] = attributes;
  return op;
}

// load counts line ends with this test and insertOperation splits with it. Both must agree, or the
// count no longer tells load which line end is the last.
bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// Inserts one operation; `lineEnd` is called for each line end with the operation's attributes.
template <typename LineEnd>
void insertOperation(QTextCursor& cursor, const Json& op, LineEnd&& lineEnd) {
  // Static, because the reference below may be bound to it and is passed on to the callback.
  static const Json none = Json::object();
  const auto found = op.find("attributes");
  const Json& attributes = found != op.end() && found->is_object() ? *found : none;
  const Json& insert = op.at("insert");
  // An embed takes one document position: a single U+FFFC whose format carries the embed's JSON,
  // from which toDelta restores it.
  if (!insert.is_string()) {
    QTextCharFormat f = DeltaDocumentCodec::charFormat(attributes);
    f.setObjectType(DeltaDocumentCodec::embedObjectType);
    f.setProperty(DeltaDocumentCodec::embedProperty, QString::fromStdString(insert.dump()));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
    return;
  }
  const QString value = text(insert);
  const QTextCharFormat f = DeltaDocumentCodec::charFormat(attributes);
  qsizetype start = 0;
  // Runs one step past the end to flush the text after the last line end. For "ab\ncd", i = 2
  // inserts "ab" and reports a line end, then i = 5 inserts "cd". The line ends never reach
  // insertText, which would open blocks by itself without the attributes.
  for (qsizetype i = 0; i <= value.size(); ++i) {
    if (i < value.size() && !isLineEnd(value[i])) continue;
    if (i > start) cursor.insertText(value.mid(start, i - start), f);
    if (i < value.size()) lineEnd(attributes);
    start = i + 1;
  }
}

}  // namespace

Json DeltaDocumentCodec::inlineAttributes(const QTextCharFormat& format) { return inlineAttributesOf(format); }

Json DeltaDocumentCodec::blockAttributes(const QTextBlock& block) { return blockAttributesOf(block); }

QTextCharFormat DeltaDocumentCodec::charFormat(const Json& a) {
  QTextCharFormat f;
  if (!a.is_object() || a.empty()) return f;
  // Keeps the exact object for toDelta. It also makes formats differ when they merely look the
  // same, so Qt does not merge neighbouring fragments with different attributes.
  f.setProperty(inlineAttributesProperty, QString::fromStdString(a.dump()));
  // The contains() tests here and below are required: operator[] on a const Json must not be used
  // with a missing key.
  if (a.contains("bold") && truthy(a["bold"])) f.setFontWeight(QFont::Bold);
  if (a.contains("italic") && truthy(a["italic"])) f.setFontItalic(true);
  if (a.contains("underline") && truthy(a["underline"])) f.setFontUnderline(true);
  if (a.contains("strike") && truthy(a["strike"])) f.setFontStrikeOut(true);
  if (a.contains("code") && truthy(a["code"])) {
    f.setFontFixedPitch(true);
    f.setFontFamilies(QStringList{QStringLiteral("Courier")});
  }
  // Comes after "code" so that a named font replaces Courier.
  if (a.contains("font") && a["font"].is_string()) f.setFontFamilies(QStringList{text(a["font"])});
  // Rounded to whole pixels, so 14.6 becomes 15; sizes below 1 are ignored.
  if (a.contains("size"))
    if (const auto pixels = pixelSize(a["size"]); pixels && *pixels >= 1)
      f.setProperty(QTextFormat::FontPixelSize, int(std::lround(*pixels)));
  if (a.contains("color"))
    if (const QColor c = parseColor(text(a["color"])); c.isValid()) f.setForeground(c);
  if (a.contains("background"))
    if (const QColor c = parseColor(text(a["background"])); c.isValid()) f.setBackground(c);
  if (a.contains("link") && a["link"].is_string()) {
    f.setAnchor(true);
    f.setAnchorHref(text(a["link"]));
    f.setFontUnderline(true);
    f.setUnderlineColor(quillLinkColor);
    // Must follow the "color" step: a colour set there stays, and only the underline takes the
    // link colour.
    if (!f.hasProperty(QTextFormat::ForegroundBrush)) f.setForeground(quillLinkColor);
  }
  return f;
}

QTextBlockFormat DeltaDocumentCodec::blockFormat(const Json& a) {
  QTextBlockFormat f;
  if (!a.is_object() || a.empty()) return f;
  f.setProperty(blockAttributesProperty, QString::fromStdString(a.dump()));
  // Limits the visible level only: a header of 9 is shown as 6 while the stored object still says
  // 9.
  if (a.contains("header") && a["header"].is_number()) f.setHeadingLevel(std::clamp(a["header"].get<int>(), 0, 6));
  const QString align = a.contains("align") ? text(a["align"]) : QString();
  if (align == u"center") f.setAlignment(Qt::AlignHCenter);
  else if (align == u"right") f.setAlignment(Qt::AlignRight);
  else if (align == u"justify") f.setAlignment(Qt::AlignJustify);
  // Negative indents count as 0. A list adds one level, so a list line with indent 2 gets a block
  // indent of 3 and one without an indent gets 1.
  int indent = a.contains("indent") && a["indent"].is_number() ? std::max(0, a["indent"].get<int>()) : 0;
  if (a.contains("list")) {
    ++indent;
    const QString list = text(a["list"]);
    // Only checkbox lines get a marker. Other list kinds, such as "ordered", are kept in the
    // stored object and not expressed in the Qt format beyond the indent.
    if (list == u"checked") f.setMarker(QTextBlockFormat::MarkerType::Checked);
    if (list == u"unchecked") f.setMarker(QTextBlockFormat::MarkerType::Unchecked);
  }
  if (indent > 0) f.setIndent(indent);
  if (a.contains("direction") && text(a["direction"]) == u"rtl") f.setLayoutDirection(Qt::RightToLeft);
  // The delta holds a factor and Qt takes a percentage: 1.5 becomes 150.
  if (a.contains("line-height") && a["line-height"].is_number())
    f.setLineHeight(a["line-height"].get<double>() * 100, QTextBlockFormat::ProportionalHeight);
  if (a.contains("blockquote") && truthy(a["blockquote"])) {
    f.setProperty(QTextFormat::BlockQuoteLevel, 1);
    f.setLeftMargin(16);
  }
  if (a.contains("code-block") && truthy(a["code-block"])) f.setNonBreakableLines(true);
  return f;
}

void DeltaDocumentCodec::load(QTextDocument& document, const Json& delta) {
  // Undo is off while the content is built, so loading leaves no undo steps; the document's
  // earlier setting returns at the end.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.setBlockFormat(QTextBlockFormat());
  cursor.setBlockCharFormat(QTextCharFormat());
  // Line ends still to come: the last one ends the document's last block instead of opening one.
  int remaining = 0;
  if (delta.is_array())
    for (const Json& op : delta)
      if (op.contains("insert") && op["insert"].is_string())
        for (const QChar c : text(op["insert"])) remaining += isLineEnd(c) ? 1 : 0;
  if (delta.is_array()) {
    for (const Json& op : delta) {
      if (!op.is_object() || !op.contains("insert")) continue;
      // For "a\nb\n" remaining starts at 2. The first line end formats the block of "a" and opens
      // the next; the second formats the block of "b" and, with remaining at 0, opens none. New
      // blocks start plain, because insertBlock() without formats would carry over those of the
      // line before.
      insertOperation(cursor, op, [&](const Json& attributes) {
        cursor.setBlockFormat(blockFormat(attributes));
        if (--remaining > 0) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
      });
    }
  }
  document.setUndoRedoEnabled(undo);
  document.setModified(false);
}

void DeltaDocumentCodec::insert(QTextCursor& cursor, const Json& delta) {
  if (!delta.is_array()) return;
  for (const Json& op : delta) {
    if (!op.is_object() || !op.contains("insert")) continue;
    insertOperation(cursor, op, [&](const Json& attributes) {
      // The line keeps going after the break with its own format; the part before it is the line
      // this "\n" ends.
      cursor.insertBlock(cursor.blockFormat(), cursor.blockCharFormat());
      // A second cursor formats the finished line, so the caller's cursor stays in the new block
      // where the next text belongs. With the cursor between "ab" and "cd", a "\n" with header 1
      // makes "ab" the heading and leaves "cd" as it was.
      QTextCursor ended(cursor);
      ended.movePosition(QTextCursor::PreviousBlock);
      ended.setBlockFormat(blockFormat(attributes));
    });
  }
}

Json DeltaDocumentCodec::toDelta(const QTextDocument& document) {
  // characterCount() includes the last block's separator, which is why the whole document comes
  // out with its closing "\n".
  return toDelta(document, 0, document.characterCount());
}

Json DeltaDocumentCodec::toDelta(const QTextDocument& document, int from, int to) {
  Json delta = Json::array();
  from = std::max(from, 0);
  // Out-of-range bounds are clamped, and an empty or reversed range gives an empty array.
  to = std::min(to, document.characterCount());
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Cuts the fragment to the range: for "hello" at position 10 and the range [12, 14), start
      // is 12, end is 14 and the part is "ll".
      const int start = std::max(fragment.position(), from);
      const int end = std::min(fragment.position() + fragment.length(), to);
      if (start >= end) continue;
      const QString part = fragment.text().mid(start - fragment.position(), end - start);
      const QTextCharFormat format = fragment.charFormat();
      const Json attributes = inlineAttributesOf(format);
      qsizetype runStart = 0;
      // Neighbouring embeds with equal formats share one fragment, so each U+FFFC is split off
      // into an operation of its own. The extra step at the end flushes the remaining text.
      for (qsizetype i = 0; i <= part.size(); ++i) {
        if (i < part.size() && part[i] != QChar::ObjectReplacementCharacter) continue;
        if (i > runStart) pushInsert(delta, operation(part.mid(runStart, i - runStart).toStdString(), attributes));
        if (i < part.size()) {
          // An object character that did not come from a delta has no stored embed and is written
          // as an empty object.
          Json embed = format.hasProperty(embedProperty) ? parseStored(format, embedProperty) : Json::object();
          if (!embed.is_object()) embed = Json::object();
          pushInsert(delta, operation(std::move(embed), attributes));
        }
        runStart = i + 1;
      }
    }
    // A block's length counts its separator. For "hello" at position 10 the length is 6 and the
    // separator stands at 15, so a range must reach 16 to include the line end.
    const int separator = block.position() + block.length() - 1;
    if (separator >= from && separator < to) pushInsert(delta, operation("\n", blockAttributesOf(block)));
  }
  return delta;
}

}  // namespace vx::views::quill
