/*
 * Joins styled spans into one string with a format range per span, breaks it into lines with
 * QTextLayout and keeps the result as a LaidText that painting and splitting read. TextNode lays
 * out through TextMeasurer and shares that LaidText with the fragments split from it, so a
 * paragraph carried over to another page keeps its line breaks. A node therefore has to be laid
 * out before it can paint or split. Line tops are measured from the top of the whole text, and
 * paint shifts them for a fragment that starts further down.
 */
#include "print/print_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <cmath>

#include "print/pdf_fonts.h"

namespace vx::pdf {

namespace {

// QTextLayout takes no infinite width; wider than any page.
constexpr double widestLine = 1e6;
const QString ellipsisText = QString(QChar(0x2026));

using print::PrintTextStyle;

double sizeOf(const PrintTextStyle& style) { return style.size.value_or(defaultPdfTextSize); }

// An empty link counts as no link, so such a span is formatted as plain text.
QTextCharFormat formatOf(const PrintTextStyle& style, const std::optional<QString>& link) {
  QTextCharFormat format = resolvePdfTextStyle(style).charFormat();
  if (link && !link->isEmpty()) {
    // The PDF engine writes an anchor's address as a /Link /URI annotation over the glyphs.
    format.setAnchor(true);
    format.setAnchorHref(*link);
  }
  return format;
}

// The spans as one string. `formats`, `styles` and `starts` have one entry per span in span order,
// empty spans included: "ab", "" and "cd" give starts 0, 2 and 2.
struct Joined {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  std::vector<PrintTextStyle> styles;  // per span, merged over the base
  std::vector<int> starts;
};

Joined join(const std::vector<PrintSpan>& spans, const PrintTextStyle& base) {
  Joined out;
  for (const PrintSpan& span : spans) {
    const PrintTextStyle style = base.merged(span.style);
    out.starts.push_back(int(out.text.size()));
    out.styles.push_back(style);
    QString piece = span.text;
    // "\n" becomes the line separator, which keeps every index.
    piece.replace(QLatin1Char('\n'), QChar::LineSeparator);
    out.formats << QTextLayout::FormatRange{int(out.text.size()), int(piece.size()), formatOf(style, span.link)};
    out.text += piece;
  }
  return out;
}

// The formats of [from, to) of the joined text, shifted to start at 0.
QList<QTextLayout::FormatRange> formatsBetween(const Joined& joined, int from, int to) {
  QList<QTextLayout::FormatRange> out;
  for (const auto& range : joined.formats) {
    // Cuts the range to the part inside [from, to). A format on 5 to 12 asked for 8 to 20 comes
    // out as start 0, length 4; ranges that do not overlap are dropped.
    const int start = std::max(range.start, from);
    const int end = std::min(range.start + range.length, to);
    if (end > start) out << QTextLayout::FormatRange{start - from, end - start, range.format};
  }
  return out;
}

// The index of the span holding text position `at`.
size_t spanAt(const Joined& joined, int at) {
  // Starts ascend, so the last one not past `at` wins. Where an empty span shares its start with
  // the next one, that picks the later span.
  size_t index = 0;
  for (size_t i = 0; i < joined.starts.size(); ++i)
    if (joined.starts[i] <= at) index = i;
  return index;
}

// A line's box: the largest of its spans' line heights (the glyphs' own height for spans without).
double lineBox(const Joined& joined, const QTextLine& line) {
  const double natural = line.ascent() + line.descent();
  double box = 0;
  const int from = line.textStart();
  // A line without characters still covers one position, so that a span can overlap it.
  const int to = from + std::max(1, line.textLength());
  for (size_t i = 0; i < joined.styles.size(); ++i) {
    const int start = joined.starts[i];
    const int end = i + 1 < joined.starts.size() ? joined.starts[i + 1] : int(joined.text.size());
    if (end <= from || start >= to) continue;
    const PrintTextStyle& style = joined.styles[i];
    // Size 10 with line height 1.25 asks for 12.5. A span without a line height asks for the
    // natural height of the whole line, so with a natural height of 14 beside it the box becomes
    // 14.
    box = std::max(box, style.lineHeight ? sizeOf(style) * *style.lineHeight : natural);
  }
  return box > 0 ? box : natural;
}

// Vertical alignment flags are masked off, as QTextOption places text within the line's width. A
// word wider than the line is broken inside the word.
QTextOption optionFor(const TextOptions& options) {
  QTextOption option(options.alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  return option;
}

}  // namespace

QFont TextMeasurer::fontFor(const PrintTextStyle& style) { return resolvePdfTextStyle(style).font; }

QPaintDevice* TextMeasurer::device() {
  // Static, so the pointer stays valid for all layouts made against it. 72 dots per inch is 72 /
  // 0.0254 = 2834.6 dots per metre, rounded to 2835.
  static QImage reference = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 72 dots per inch: a font's point size is its size in layout units.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return &reference;
}

std::shared_ptr<const LaidText> TextMeasurer::lay(const std::vector<PrintSpan>& spans, const PrintTextStyle& base,
                                                  const TextOptions& options, double width) {
  auto laid = std::make_shared<LaidText>();
  const Joined joined = join(spans, base);
  // A negative width becomes 0 and an unbounded one `widestLine`. The adjusted value is stored in
  // the result, and TextNode::doLayout compares against it to decide whether the lines can be
  // reused.
  const double lineWidth = std::isfinite(width) ? std::max(0.0, width) : widestLine;
  laid->width = lineWidth;
  laid->layout = std::make_unique<QTextLayout>(joined.text, fontFor(base), device());
  laid->layout->setFormats(joined.formats);
  laid->layout->setTextOption(optionFor(options));
  laid->layout->setCacheEnabled(true);

  std::optional<int> limit = options.maxLines;
  if (!limit && options.ellipsis) limit = 1;

  double y = 0;
  laid->layout->beginLayout();
  for (;;) {
    QTextLine line = laid->layout->createLine();
    if (!line.isValid()) break;
    // Setting the width is what fills the line with text, so it has to come before the ascent, the
    // text length and the natural width are read.
    line.setLineWidth(lineWidth);
    const double natural = line.ascent() + line.descent();
    const double box = lineBox(joined, line);
    // Shares the extra height in the proportion of ascent to descent. With ascent 9, descent 3 and
    // a box of 16, the 4 extra points put 3 above the glyphs and 1 below. A box lower than the
    // glyphs gives a negative offset.
    const double offset = natural > 0 ? (box - natural) * line.ascent() / natural : 0;
    line.setPosition(QPointF(0, y + offset));
    laid->lines.push_back({y, box});
    y += box;
    laid->naturalWidth = std::max(laid->naturalWidth, line.naturalTextWidth());
    if (limit && int(laid->lines.size()) == *limit) {
      // Text remains when the last line allowed stops short of the end: a line starting at 20 with
      // 12 characters ends at 32, which truncates a text of 40.
      laid->truncated = line.textStart() + line.textLength() < joined.text.size();
      break;
    }
  }
  laid->layout->endLayout();
  laid->height = y;

  if (laid->truncated && options.ellipsis) {
    // As on screen: the last line kept, less its trailing blanks, then "…"; cut further when that
    // does not fit.
    const QTextLine last = laid->layout->lineAt(int(laid->lines.size()) - 1);
    const int start = last.textStart();
    QString kept = joined.text.mid(start, last.textLength());
    while (!kept.isEmpty() && (kept.back().isSpace() || kept.back() == QChar::LineSeparator)) kept.chop(1);
    // Measured in the font of the span in which the line starts, even when the line holds several
    // spans.
    const QFont font = fontFor(joined.styles[spanAt(joined, start)]);
    const QFontMetricsF metrics(font, device());
    QString cut = kept + ellipsisText;
    if (metrics.horizontalAdvance(cut) > lineWidth) cut = metrics.elidedText(kept, Qt::ElideRight, lineWidth);
    laid->elided = std::make_unique<QTextLayout>(cut, fontFor(base), device());
    // The formats stop one character before the end of `cut`, so the last character takes the base
    // font given to the layout. For "Total…" they cover positions 0 to 4.
    laid->elided->setFormats(formatsBetween(joined, start, start + int(cut.size()) - 1));
    laid->elided->setTextOption(optionFor(options));
    laid->elided->beginLayout();
    QTextLine line = laid->elided->createLine();
    line.setLineWidth(lineWidth);
    // Takes the place of the line it replaces, so paint can draw either one from the same origin.
    line.setPosition(last.position());
    laid->elided->endLayout();
  }
  return laid;
}

double TextMeasurer::height(const QString& content, const PrintTextStyle& style, double width,
                            const TextOptions& options) {
  return lay({PrintSpan{content, {}, {}}}, style, options, width)->height;
}

// --- text node

TextNode::TextNode(std::vector<PrintSpan> spans, PrintTextStyle base, TextOptions options)
    : spans_(std::move(spans)), base_(std::move(base)), options_(options) {}

// Shares the laid-out text and selects lines [first, end) of it. `fragment_` keeps doLayout from
// laying the spans out again, which would bring back the lines of the other part.
TextNode::TextNode(const TextNode& whole, int first, int end)
    : spans_(whole.spans_),
      base_(whole.base_),
      options_(whole.options_),
      laid_(whole.laid_),
      first_(first),
      end_(end),
      fragment_(true) {}

QSizeF TextNode::doLayout(Room room) {
  const double width = std::isfinite(room.width) ? std::max(0.0, room.width) : widestLine;
  // Lines are broken again only for a changed width. A fragment keeps its lines whatever the room.
  if (!fragment_ && (!laid_ || laid_->width != width)) {
    laid_ = TextMeasurer::lay(spans_, base_, options_, room.width);
    first_ = 0;
    end_ = int(laid_->lines.size());
  }
  double height = 0;
  for (int i = first_; i < end_; ++i) height += laid_->lines[size_t(i)].height;
  const bool left = !(options_.alignment & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify));
  const double natural = std::ceil(laid_->naturalWidth);
  // Left-aligned text takes its widest line rounded up, so 80.3 becomes 81 in a room of 200.
  // Centred, right-aligned or justified text takes all 200, since its lines are placed across that
  // width. In an unbounded room the natural width is used for these too, instead of `widestLine`.
  return {left || !std::isfinite(room.width) ? std::min(natural, width) : width, height};
}

void TextNode::paint(QPainter& painter, QPointF at, const PaintContext&) const {
  if (!laid_ || first_ >= end_) return;
  const double top = laid_->lines[size_t(first_)].top;
  // Moves the first line of the fragment to `at`: if it lies 60 below the top of the whole text,
  // drawing starts 60 higher.
  const QPointF origin = at - QPointF(0, top);
  const int lastOfAll = int(laid_->lines.size()) - 1;
  for (int i = first_; i < end_; ++i) {
    // The elided line stands in for the last line of the whole text, so a head that ends earlier
    // draws without it.
    if (i == lastOfAll && laid_->elided) laid_->elided->lineAt(0).draw(&painter, origin);
    else laid_->layout->lineAt(i).draw(&painter, origin);
  }
}

std::optional<Split> TextNode::split(double height) const {
  if (!laid_) return std::nullopt;
  int end = first_;
  double used = 0;
  while (end < end_ && used + laid_->lines[size_t(end)].height <= height) used += laid_->lines[size_t(end++)].height;
  // No split when not even the first line fits, and none when all lines fit, as the tail would be
  // empty.
  if (end == first_ || end == end_) return std::nullopt;
  // The fragment constructor is private, which rules out make_shared.
  Split out{NodePtr(new TextNode(*this, first_, end)), NodePtr(new TextNode(*this, end, end_))};
  // Gives both parts their size and room; the line breaks stay as they are.
  out.head->layout(room());
  out.tail->layout(room());
  return out;
}

}  // namespace vx::pdf
