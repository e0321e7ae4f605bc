/*
 * Lays out, paints and splits a tree of print nodes. Rooms are passed down from parent to child
 * and sizes come back up. layout() must run before paint() or split(), which read the sizes,
 * offsets and scales it stored. A split gives two new nodes, already laid out, or nullopt when the
 * node is not divided. The parts share the child nodes that were not divided themselves, so laying
 * out a part also overwrites the layout stored in those children.
 */
#include "print/print_node.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "print/pdf_images.h"
#include "print/pdf_page_break.h"

namespace vx::pdf {

namespace {

double finiteOr(double value, double otherwise) { return std::isfinite(value) ? value : otherwise; }

// The offset of a `size` item inside `space` for a horizontal or vertical alignment.
double alignedOffset(double space, double size, bool start, bool centre) {
  // Without a finite space there is no far edge to measure from, so the item stays at the start. A
  // 40 wide item in a space of 100 is placed at 30 when centred and at 60 at the end.
  if (!std::isfinite(space) || start) return 0;
  return centre ? (space - size) / 2 : space - size;
}

QPointF alignedIn(QSizeF space, QSizeF size, Qt::Alignment alignment) {
  // Start is the fallback: it applies when neither the centre nor the far edge flag is set, so an
  // alignment that names one axis leaves the other at 0.
  const double x = alignedOffset(space.width(), size.width(), !(alignment & (Qt::AlignHCenter | Qt::AlignRight)),
                                 alignment & Qt::AlignHCenter);
  const double y = alignedOffset(space.height(), size.height(), !(alignment & (Qt::AlignVCenter | Qt::AlignBottom)),
                                 alignment & Qt::AlignVCenter);
  // An item larger than its space would get a negative offset, such as -15 for 130 centred in 100.
  // Clamping to 0 makes it run over at the right or bottom and keeps its beginning in place.
  return {std::max(0.0, x), std::max(0.0, y)};
}

// For nodes that keep null children, such as empty table cells. Columns, rows and stacks remove
// theirs on construction and call paint directly.
void paintChild(const NodePtr& child, QPainter& painter, QPointF at, const PaintContext& context) {
  if (child) child->paint(painter, at, context);
}

}  // namespace

// Images are keyed by the node's address, so an entry belongs to that one object and not to
// another node with equal content.
const QImage* CaptureImages::find(const PrintNode* node) const {
  const auto found = images_.find(node);
  return found == images_.end() ? nullptr : &found->second;
}

// A second image for the same node replaces the first.
const QImage& CaptureImages::put(const PrintNode* node, QImage image) { return images_[node] = std::move(image); }

QSizeF PrintNode::layout(Room room) {
  // Kept because split() lays out the parts with this room again, which gives them the same width
  // as the whole.
  room_ = room;
  QSizeF size = doLayout(room);
  // Whatever a node asks for, it never takes more than its room.
  size.setWidth(std::min(size.width(), room.width));
  // Just the reported size is capped. Offsets stored by doLayout stay as they are, so a column
  // taller than its room still knows where the children beyond the edge lie, and split() relies on
  // that.
  size.setHeight(std::min(size.height(), room.height));
  size_ = size;
  return size;
}

// A node that does not override this is indivisible: a column moves it to the next part as a
// whole.
std::optional<Split> PrintNode::split(double) const { return std::nullopt; }

// Searches below this node but does not test the node itself, which is why each child is checked
// by cast before its own children are searched.
bool PrintNode::containsPageBreak() const {
  for (const NodePtr& child : children())
    if (child && (dynamic_cast<const PdfPageBreak*>(child.get()) || child->containsPageBreak())) return true;
  return false;
}

// Visits a parent before its children, in child order. A node that is placed twice in the tree is
// visited twice.
void visitTree(const NodePtr& root, const std::function<void(const NodePtr&)>& visit) {
  if (!root) return;
  visit(root);
  for (const NodePtr& child : root->children()) visitTree(child, visit);
}

// --- column

ColumnNode::ColumnNode(std::vector<NodePtr> children, double gap, CrossAxis cross)
    : children_(std::move(children)), gap_(gap), cross_(cross) {
  // With nulls gone, the other methods can use each child unchecked, and offsets_ has exactly one
  // entry per child after a layout.
  std::erase(children_, nullptr);
}

QSizeF ColumnNode::doLayout(Room room) {
  offsets_.clear();
  double y = 0;
  double width = 0;
  for (const NodePtr& child : children_) {
    if (!offsets_.empty()) y += gap_;
    offsets_.push_back(y);
    // Children get unbounded height so that each reports its natural one, and a column can be
    // measured before it is split. Heights 20 and 30 with gap 5 give offsets 0 and 25 and a total
    // of 55.
    const QSizeF size = child->layout(Room{room.width, unbounded});
    y += size.height();
    width = std::max(width, size.width());
  }
  // Stretch widens the column itself. The children keep the widths they returned and are painted
  // at the left.
  if (cross_ == CrossAxis::stretch && std::isfinite(room.width)) width = room.width;
  return {width, y};
}

void ColumnNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  // Under a clip (a band of a long sheet on screen) the children wholly above or below it are
  // not painted; the margin keeps strokes and anti-aliasing that reach past a child's edge.
  constexpr double margin = 8;
  std::optional<QRectF> visible;
  // The clip rectangle is in the painter's logical coordinates, as `at` is, so the comparison also
  // holds under a scaled parent. A clip from 100 to 200 becomes 92 to 208, and a child from 60 to
  // 90 is skipped.
  if (painter.hasClipping()) visible = painter.clipBoundingRect().adjusted(0, -margin, 0, margin);
  for (size_t i = 0; i < children_.size(); ++i) {
    const double top = at.y() + offsets_[i];
    if (visible && (top > visible->bottom() || top + children_[i]->size().height() < visible->top())) continue;
    const double free = size().width() - children_[i]->size().width();
    const double x = cross_ == CrossAxis::center ? free / 2 : cross_ == CrossAxis::end ? free : 0;
    children_[i]->paint(painter, QPointF(at.x() + std::max(0.0, x), top), context);
  }
}

