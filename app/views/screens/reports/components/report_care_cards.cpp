/*
 * Measures text, assembles bordered cards, icon headings and printed rich-text blocks, and turns
 * stored rich text into plain text. A height estimated with the measuring functions can be passed
 * to _keepTogether, which puts the page break in front of the views. Rich text is cut by
 * sliceQuillDeltaIntoBlocks, filtered by _nonEmptyQuillBlocks and printed by _quillBlockWidgets;
 * the filter reads plain text through a cache that lives as long as the program.
 */
#include "views/screens/reports/components/report_care_cards.h"

#include <algorithm>

#include "painting/print_specs/pdf_styles.h"
#include "painting/print_specs/reports_printing_specs.h"
#include "utils/json.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "views/screens/reports/export/report_rich_text.h"
#include "utils/sqlite/bounded_cache.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_meridian_cards.h"
#include "views/shared/search/delta_text.h"

namespace vx::views::reports::care {

using namespace vx::pdf;

namespace {

BoundedCache<QString, QString>& plainTextCache() {
  static BoundedCache<QString, QString> cache(500);
  return cache;
}

}  // namespace

print::PrintTextStyle _bodyStyle() { return reportText(10, 400, std::nullopt, 1.25); }
print::PrintTextStyle _headingStyle() { return reportBold(print::PrintingType::sectionTitle); }
print::PrintTextStyle _emphasisStyle() { return reportBold(print::PrintingSpace::lg); }
print::PrintTextStyle _labelStyle() { return reportBold(print::PrintingType::label); }

double _measureHeight(const QString& text, const print::PrintTextStyle& style, double width) {
  // Written as a negated test so that a NaN width gives 0 too.
  if (text.isEmpty() || !(width > 0)) return 0;
  return TextMeasurer::height(text, style, width);
}

double _measureWidth(const QString& text, const print::PrintTextStyle& style) {
  if (text.isEmpty()) return 0;
  return TextMeasurer::lay({{text, {}, {}}}, style, {}, unbounded)->naturalWidth;
}

NodePtr leftColumn(std::vector<NodePtr> children) { return column(std::move(children), 0, CrossAxis::start); }

NodePtr _borderedCard(std::vector<NodePtr> children) {
  const auto card = print::PrintingElements::cardStyle();
  BoxStyle style;
  style.width = unbounded;
  style.padding = QMarginsF(10, 5, 10, 5);
  style.borderColor = card.borderColor;
  style.borderWidth = card.borderWidth;
  style.radius = card.radius;
  return box(style, leftColumn(std::move(children)));
}

NodePtr _circleIcon(const QString& asset) { return circleIcon(asset, 25, 35, reportColor.accentBlue); }

NodePtr _iconHeadingRow(const QString& asset, const QString& title, const QString& subtitle) {
  const auto texts =
      column({pdf::text(title, _headingStyle()), spacer(3), pdf::text(subtitle, _bodyStyle())}, 0, CrossAxis::stretch);
  return row({{_circleIcon(asset)}, {hgap(10)}, {texts, 1}}, 0, MainAxis::start, CrossAxis::start);
}

double _iconHeadingHeight(const QString& title, const QString& subtitle, double width) {
  // The icon circle sets the floor: texts of 15 and 12 with the 3 gap make 30, so the row counts
  // as 35.
  return std::max(35.0,
                  _measureHeight(title, _headingStyle(), width) + 3 + _measureHeight(subtitle, _bodyStyle(), width));
}

// A height of 100 asks for 108, while 600 is cut from 608 to 520.2.
double keepTogetherSpace(double height) { return std::min(height + 8, _maxKeepTogether); }

std::vector<NodePtr> _keepTogether(std::vector<NodePtr> views, double height) {
  std::vector<NodePtr> out{pageBreak(keepTogetherSpace(height))};
  out.insert(out.end(), views.begin(), views.end());
  return out;
}

QString _deltaPlainText(const QString& value) {
  Json decoded;
  try {
    decoded = json::parse(value.toUtf8());
  } catch (...) {
    return value.trimmed();
  }
  // Valid JSON that is no list, such as a note reading 12, ends here with an empty text.
  if (!decoded.is_array()) return {};
  try {
    return views::deltaPlainText(decoded).trimmed();
  } catch (...) {
    return {};
  }
}

QString deltaPlainText(const std::optional<QString>& value) {
  if (!value || value->isEmpty()) return {};
  // Keyed by the whole stored text, so an edited text is a new entry and nothing has to be
  // invalidated.
  return plainTextCache().putIfAbsent(*value, [&] { return _deltaPlainText(*value); });
}

std::size_t _plainTextCacheSize() { return plainTextCache().size(); }
bool _plainTextCached(const QString& text) { return plainTextCache().contains(text); }

QStringList _nonEmptyQuillBlocks(const std::optional<QString>& value) {
  QStringList out;
  // Each block goes through the plain-text cache on its own, so one long text can take up many of
  // its entries.
  for (const QString& block : sliceQuillDeltaIntoBlocks(value))
    if (!deltaPlainText(block).isEmpty()) out << block;
  return out;
}

// Each block must be JSON, as the slicer's blocks are: a parse error is not caught here.
std::vector<NodePtr> _quillBlockWidgets(const QStringList& blocks) {
  std::vector<NodePtr> out;
  for (const QString& block : blocks)
    out.push_back(reportRichText(json::parse(block.toUtf8()), print::PdfStyles::paragraph()));
  return out;
}

}  // namespace vx::views::reports::care
