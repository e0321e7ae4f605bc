#pragma once

// The palette, text styles and small building blocks every report page is made of: report cards,
// icon circles, rules and texts in points.

#include <QColor>
#include <QString>
#include <optional>

#include "painting/print_specs/print_text_style.h"
#include "utils/constants/colors.h"
#include "painting/print_specs/reports_printing_specs.h"
#include "print/print_node.h"
#include "print/print_text.h"

namespace vx::views::reports {

// The colours of the report pages: channel states, report text, rules and card borders, and the
// accents of the icons, badges and cards.
struct ReportColor {
  QColor normal = AppColor::graphing().normal;
  QColor low = AppColor::graphing().low;
  QColor split = AppColor::graphing().split;
  QColor high = AppColor::graphing().high;
  QColor navy = primaryColor;  // report text, header bars, number discs
  QColor rule = outlineGreyColor;  // rules and card borders
  QColor slate = slateColor;
  QColor accentBlue = progressBarColor;
  QColor ink = reportInkColor;  // the page header's clinic texts
  QColor white = whiteColor;
  QColor black = blackColor;
  QColor lightBlue = secondaryColor;
  QColor badgeGrey = reportBadgeGreyColor;
  QColor badgeRed = reportBadgeRedColor;
  QColor badgeCyan = reportBadgeCyanColor;
};
inline const ReportColor reportColor;

// Inter at `size` points, a weight (400 regular, 700 bold), a colour (report navy when none) and
// a line height factor.
print::PrintTextStyle reportText(double size, int weight = 400, std::optional<QColor> color = std::nullopt,
                                 std::optional<double> lineHeight = std::nullopt);
inline print::PrintTextStyle reportBold(double size, std::optional<QColor> color = std::nullopt,
                                        std::optional<double> lineHeight = std::nullopt) {
  return reportText(size, 700, color, lineHeight);
}

// Text options with an alignment alone.
inline pdf::TextOptions aligned(Qt::Alignment alignment) {
  pdf::TextOptions options;
  options.alignment = alignment;
  return options;
}

// A text node in a report style.
pdf::NodePtr reportLine(const QString& text, const print::PrintTextStyle& style, pdf::TextOptions options = {});

// A report card (1 pt #C8C7CC border, radius 10) with a fill, padding and an optional fixed size.
pdf::NodePtr reportCard(pdf::NodePtr child, QMarginsF padding = {}, std::optional<double> width = std::nullopt,
                        std::optional<double> height = std::nullopt, std::optional<QColor> fill = std::nullopt,
                        bool clip = false);

// A circle `circle` wide, filled or ringed (0.5 pt, in the icon colour unless `ring` is given),
// holding the SVG icon at `icon` points in `iconColor` (its own colours without one), centred.
pdf::NodePtr circleIcon(const QString& asset, double icon, double circle, std::optional<QColor> iconColor,
                        std::optional<QColor> ring = std::nullopt, std::optional<QColor> fill = std::nullopt);

// A filled disc `side` wide holding a centred text.
pdf::NodePtr numberDisc(const QString& number, double side, QColor fill, const print::PrintTextStyle& style);

// A fixed box of `width` x `height` with its child aligned in it.
pdf::NodePtr fixedBox(double width, double height, pdf::NodePtr child, Qt::Alignment alignment = Qt::AlignCenter);

// A full-width card `height` high, inner margins `side` left and right and 1 above and below,
// holding a row of `icon`, a `gap` and `texts` over the rest, centred vertically.
pdf::NodePtr iconBesideCard(pdf::NodePtr icon, double gap, pdf::NodePtr texts, double side, double height);

// A horizontal gap of `width` points in a row.
pdf::NodePtr hgap(double width);

// A vertical rule `width` x `height`.
pdf::NodePtr vrule(double width, double height, QColor color);

// A column that fills a fixed height: the children between the fixed ones share what is left by
// their weights (0: their own height).
struct FlexChild {
  pdf::NodePtr node;
  int flex = 0;
};
class FlexColumnNode : public pdf::PrintNode {
public:
  FlexColumnNode(std::vector<FlexChild> children, double height, pdf::CrossAxis cross = pdf::CrossAxis::stretch);
  void paint(QPainter& painter, QPointF at, const pdf::PaintContext& context) const override;
  std::vector<pdf::NodePtr> children() const override;

protected:
  QSizeF doLayout(pdf::Room room) override;

private:
  std::vector<FlexChild> children_;
  double height_;
  pdf::CrossAxis cross_;
  std::vector<QPointF> positions_;
};

// A child laid out with at most `maxHeight` of room height.
class MaxHeightNode : public pdf::PrintNode {
public:
  MaxHeightNode(pdf::NodePtr child, double maxHeight) : child_(std::move(child)), maxHeight_(maxHeight) {}
  void paint(QPainter& painter, QPointF at, const pdf::PaintContext& context) const override {
    child_->paint(painter, at, context);
  }
  std::vector<pdf::NodePtr> children() const override { return {child_}; }

protected:
  QSizeF doLayout(pdf::Room room) override {
    return child_->layout(pdf::Room{room.width, std::min(room.height, maxHeight_)});
  }

private:
  pdf::NodePtr child_;
  double maxHeight_;
};

}  // namespace vx::views::reports