// Walks the children to the first one that must end the part. With three indivisible children 300
// high, gap 10 and height 700, the offsets are 0, 310 and 620; the third would end at 920, so the
// head gets two children and the tail starts with the third, without a gap above it.
std::optional<Split> ColumnNode::split(double height) const {
  const auto make = [this](std::vector<NodePtr> head, std::vector<NodePtr> tail) {
    Split out{std::make_shared<ColumnNode>(std::move(head), gap_, cross_),
              std::make_shared<ColumnNode>(std::move(tail), gap_, cross_)};
    // Unbounded height again, so that each part reports its natural height and the tail can be
    // split further.
    out.head->layout(Room{room().width, unbounded});
    out.tail->layout(Room{room().width, unbounded});
    return out;
  };
  for (size_t i = 0; i < children_.size(); ++i) {
    const NodePtr& child = children_[i];
    const double top = offsets_[i];
    const std::vector<NodePtr> before(children_.begin(), children_.begin() + long(i));
    const std::vector<NodePtr> after(children_.begin() + long(i) + 1, children_.end());
    if (const auto* pageBreak = dynamic_cast<const PdfPageBreak*>(child.get())) {
      // A break in first place is passed over, as it would give an empty head. One that is taken
      // goes into neither part, so it cannot fire again in the tail. With freeSpace 100 and height
      // 700, a break at 620 leaves 80 and is taken; at 600 it leaves 100 and is not.
      if (i > 0 && pageBreak->breaksWith(height - top)) return make(before, after);
      continue;
    }
    const bool fits = top + child->size().height() <= height;
    // A child that fits is still opened when it holds a page break, because that break may end the
    // part early.
    if (fits && !child->containsPageBreak()) continue;
    if (auto part = child->split(height - top)) {
      std::vector<NodePtr> head = before;
      head.push_back(part->head);
      std::vector<NodePtr> tail{part->tail};
      tail.insert(tail.end(), after.begin(), after.end());
      return make(std::move(head), std::move(tail));
    }
    // The child fits and gave no split, so it stays whole in this part.
    if (fits) continue;
    // An oversized first child that cannot be divided gives nullopt, not an empty head with the
    // whole column as tail. The caller has to deal with the overflow.
    if (i == 0) return std::nullopt;
    std::vector<NodePtr> tail{child};
    tail.insert(tail.end(), after.begin(), after.end());
    return make(before, std::move(tail));
  }
  return std::nullopt;
}

