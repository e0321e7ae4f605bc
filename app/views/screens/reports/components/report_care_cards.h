#pragma once

// The cards of the care pages (treatment plan, dietary recommendations, visit notes): a bordered
// card headed by an icon circle with a title and subtitle, the text styles and measurements they
// share, and the keep-together rule that puts a page break in front of every card asking for the
// room its head needs. Heights are measured with the same text layout the pages are drawn with.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "painting/print_specs/print_text_style.h"
#include "print/print_node.h"

namespace vx::views::reports::care {

inline constexpr double contentWidth = 540;
// Vertical padding (5 + 5) and the 1 pt border above and below.
inline constexpr double _cardChromeHeight = 12;
// The content width less the horizontal padding (10 + 10) and the border.
inline constexpr double _cardInnerWidth = contentWidth - 20 - 2;
// The inner width less the icon circle (35) and its gap (10).
inline constexpr double headingTextWidth = _cardInnerWidth - 35 - 10;
// 612 x 0.85: no card asks for more free space than this.
inline constexpr double _maxKeepTogether = 612 * 0.85;
inline constexpr double cardGap = 12;

print::PrintTextStyle _bodyStyle();
print::PrintTextStyle _headingStyle();
print::PrintTextStyle _emphasisStyle();
print::PrintTextStyle _labelStyle();

// The height of `text` in `style` wrapped at `width`; 0 for an empty text or a width of 0 or less.
double _measureHeight(const QString& text, const print::PrintTextStyle& style, double width);
// The width of `text` on one line in `style`.
double _measureWidth(const QString& text, const print::PrintTextStyle& style);

// A full-width box with the card border and padding holding `children` one below the other.
pdf::NodePtr _borderedCard(std::vector<pdf::NodePtr> children);
// A 35 x 35 ring (0.5 pt) holding the SVG asset at 25 x 25, all in the accent blue.
pdf::NodePtr _circleIcon(const QString& asset);
// The circle icon, a 10 gap and the title over a 3 gap and the subtitle.
pdf::NodePtr _iconHeadingRow(const QString& asset, const QString& title, const QString& subtitle);
// The larger of 35 and the title's and subtitle's heights with the 3 gap, measured at `width`.
double _iconHeadingHeight(const QString& title, const QString& subtitle, double width = headingTextWidth);
// The free space a card with the estimated `height` asks for: height + 8, at most 520.2.
double keepTogetherSpace(double height);
// A page break asking for keepTogetherSpace(height), then `views`.
std::vector<pdf::NodePtr> _keepTogether(std::vector<pdf::NodePtr> views, double height);

// The plain text of a stored rich text, trimmed, through the shared 500-entry cache: a text
// holding a list of operations gives the document's text; other JSON gives an empty text; a
// text that is no JSON gives itself.
QString deltaPlainText(const std::optional<QString>& value);
QString _deltaPlainText(const QString& text);
// How many texts the plain-text cache holds, and whether it holds `text`.
std::size_t _plainTextCacheSize();
bool _plainTextCached(const QString& text);

// The paragraphs of a stored rich text that show something, in order; none for an absent text.
QStringList _nonEmptyQuillBlocks(const std::optional<QString>& value);
// One printed rich-text block per block, in the report's paragraph style.
std::vector<pdf::NodePtr> _quillBlockWidgets(const QStringList& blocks);

// A column of `children`, left-aligned, as tall as they are.
pdf::NodePtr leftColumn(std::vector<pdf::NodePtr> children);

}  // namespace vx::views::reports::care
