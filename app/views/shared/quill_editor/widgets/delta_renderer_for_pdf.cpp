/*
 * Turns a delta's lines into styled runs and stacks them in a column of print nodes, for the
 * screen and for reports. For each line, DeltaBlockStyle reads the attributes of its end and
 * DeltaStyleHelper those of its spans; the runs become one text node, which is wrapped in a quote
 * bar and then in a list prefix where asked. The constructor builds the whole column, layout()
 * measures it for a width and paint() draws it after that.
 */
#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"

#include <QPainter>
#include <cmath>

#include "painting/print_specs/pdf_styles.h"
#include "print/pdf_fonts.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/search/record_search.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/text/highlighted_text.h"

namespace vx::views::quill {

namespace {

using print::PrintTextStyle;

constexpr double reportSizeReduction = 2;
constexpr double fallbackBaseSize = 12;
constexpr double lineGap = 4;
constexpr double emptyLineGap = 4;
constexpr double quoteBarWidth = 3;
constexpr double quoteGap = 8;
constexpr double spanLineHeight = 1.1;

// A missing key and a value that is not a string both give an empty string, so a malformed
// attribute counts as absent.
QString textOf(const Json& attributes, const char* key) {
  const auto it = attributes.find(key);
  return it != attributes.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString codeFamilyOf(DeltaRenderMode mode) {
  return mode == DeltaRenderMode::report ? QStringLiteral("Courier") : QStringLiteral("monospace");
}

// The invisible characters a span may be made of and still draw nothing.
QString withoutInvisibles(const QString& text) {
  // Used to test for emptiness only; the drawn text keeps these characters.
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (!deltaTextIsInvisible(QString(c))) out += c;
  return out;
}

// A quote line: a grey bar as tall as the text, a gap, then the text.
class QuoteNode : public pdf::PrintNode {
public:
  explicit QuoteNode(pdf::NodePtr text) : text_(std::move(text)) {}
  void paint(QPainter& painter, QPointF at, const pdf::PaintContext& context) const override {
    painter.fillRect(QRectF(at, QSizeF(quoteBarWidth, size().height())), deltaQuoteBarColor);
    text_->paint(painter, at + QPointF(quoteBarWidth + quoteGap, 0), context);
  }
  std::vector<pdf::NodePtr> children() const override { return {text_}; }

protected:
  QSizeF doLayout(pdf::Room room) override {
    // Bar and gap take 3 + 8 = 11: a room of 100 leaves 89 for the text, and one narrower than 11
    // leaves 0, not a negative width.
    const QSizeF inner = text_->layout(pdf::Room{std::max(0.0, room.width - quoteBarWidth - quoteGap), room.height});
    return {inner.width() + quoteBarWidth + quoteGap, inner.height()};
  }

private:
  pdf::NodePtr text_;
};

}  // namespace

PrintTextStyle deltaScreenBaseStyle() {
  // Only size, weight and colour are carried over; the other fields keep PrintTextStyle's
  // defaults.
  const TextStyle h2 = AppTextStyle::h2();
  PrintTextStyle out;
  out.size = h2.resolvedFontSize();
  out.weight = h2.resolvedFontWeight();
  out.color = h2.resolvedColor();
  return out;
}

PrintTextStyle deltaReportBaseStyle() { return print::PdfStyles::paragraph(); }

PrintTextStyle deltaBaseStyle(DeltaRenderMode mode) {
  return mode == DeltaRenderMode::report ? deltaReportBaseStyle() : deltaScreenBaseStyle();
}

std::vector<pdf::PrintSpan> DeltaStyledSpan::printSpans() const {
  std::vector<pdf::PrintSpan> out;
  if (text.isEmpty()) return out;
  std::optional<QString> address;
  if (semanticsLabel) address = pdf::pdfLinkAddressOfSemanticsLabel(semanticsLabel);
  PrintTextStyle marked = style;
  // The mark replaces the span's own background, code grey included.
  marked.backgroundColor = deltaSearchHighlightColor;
  int at = 0;
  // `at` is the end of what is already out, so the highlights must be sorted and must not overlap.
  // "abcdef" with [1, 3) and [4, 5) gives a, bc marked, d, e marked, f.
  for (const auto& [start, end] : highlights) {
    if (start > at) out.push_back({text.mid(at, start - at), style, address});
    out.push_back({text.mid(start, end - start), marked, address});
    at = end;
  }
  if (at < text.size()) out.push_back({text.mid(at), style, address});
  return out;
}

DeltaStyleHelper::DeltaStyleHelper(PrintTextStyle base, DeltaRenderMode mode, QStringList terms, bool collectsLinks)
    : base_(std::move(base)), mode_(mode), terms_(std::move(terms)), collectsLinks_(collectsLinks) {}

DeltaStyledSpan DeltaStyleHelper::buildSpan(const QString& text, const Json& attributes) const {
  DeltaStyledSpan out;
  // Empty text in the result tells the caller to skip the span.
  if (withoutInvisibles(text).isEmpty()) return out;
  out.text = text;
  const Json& a = attributes.is_object() ? attributes : Json::object();
  const bool report = mode_ == DeltaRenderMode::report;
  const bool bold = deltaFlag(a, "bold"), italic = deltaFlag(a, "italic"), underline = deltaFlag(a, "underline"),
             strike = deltaFlag(a, "strike"), code = deltaFlag(a, "code");
  out.link = textOf(a, "link");
  const bool isLink = !out.link.isEmpty();

  PrintTextStyle& style = out.style;
  style = base_;
  // Weight and slant come from the span alone: without bold the weight is 400, whatever the base
  // has.
  style.weight = bold ? 700 : 400;
  style.fontStyle = italic ? print::PrintFontStyle::italic : print::PrintFontStyle::normal;
  const double baseSize = base_.size.value_or(fallbackBaseSize);
  // Only an explicit size is reduced: where deltaSpanSize() gives 14, a report draws 12, while a
  // span without one keeps the base size.
  style.size = a.contains("size") ? deltaSpanSize(a, baseSize) - (report ? reportSizeReduction : 0) : baseSize;
  if ((underline || isLink) && strike) style.decoration = print::PrintTextDecoration::underlineLineThrough;
  else if (underline || isLink) style.decoration = print::PrintTextDecoration::underline;
  else if (strike) style.decoration = print::PrintTextDecoration::lineThrough;
  // A link's colour beats a stored one. Here and below contains() comes first because operator[]
  // on a const Json must not be given a missing key.
  if (isLink) {
    style.color = deltaLinkColor;
    style.decorationColor = deltaLinkColor;
  } else if (const auto color = a.contains("color") ? deltaColor(a["color"]) : std::nullopt) {
    style.color = *color;
  }
  // Code grey beats a stored background, but a stored font beats the code font.
  if (code) style.backgroundColor = deltaCodeBackground;
  else if (const auto bg = a.contains("background") ? deltaBackground(a["background"]) : std::nullopt)
    style.backgroundColor = *bg;
  if (const auto family = a.contains("font") ? sanitizeQuillFontFamily(a["font"]) : std::nullopt)
    style.family = *family;
  else if (code) style.family = codeFamilyOf(mode_);
  style.lineHeight = spanLineHeight;

  if (isLink && collectsLinks_) out.opensLink = true;
  if (!report && !terms_.isEmpty()) {
    // Match positions are translated to UTF-16 units, which QString::mid() counts in printSpans().
    // The end is looked up too, so the table needs an entry for a match that reaches the end of
    // the text.
    const std::vector<int> offsets = utf16Offsets(text);
    for (const MatchRange& range : RecordSearch::matchRanges(text, terms_))
      out.highlights << std::pair{offsets[size_t(range.start)], offsets[size_t(range.end)]};
  }
  if (report && isLink) out.semanticsLabel = pdf::quillPdfLinkSemanticsLabel(normalizeQuillLink(out.link));
  return out;
}

DeltaBlockStyle DeltaBlockStyle::from(const Json& block, const PrintTextStyle& base, DeltaRenderMode mode) {
  DeltaBlockStyle out;
  const Json& b = block.is_object() ? block : Json::object();
  const QString align = textOf(b, "align");
  out.alignment = align == u"center"    ? Qt::AlignHCenter
                  : align == u"right"   ? Qt::AlignRight
                  : align == u"justify" ? Qt::AlignJustify
                                        : Qt::AlignLeft;
  const auto header = b.find("header");
  // A header that is missing or not an integer is level 0 and, like 4 and above, falls to the
  // default case.
  const int level = header != b.end() && header->is_number_integer() ? header->get<int>() : 0;
  switch (level) {
    case 1: out.size = 12, out.weight = 700; break;
    case 2: out.size = 11, out.weight = 700; break;
    case 3: out.size = 11, out.weight = 400; break;
    default: out.size = base.size.value_or(fallbackBaseSize), out.weight = 400; break;
  }
  // A level 1 heading is 12 on screen and 12 - 2 = 10 in a report.
  if (mode == DeltaRenderMode::report) out.size -= reportSizeReduction;
  out.codeBlock = deltaFlag(b, "code-block");
  out.quote = deltaFlag(b, "blockquote");
  out.list = textOf(b, "list");
  out.codeFamily = codeFamilyOf(mode);
  return out;
}

PrintTextStyle DeltaBlockStyle::lineStyle(const PrintTextStyle& base) const {
  PrintTextStyle out = base;
  out.size = size;
  out.weight = weight;
  if (codeBlock) {
    out.family = codeFamily;
    out.backgroundColor = deltaCodeBackground;
  }
  return out;
}

DeltaRendererForPdf::DeltaRendererForPdf(const Json& operations, PrintTextStyle base, DeltaRenderMode mode,
                                         QStringList terms) {
  const DeltaStyleHelper helper(base, mode, std::move(terms));
  std::vector<pdf::NodePtr> column;
  // Ordered, ordered, bullet, ordered gives 1., 2., a bullet and 1. again; an empty line restarts
  // the count too.
  int counter = 0;
  for (const DeltaLine& walked : deltaLines(operations)) {
    Line line;
    // Each walked line adds one entry to lines_ and one node to the column, the empty ones
    // included, so the two stay in step.
    if (walked.spans.empty()) {
      line.empty = true;
      counter = 0;
      lines_.push_back(std::move(line));
      column.push_back(pdf::spacer(emptyLineGap));
      continue;
    }
    line.block = DeltaBlockStyle::from(walked.blockAttributes, base, mode);
    std::vector<pdf::PrintSpan> runs;
    for (const DeltaSpan& span : walked.spans) {
      DeltaStyledSpan built = helper.buildSpan(span.text, span.attributes);
      if (built.text.isEmpty()) continue;
      for (pdf::PrintSpan& run : built.printSpans()) runs.push_back(std::move(run));
      line.spans.push_back(std::move(built));
    }
    const PrintTextStyle lineStyle = line.block.lineStyle(base);
    pdf::NodePtr content = pdf::richText(std::move(runs), lineStyle, pdf::TextOptions{line.block.alignment, {}, false});
    // The bar goes on before the prefix, so a quoted list item has its marker left of the bar.
    if (line.block.quote) content = std::make_shared<QuoteNode>(content);
    if (!line.block.list.isEmpty()) {
      if (line.block.list == u"ordered") line.prefix = QStringLiteral("  %1. ").arg(++counter);
      else {
        counter = 0;
        line.prefix = QStringLiteral("  \u2022 ");
      }
      line.prefixStyle = base;
      line.prefixStyle.size = line.block.size;
      line.prefixStyle.weight = line.block.weight;
      content = pdf::row({{pdf::text(line.prefix, line.prefixStyle)}, {content, 1}});
    }
    column.push_back(pdf::padded(QMarginsF(0, 0, 0, lineGap), content));
    lines_.push_back(std::move(line));
  }
  node_ = pdf::column(std::move(column));
}

double DeltaRendererForPdf::layout(double width) {
  // The height is unbounded, so the column takes what its content needs. An equal width reuses the
  // last layout.
  if (!laidWidth_ || *laidWidth_ != width) {
    node_->layout(pdf::Room{width, pdf::unbounded});
    laidWidth_ = width;
  }
  return node_->size().height();
}

void DeltaRendererForPdf::paint(QPainter& painter, QPointF at) const {
  // Without a layout() before it, this draws nothing.
  if (laidWidth_) node_->paint(painter, at, pdf::PaintContext{false, nullptr});
}

pdf::NodePtr QuillDeltaPdfHost::node(const Json& operations, const PrintTextStyle& base,
                                     const std::optional<QString>& plainText) {
  // A plain text that is present wins even when empty; only nullopt lets the operations through.
  if (plainText) return pdf::text(*plainText, base);
  if (!operations.is_array() || operations.empty()) return pdf::column({});
  // The renderer is a temporary: the returned pointer shares the column and keeps it alive.
  return DeltaRendererForPdf(operations, base, DeltaRenderMode::report).node();
}

}  // namespace vx::views::quill