// --- row

RowNode::RowNode(std::vector<RowChild> children, double gap, MainAxis main, CrossAxis cross)
    : children_(std::move(children)), gap_(gap), main_(main), cross_(cross) {
  std::erase_if(children_, [](const RowChild& c) { return !c.node; });
}

std::vector<NodePtr> RowNode::children() const {
  std::vector<NodePtr> out;
  for (const RowChild& c : children_) out.push_back(c.node);
  return out;
}

// Runs in three passes: children without flex take their width first, flexible ones share what is
// left, and then all are positioned, since alignment needs the row's final height and leftover
// width.
QSizeF RowNode::doLayout(Room room) {
  const size_t n = children_.size();
  const double gaps = n > 1 ? gap_ * double(n - 1) : 0;
  double used = gaps;
  int flexTotal = 0;
  for (const RowChild& c : children_) {
    if (c.flex > 0) {
      flexTotal += c.flex;
      continue;
    }
    // Each child is offered what the gaps and the earlier inflexible children left, so when room
    // is short the later ones are squeezed, down to 0.
    used += c.node->layout(Room{std::max(0.0, room.width - used), room.height}).width();
  }
  const double free = std::isfinite(room.width) ? std::max(0.0, room.width - used) : 0;
  double height = 0;
  for (const RowChild& c : children_) {
    if (c.flex > 0) {
      // With room 310, two gaps of 10 and a fixed child of 80, free is 210, and flex 1 and 2 get
      // 70 and 140. The divisor is positive here because it includes this child's own flex.
      const double share = std::isfinite(room.width) ? free * c.flex / flexTotal : unbounded;
      c.node->layout(Room{share, room.height});
      // Counts the width taken, not the share. What a flexible child leaves unused stays at the
      // right end of the row, because leftover is 0 as soon as one child is flexible.
      used += c.node->size().width();
    }
    height = std::max(height, c.node->size().height());
  }
  // Free width left over (no flexible child) is spread as the main axis says.
  const double leftover = flexTotal == 0 && std::isfinite(room.width) ? std::max(0.0, room.width - used) : 0;
  double lead = 0;
  double between = gap_;
  // Spread width comes on top of the gap. With leftover 60 and three children, spaceBetween adds
  // 30 between them, spaceAround leads with 10 and adds 20, and spaceEvenly leads with 15 and adds
  // 15. The tests on n avoid dividing by zero in an empty row or one with a single child.
  switch (main_) {
    case MainAxis::start: break;
    case MainAxis::center: lead = leftover / 2; break;
    case MainAxis::end: lead = leftover; break;
    case MainAxis::spaceBetween:
      if (n > 1) between += leftover / double(n - 1);
      else lead = 0;
      break;
    case MainAxis::spaceAround:
      lead = n ? leftover / double(n) / 2 : 0;
      between += n ? leftover / double(n) : 0;
      break;
    case MainAxis::spaceEvenly:
      lead = leftover / double(n + 1);
      between += leftover / double(n + 1);
      break;
  }
  positions_.clear();
  double x = lead;
  for (const RowChild& c : children_) {
    // Not negative, since height is that of the tallest child. A cross axis other than center or
    // end, stretch included, puts the child at the top.
    const double free = height - c.node->size().height();
    const double y = cross_ == CrossAxis::center ? free / 2 : cross_ == CrossAxis::end ? free : 0;
    positions_.emplace_back(x, y);
    x += c.node->size().width() + between;
  }
  // A row that spreads or shares its width must report the whole room, or its parent would align
  // it by a width smaller than the one its children were placed in.
  const bool fillsRoom = (flexTotal > 0 || main_ != MainAxis::start) && std::isfinite(room.width);
  return {fillsRoom ? room.width : used, height};
}

void RowNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  for (size_t i = 0; i < children_.size(); ++i) children_[i].node->paint(painter, at + positions_[i], context);
}

