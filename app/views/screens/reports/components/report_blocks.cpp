/*
 * Builds small print nodes in points, mostly by filling a BoxStyle and wrapping an aligned child
 * in it, and lays out a column of fixed height. The helpers hold no state and return nodes for the
 * caller to place in a page tree. FlexColumnNode works in two steps: doLayout measures the
 * children and stores their positions, and paint reads those positions, so layout has to come
 * first.
 */
#include "views/screens/reports/components/report_blocks.h"

#include <QPainter>
#include <cmath>

#include "print/pdf_svg_asset.h"

namespace vx::views::reports {

using namespace vx::pdf;

print::PrintTextStyle reportText(double size, int weight, std::optional<QColor> color,
                                 std::optional<double> lineHeight) {
  print::PrintTextStyle style;
  style.family = QStringLiteral("Inter");
  style.size = size;
  style.weight = weight;
  style.color = color.value_or(reportColor.navy);
  style.lineHeight = lineHeight;
  return style;
}

NodePtr reportLine(const QString& content, const print::PrintTextStyle& style, TextOptions options) {
  return text(content, style, options);
}

NodePtr reportCard(NodePtr child, QMarginsF padding, std::optional<double> width, std::optional<double> height,
                   std::optional<QColor> fill, bool clip) {
  const auto card = print::PrintingElements::cardStyle(fill);
  BoxStyle style;
  style.width = width;
  style.height = height;
  style.padding = padding;
  style.fill = card.backgroundColor;
  style.borderColor = card.borderColor;
  style.borderWidth = card.borderWidth;
  style.radius = card.radius;
  style.clip = clip;
  return box(style, std::move(child));
}

NodePtr circleIcon(const QString& asset, double icon, double circle, std::optional<QColor> iconColor,
                   std::optional<QColor> ring, std::optional<QColor> fill) {
  BoxStyle style;
  style.width = circle;
  style.height = circle;
  style.radius = circle / 2;
  style.fill = fill;
  // A filled circle gets a border only when ring is given: a fill alone leaves borderColor unset,
  // which the height below relies on.
  if (!fill || ring) {
    style.borderColor = ring ? ring : iconColor ? iconColor : reportColor.black;
    style.borderWidth = 0.5;
  }
  // The icon is centred in the height inside the two 0.5 borders: a ringed circle of 35 leaves 34,
  // a borderless one keeps 35.
  return box(style, std::make_shared<AlignNode>(Qt::AlignCenter, svgAsset(asset, icon, icon, iconColor),
                                                circle - (style.borderColor ? 1 : 0)));
}

NodePtr numberDisc(const QString& number, double side, QColor fill, const print::PrintTextStyle& style) {
  BoxStyle disc;
  disc.width = side;
  disc.height = side;
  disc.radius = side / 2;
  disc.fill = fill;
  return box(disc, std::make_shared<AlignNode>(Qt::AlignCenter, text(number, style, aligned(Qt::AlignHCenter)), side));
}

// A null child gives an empty box that still takes up its width and height.
NodePtr fixedBox(double width, double height, NodePtr child, Qt::Alignment alignment) {
  return sized(width, height, child ? std::make_shared<AlignNode>(alignment, std::move(child), height) : nullptr);
}

NodePtr iconBesideCard(NodePtr icon, double gap, NodePtr texts, double side, double height) {
  // Inside the 1 pt border and the 1 pt margins above and below.
  const double inner = height - 2 - 2;
  // A card 60 high leaves 56 for the row, and AlignNode is given that figure to centre the row in.
  return reportCard(
      std::make_shared<AlignNode>(
          Qt::AlignVCenter | Qt::AlignLeft,
          row({{std::move(icon)}, {hgap(gap)}, {std::move(texts), 1}}, 0, MainAxis::start, CrossAxis::center), inner),
      QMarginsF(side, 1, side, 1), unbounded, height);
}

NodePtr hgap(double width) { return std::make_shared<SpacerNode>(width, 0); }

NodePtr vrule(double width, double height, QColor color) {
  BoxStyle style;
  style.width = width;
  style.height = height;
  style.fill = color;
  return box(style, nullptr);
}

FlexColumnNode::FlexColumnNode(std::vector<FlexChild> children, double height, CrossAxis cross)
    : children_(std::move(children)), height_(height), cross_(cross) {
  // Null nodes are dropped here, so callers can pass optional parts and the layout needs no null
  // checks.
  std::erase_if(children_, [](const FlexChild& c) { return !c.node; });
}

std::vector<NodePtr> FlexColumnNode::children() const {
  std::vector<NodePtr> out;
  for (const auto& c : children_) out.push_back(c.node);
  return out;
}

QSizeF FlexColumnNode::doLayout(Room room) {
  const double height = std::min(height_, room.height);
  double used = 0;
  int flexTotal = 0;
  double width = 0;
  for (const auto& c : children_) {
    if (c.flex > 0) {
      flexTotal += c.flex;
      continue;
    }
    // Fixed children are measured first with unbounded height, since the weighted ones share what
    // is left.
    const QSizeF size = c.node->layout(Room{room.width, unbounded});
    used += size.height();
    width = std::max(width, size.width());
  }
  // Never negative: fixed children taller than the column leave the weighted ones no height and
  // run past the returned size.
  const double free = std::max(0.0, height - used);
  for (const auto& c : children_) {
    if (c.flex == 0) continue;
    // With 100 high, 30 used and weights 1 and 3, the shares of the free 70 are 17.5 and 52.5.
    const QSizeF size = c.node->layout(Room{room.width, free * c.flex / flexTotal});
    width = std::max(width, size.width());
  }
  if (cross_ == CrossAxis::stretch && std::isfinite(room.width)) width = room.width;
  positions_.clear();
  double y = 0;
  for (const auto& c : children_) {
    // A weighted child takes up its whole share even if it laid out shorter, so what follows keeps
    // its place.
    const double h = c.flex > 0 ? free * c.flex / flexTotal : c.node->size().height();
    const double spare = width - c.node->size().width();
    const double x = cross_ == CrossAxis::center ? spare / 2 : cross_ == CrossAxis::end ? spare : 0;
    positions_.emplace_back(std::max(0.0, x), y);
    y += h;
  }
  return {width, height};
}

void FlexColumnNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i].node->paint(painter, at + positions_[i], context);
}

}  // namespace vx::views::reports
