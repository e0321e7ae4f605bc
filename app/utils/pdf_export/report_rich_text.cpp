/*
 * Turns Quill delta operations into a column of print nodes, one per line. The spans of a line
 * become styled text, and its block attributes give size, weight, alignment and any quote or list
 * form. Each line is wrapped from the inside out: text, quote bar, list prefix, gap below. The
 * number of the last ordered item is the only state carried from line to line.
 */
#include "utils/pdf_export/report_rich_text.h"

#include <QPainter>

#include "utils/pdf_export/pdf_fonts.h"
#include "utils/pdf_export/print_text.h"
#include "views/shared/quill_editor/delta_helpers.h"
#include "views/shared/quill_editor/quill_tools.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

namespace vx::pdf {

namespace {

using print::PrintTextStyle;
namespace quill = views::quill;

// Taken off block sizes and off sizes set on a span.
constexpr double reportSizeReduction = 2;
constexpr double lineGap = 4;
constexpr double emptyLineGap = 4;
constexpr double quoteBarWidth = 3;
constexpr double quoteGap = 8;
constexpr double spanLineHeight = 1.1;
const QColor linkColor = QColor::fromRgba(0xFF456EB5);
const QColor codeBackground = QColor::fromRgba(0xFFEEEEEE);
const QColor quoteBarColor = QColor::fromRgba(0xFF9E9E9E);
const QString codeFamily = QStringLiteral("Courier");

// The address a link span points the PDF at: the span is marked with the link's semantics label,
// and the label gives the address, as for any labelled text.
QString linkAddress(const QString& link) {
  return pdfLinkAddressOfSemanticsLabel(quillPdfLinkSemanticsLabel(link)).value_or(QString());
}

QString textOf(const Json& attributes, const char* key) {
  // A missing key and a value that is not a string both read as empty, which the callers take as
  // "not set".
  const auto it = attributes.find(key);
  return it != attributes.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// What the block attributes settle for a whole line; size is already reduced, and list is empty
// outside a list.
struct BlockStyle {
  double size;
  int weight;
  bool code;
  bool quote;
  QString list;
  Qt::Alignment alignment;
};

BlockStyle blockStyleOf(const Json& block, const PrintTextStyle& base) {
  BlockStyle out{};
  const QString align = textOf(block, "align");
  out.alignment = align == u"center"    ? Qt::AlignHCenter
                  : align == u"right"   ? Qt::AlignRight
                  : align == u"justify" ? Qt::AlignJustify
                                        : Qt::AlignLeft;
  const auto header = block.find("header");
  // Only a JSON integer counts as a level; the text "1" or the real 1.0 gives 0 and so the default
  // size.
  const int level = header != block.end() && header->is_number_integer() ? header->get<int>() : 0;
  switch (level) {
    case 1: out.size = 12, out.weight = 700; break;
    case 2: out.size = 11, out.weight = 700; break;
    case 3: out.size = 11, out.weight = 400; break;
    default: out.size = base.size.value_or(12), out.weight = 400; break;
  }
  // A level 1 header ends at 10, level 2 at 9, and an ordinary line whose base has no size at 10.
  out.size -= reportSizeReduction;
  out.code = quill::deltaFlag(block, "code-block");
  out.quote = quill::deltaFlag(block, "blockquote");
  out.list = textOf(block, "list");
  return out;
}

// The line's style: the base at the block's size and weight, in the code font on grey for code.
PrintTextStyle lineStyleOf(const BlockStyle& block, const PrintTextStyle& base) {
  PrintTextStyle out = base;
  out.size = block.size;
  out.weight = block.weight;
  if (block.code) {
    out.family = codeFamily;
    out.backgroundColor = codeBackground;
  }
  return out;
}

// Gives nullopt for text that would not show, and the caller leaves that span out.
std::optional<PrintSpan> spanOf(const quill::DeltaSpan& span, const PrintTextStyle& base) {
  if (quill::deltaTextIsInvisible(span.text)) return std::nullopt;
  const Json& a = span.attributes;
  const bool code = quill::deltaFlag(a, "code");
  const QString link = textOf(a, "link");
  PrintSpan out{span.text, {}, {}};
  PrintTextStyle& style = out.style;
  style.weight = quill::deltaFlag(a, "bold") ? 700 : 400;
  style.fontStyle = quill::deltaFlag(a, "italic") ? print::PrintFontStyle::italic : print::PrintFontStyle::normal;
  const double baseSize = base.size.value_or(12);
  // A size read as 14 comes out as 12.
  style.size = a.contains("size") ? quill::deltaSpanSize(a, baseSize) - reportSizeReduction : baseSize;
  const bool underline = quill::deltaFlag(a, "underline") || !link.isEmpty();
  const bool strike = quill::deltaFlag(a, "strike");
  // The style holds one decoration, so underline wins: a struck link is underlined only.
  if (underline) style.decoration = print::PrintTextDecoration::underline;
  else if (strike) style.decoration = print::PrintTextDecoration::lineThrough;
  // The link colour takes precedence over a colour set on the span.
  if (!link.isEmpty()) {
    style.color = linkColor;
    style.decorationColor = linkColor;
    out.link = linkAddress(link);
  } else if (const auto color = a.contains("color") ? quill::deltaColor(a["color"]) : std::nullopt) {
    style.color = *color;
  }
  // For the background, code wins over the span's own value; for the font below it is the other
  // way round, and code falls back to codeFamily only when the span names no usable font.
  if (code) style.backgroundColor = codeBackground;
  else if (const auto bg = a.contains("background") ? quill::deltaBackground(a["background"]) : std::nullopt)
    style.backgroundColor = *bg;
  if (const auto family = a.contains("font") ? quill::sanitizeQuillFontFamily(a["font"]) : std::nullopt)
    style.family = *family;
  else if (code) style.family = codeFamily;
  style.lineHeight = spanLineHeight;
  return out;
}

// A quote line: a grey bar as tall as the text, a gap, then the text.
class QuoteNode : public PrintNode {
public:
  explicit QuoteNode(NodePtr text) : text_(std::move(text)) {}
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override {
    // size() is the result of doLayout, so the node must be laid out before it is painted.
    painter.fillRect(QRectF(at, QSizeF(quoteBarWidth, size().height())), quoteBarColor);
    text_->paint(painter, at + QPointF(quoteBarWidth + quoteGap, 0), context);
  }
  std::vector<NodePtr> children() const override { return {text_}; }

protected:
  QSizeF doLayout(Room room) override {
    // The bar and gap take 11 of the width: a room of 200 leaves 189 for the text, and 11 is added
    // back to the result. The lower bound keeps a room narrower than 11 from giving a negative
    // width.
    const QSizeF inner = text_->layout(Room{std::max(0.0, room.width - quoteBarWidth - quoteGap), room.height});
    return {inner.width() + quoteBarWidth + quoteGap, inner.height()};
  }

private:
  NodePtr text_;
};

}  // namespace

NodePtr reportRichText(const Json& operations, const PrintTextStyle& base) {
  std::vector<NodePtr> lines;
  int counter = 0;
  for (const quill::DeltaLine& line : quill::deltaLines(operations)) {
    std::vector<PrintSpan> spans;
    for (const quill::DeltaSpan& span : line.spans)
      if (auto built = spanOf(span, base)) spans.push_back(std::move(*built));
    // Tests the spans of the delta, not the built ones: a line holding only invisible text still
    // goes through as a text line, while a truly empty one becomes a small gap and restarts the
    // numbering.
    if (line.spans.empty()) {
      counter = 0;
      lines.push_back(spacer(emptyLineGap));
      continue;
    }
    const BlockStyle block = blockStyleOf(line.blockAttributes, base);
    const PrintTextStyle lineStyle = lineStyleOf(block, base);
    NodePtr content = richText(std::move(spans), lineStyle, TextOptions{block.alignment, {}, false});
    // Done before the list prefix is added, so in a quoted list item the prefix stands to the left
    // of the bar.
    if (block.quote) content = std::make_shared<QuoteNode>(content);
    if (!block.list.isEmpty()) {
      QString prefix;
      // Numbering runs on across lines that are not in a list: item 1, a paragraph, then item 2.
      // Any list value other than "ordered" gets a bullet and restarts it.
      if (block.list == u"ordered") prefix = QStringLiteral("  %1. ").arg(++counter);
      else {
        counter = 0;
        prefix = QStringLiteral("  \u2022 ");
      }
      // Built from base rather than lineStyle, so the code font and grey background do not spread
      // to the prefix.
      PrintTextStyle prefixStyle = base;
      prefixStyle.size = block.size;
      prefixStyle.weight = block.weight;
      content = row({{text(prefix, prefixStyle)}, {content, 1}});
    }
    lines.push_back(padded(QMarginsF(0, 0, 0, lineGap), content));
  }
  return column(std::move(lines));
}

}  // namespace vx::pdf