// --- stack

StackNode::StackNode(std::vector<NodePtr> children, Qt::Alignment alignment)
    : children_(std::move(children)), alignment_(alignment) {
  std::erase(children_, nullptr);
}

QSizeF StackNode::doLayout(Room room) {
  QSizeF size(0, 0);
  for (const NodePtr& child : children_) size = size.expandedTo(child->layout(room));
  positions_.clear();
  // Needs a second pass: the size to align in is known once the largest child has been measured.
  for (const NodePtr& child : children_) positions_.push_back(alignedIn(size, child->size(), alignment_));
  return size;
}

void StackNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->paint(painter, at + positions_[i], context);
}

// --- box

BoxNode::BoxNode(BoxStyle style, NodePtr child) : style_(std::move(style)), child_(std::move(child)) {}

std::vector<NodePtr> BoxNode::children() const {
  if (!child_) return {};
  return {child_};
}

QMarginsF BoxNode::inset() const {
  // A border width without a border colour takes no room, in line with paint(), which then draws
  // no border.
  const double b = style_.borderColor ? style_.borderWidth : 0;
  return style_.padding + QMarginsF(b, b, b, b);
}

QSizeF BoxNode::doLayout(Room room) {
  const QMarginsF in = inset();
  const double insetWidth = in.left() + in.right();
  const double insetHeight = in.top() + in.bottom();
  std::optional<double> width;
  // An infinite style width therefore means as wide as the room.
  if (style_.width) width = std::min(*style_.width, room.width);
  std::optional<double> height;
  if (style_.height) height = std::min(*style_.height, room.height);
  QSizeF childSize(0, 0);
  if (child_) {
    // The child gets what the inset leaves: width 200 with padding 10 and a border of 1 leaves 200
    // - 22 = 178. An unbounded room stays unbounded after the subtraction.
    const double childWidth = (width ? *width : room.width) - insetWidth;
    const double childHeight = (height ? *height : room.height) - insetHeight;
    childSize = child_->layout(Room{std::max(0.0, childWidth), std::max(0.0, childHeight)});
  }
  // If both the wanted width and the room are infinite, the box falls back to its child's width
  // plus the inset, so its size stays usable. Height works the same way.
  const double w = width ? finiteOr(*width, childSize.width() + insetWidth) : childSize.width() + insetWidth;
  const double h = height ? finiteOr(*height, childSize.height() + insetHeight) : childSize.height() + insetHeight;
  return {w, h};
}

// Paints fill, child and border in that order, so the border stays visible over a child that
// reaches the edge.
void BoxNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  const QRectF outer(at, size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (style_.fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(*style_.fill);
    if (style_.radius > 0) painter.drawRoundedRect(outer, style_.radius, style_.radius);
    else painter.fillRect(outer, *style_.fill);
  }
  if (child_) {
    // The inner save confines the clip to the child; otherwise the border would be clipped as
    // well.
    painter.save();
    if (style_.clip) {
      QPainterPath path;
      path.addRoundedRect(outer, style_.radius, style_.radius);
      painter.setClipPath(path, Qt::IntersectClip);
    }
    const QMarginsF in = inset();
    child_->paint(painter, at + QPointF(in.left(), in.top()), context);
    painter.restore();
  }
  if (style_.borderColor && style_.borderWidth > 0) {
    // A pen strokes evenly on both sides of its line, so the line is moved in by half the width to
    // stay inside the box. A border of 2 on a box from 0 to 100 runs from 1 to 99 and covers 0 to
    // 2 at the near edge. The radius shrinks by the same half, which keeps the outer corner at the
    // style's radius.
    const double half = style_.borderWidth / 2;
    const QRectF line = outer.adjusted(half, half, -half, -half);
    painter.setPen(QPen(*style_.borderColor, style_.borderWidth));
    painter.setBrush(Qt::NoBrush);
    const double r = std::max(0.0, style_.radius - half);
    if (r > 0) painter.drawRoundedRect(line, r, r);
    else painter.drawRect(line);
  }
  painter.restore();
}

std::optional<Split> BoxNode::split(double height) const {
  // A box of set height is one piece, as is one without a child.
  if (style_.height || !child_) return std::nullopt;
  const QMarginsF in = inset();
  // The child may use what the part's own inset leaves: at height 400 with an inset of 11 on each
  // side it is split at 378.
  auto part = child_->split(height - in.top() - in.bottom());
  if (!part) return std::nullopt;
  // Each part keeps the padding, fill and border: a card continued on the next page is a card.
  Split out{std::make_shared<BoxNode>(style_, part->head), std::make_shared<BoxNode>(style_, part->tail)};
  out.head->layout(room());
  out.tail->layout(room());
  return out;
}

// --- align

AlignNode::AlignNode(Qt::Alignment alignment, NodePtr child, std::optional<double> height)
    : alignment_(alignment), child_(std::move(child)), height_(height) {}

QSizeF AlignNode::doLayout(Room room) {
  const QSizeF childSize = child_ ? child_->layout(room) : QSizeF(0, 0);
  // Without a set height the node is as high as its child, so vertical alignment has an effect
  // just when a height is given.
  const double h = height_ ? std::min(*height_, room.height) : childSize.height();
  // Takes the full room width so there is space to align in, or the child's width when the room is
  // unbounded.
  const QSizeF size(finiteOr(room.width, childSize.width()), h);
  offset_ = alignedIn(size, childSize, alignment_);
  return size;
}

void AlignNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  paintChild(child_, painter, at + offset_, context);
}

// --- scale down

ScaleDownNode::ScaleDownNode(NodePtr child, std::optional<double> designWidth)
    : child_(std::move(child)), designWidth_(designWidth) {}

QSizeF ScaleDownNode::doLayout(Room room) {
  if (!child_) return {0, 0};
  // The child is measured at its design width, if it has one, and at any height, so it is laid out
  // as if it had the space and then shrunk as a picture, without wrapping anew.
  const QSizeF natural = child_->layout(Room{designWidth_ ? *designWidth_ : room.width, unbounded});
  // Reset on each layout, so an earlier, smaller room does not leave its scale behind.
  scale_ = 1;
  if (natural.width() > room.width && natural.width() > 0) scale_ = std::min(scale_, room.width / natural.width());
  // The smaller factor wins: 400 x 300 in 200 x 200 gives 0.5 for the width and about 0.67 for the
  // height, so the result is 200 x 150. Starting from 1 means a child is not enlarged.
  if (natural.height() > room.height && natural.height() > 0) scale_ = std::min(scale_, room.height / natural.height());
  return natural * scale_;
}

void ScaleDownNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  if (!child_) return;
  painter.save();
  // Moving before scaling keeps `at` itself unscaled; the child is then painted from the origin.
  painter.translate(at);
  painter.scale(scale_, scale_);
  child_->paint(painter, QPointF(0, 0), context);
  painter.restore();
}

// --- table

TableNode::TableNode(std::vector<TableColumn> columns, std::vector<std::vector<NodePtr>> rows, TableStyle style)
    : columns_(std::move(columns)), rows_(std::move(rows)), style_(style) {}

// Empty cells are left out, so positions in this list do not map to rows and columns.
std::vector<NodePtr> TableNode::children() const {
  std::vector<NodePtr> out;
  for (const auto& cells : rows_)
    for (const NodePtr& cell : cells)
      if (cell) out.push_back(cell);
  return out;
}

QSizeF TableNode::doLayout(Room room) {
  double fixed = 0;
  int flexTotal = 0;
  for (const TableColumn& c : columns_) {
    // A column without a width counts with a flex of at least 1, so a flex of 0 still gets a
    // share. With room 500, one fixed column of 100 and flex 1 and 3, free is 400 and the shares
    // are 100 and 300.
    if (c.width) fixed += *c.width;
    else flexTotal += std::max(1, c.flex);
  }
  const double free = std::isfinite(room.width) ? std::max(0.0, room.width - fixed) : 0;
  widths_.clear();
  for (const TableColumn& c : columns_)
    widths_.push_back(c.width ? *c.width : flexTotal ? free * std::max(1, c.flex) / flexTotal : 0);
  heights_.clear();
  const QMarginsF& pad = style_.cellPadding;
  for (const auto& cells : rows_) {
    double h = 0;
    // Rows may be shorter than the column list, and cells beyond the last column are neither
    // measured nor painted.
    for (size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
      if (!cells[i]) continue;
      const double inner = std::max(0.0, widths_[i] - pad.left() - pad.right());
      h = std::max(h, cells[i]->layout(Room{inner, unbounded}).height());
    }
    // The tallest cell sets the row height; a row of empty cells still has its padding.
    heights_.push_back(h + pad.top() + pad.bottom());
  }
  return {std::accumulate(widths_.begin(), widths_.end(), 0.0), std::accumulate(heights_.begin(), heights_.end(), 0.0)};
}

void TableNode::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  const QMarginsF& pad = style_.cellPadding;
  double y = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    double x = 0;
    for (size_t i = 0; i < rows_[r].size() && i < widths_.size(); ++i) {
      paintChild(rows_[r][i], painter, at + QPointF(x + pad.left(), y + pad.top()), context);
      x += widths_[i];
    }
    y += heights_[r];
  }
  if (style_.lineWidth <= 0) return;
  painter.save();
  painter.setPen(QPen(style_.lineColor, style_.lineWidth));
  const double right = size().width();
  double yLine = 0;
  // One line more than there are rows, for the bottom edge. The loop leaves yLine at the table's
  // full height, which the vertical lines below use as their end.
  for (size_t r = 0; r <= heights_.size(); ++r) {
    painter.drawLine(at + QPointF(0, yLine), at + QPointF(right, yLine));
    if (r < heights_.size()) yLine += heights_[r];
  }
  double xLine = 0;
  for (size_t i = 0; i <= widths_.size(); ++i) {
    painter.drawLine(at + QPointF(xLine, 0), at + QPointF(xLine, yLine));
    if (i < widths_.size()) xLine += widths_[i];
  }
  painter.restore();
}

std::optional<Split> TableNode::split(double height) const {
  size_t fit = 0;
  double y = 0;
  while (fit < heights_.size() && y + heights_[fit] <= height) y += heights_[fit++];
  // Rows are not cut: with three rows of 30 and height 70, two fit and the third goes to the tail.
  // No split is given when not even the first row fits or when all do.
  if (fit == 0 || fit == rows_.size()) return std::nullopt;
  Split out{std::make_shared<TableNode>(columns_, std::vector(rows_.begin(), rows_.begin() + long(fit)), style_),
            std::make_shared<TableNode>(columns_, std::vector(rows_.begin() + long(fit), rows_.end()), style_)};
  // The same room gives both parts the same column widths, so the columns line up across pages.
  out.head->layout(room());
  out.tail->layout(room());
  return out;
}

// --- rule, spacer, image

RuleNode::RuleNode(double thickness, QColor color, std::optional<double> length)
    : thickness_(thickness), color_(color), length_(length) {}

QSizeF RuleNode::doLayout(Room room) {
  // Without a length the rule spans its room, or has no width when the room is unbounded.
  const double width = length_ ? *length_ : finiteOr(room.width, 0);
  return {width, thickness_};
}

void RuleNode::paint(QPainter& painter, QPointF at, const PaintContext&) const {
  painter.fillRect(QRectF(at, size()), color_);
}

QSizeF SpacerNode::doLayout(Room) { return {width_, height_}; }

ImageNode::ImageNode(QImage image, double width, double height, Qt::Alignment alignment)
    : image_(std::move(image)), width_(width), height_(height), alignment_(alignment) {}

QSizeF ImageNode::doLayout(Room) { return {width_, height_}; }

void ImageNode::paint(QPainter& painter, QPointF at, const PaintContext&) const {
  // A null image draws nothing but still takes its width and height in the layout.
  if (image_.isNull()) return;
  // Fits the picture inside the node without distortion: 400 x 200 in a node of 100 x 100 is drawn
  // at 100 x 50, and centred it starts 25 down.
  QSizeF drawn = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
  drawLosslessImage(painter, QRectF(at + alignedIn(size(), drawn, alignment_), drawn), image_);
}

}  // namespace vx::pdf
