#pragma once

// Printed content as a tree of nodes in points (1 unit = 1/72 inch): laid out once for a width,
// then painted by the same code onto PDF pages and onto the screen. A node is laid out in a room
// (the width and height its parent gives it) and never takes more than the room: a fixed size
// larger than the room gets the room. Nodes that can continue on the next page split into a
// head that fits a height and the rest.

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace vx::pdf {

inline constexpr double unbounded = std::numeric_limits<double>::infinity();

struct Room {
  double width = unbounded;
  double height = unbounded;
};

class PrintNode;
using NodePtr = std::shared_ptr<PrintNode>;

// The rasters a run paints its captures from, built once per capture node and kept for the run
// (the page count and the pages paint the same nodes).
class CaptureImages {
public:
  const QImage* find(const PrintNode* node) const;
  const QImage& put(const PrintNode* node, QImage image);

private:
  std::map<const PrintNode*, QImage> images_;
};

// How a paint pass draws: on a PDF page captures become rasters; on screen they draw their child.
struct PaintContext {
  bool print = false;
  CaptureImages* captures = nullptr;  // print only; none draws rasters without keeping them
};

// A head that fits a height and the rest, both laid out at the node's width.
struct Split {
  NodePtr head;
  NodePtr tail;
};

class PrintNode {
public:
  virtual ~PrintNode() = default;

  // Lays the node out in `room` and returns the size it takes (within the room).
  QSizeF layout(Room room);
  QSizeF size() const { return size_; }
  // The room of the last layout.
  Room room() const { return room_; }

  // Paints the laid-out node with its top left corner at `at`.
  virtual void paint(QPainter& painter, QPointF at, const PaintContext& context) const = 0;
  // Splits the laid-out node so that the head is at most `height` high; none when no head fits.
  virtual std::optional<Split> split(double height) const;
  // The nodes inside this one, for walks over the tree (captures, keys, page breaks).
  virtual std::vector<NodePtr> children() const { return {}; }
  // Whether a page break sits anywhere inside (the paginator then splits it at the break).
  bool containsPageBreak() const;

protected:
  virtual QSizeF doLayout(Room room) = 0;

private:
  QSizeF size_;
  Room room_;
};

enum class MainAxis { start, center, end, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxis { start, center, end, stretch };

// Children one below the other, `gap` apart. As wide as its widest child (the room with stretch).
class ColumnNode : public PrintNode {
public:
  ColumnNode(std::vector<NodePtr> children, double gap = 0, CrossAxis cross = CrossAxis::start);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::optional<Split> split(double height) const override;
  std::vector<NodePtr> children() const override { return children_; }
  double gap() const { return gap_; }
  const std::vector<double>& offsets() const { return offsets_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  std::vector<NodePtr> children_;
  double gap_;
  CrossAxis cross_;
  std::vector<double> offsets_;
};

// One child of a row, with the share of the row's free width it takes (0: its own width).
struct RowChild {
  NodePtr node;
  int flex = 0;
};

// Children side by side, `gap` apart; flexible children share the width the others leave, and
// without any the free width is spread as `main` says. As wide as the room when it spreads or
// flexes, else as its children.
class RowNode : public PrintNode {
public:
  RowNode(std::vector<RowChild> children, double gap = 0, MainAxis main = MainAxis::start,
          CrossAxis cross = CrossAxis::start);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::vector<NodePtr> children() const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  std::vector<RowChild> children_;
  double gap_;
  MainAxis main_;
  CrossAxis cross_;
  std::vector<QPointF> positions_;
};

// Children over each other, each aligned in the stack, which is as large as its largest child.
class StackNode : public PrintNode {
public:
  explicit StackNode(std::vector<NodePtr> children, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::vector<NodePtr> children() const override { return children_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  std::vector<NodePtr> children_;
  Qt::Alignment alignment_;
  std::vector<QPointF> positions_;
};

struct BoxStyle {
  std::optional<double> width;  // unbounded: the room's width
  std::optional<double> height;
  QMarginsF padding;
  std::optional<QColor> fill;
  std::optional<QColor> borderColor;
  double borderWidth = 0;
  double radius = 0;
  bool clip = false;
};

// A child with padding, fill, border and rounded corners, optionally of a fixed size. A box
// without a fixed height splits between the lines or children of its child, and each part keeps
// the padding and the decoration.
class BoxNode : public PrintNode {
public:
  BoxNode(BoxStyle style, NodePtr child);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::optional<Split> split(double height) const override;
  std::vector<NodePtr> children() const override;
  const BoxStyle& style() const { return style_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  QMarginsF inset() const;
  BoxStyle style_;
  NodePtr child_;
};

// A child aligned in the whole width of the room (and in `height` when given).
class AlignNode : public PrintNode {
public:
  AlignNode(Qt::Alignment alignment, NodePtr child, std::optional<double> height = std::nullopt);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::vector<NodePtr> children() const override { return {child_}; }

protected:
  QSizeF doLayout(Room room) override;

private:
  Qt::Alignment alignment_;
  NodePtr child_;
  std::optional<double> height_;
  QPointF offset_;
};

// A child laid out at `designWidth` (the room's width when none) and shrunk, never grown, until it
// fits the room.
class ScaleDownNode : public PrintNode {
public:
  explicit ScaleDownNode(NodePtr child, std::optional<double> designWidth = std::nullopt);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::vector<NodePtr> children() const override { return {child_}; }
  double scale() const { return scale_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  NodePtr child_;
  std::optional<double> designWidth_;
  double scale_ = 1;
};

// A table: column widths are fixed points or shares of what the fixed ones leave; each cell is
// padded, rows are as high as their highest cell, and lines of `lineWidth` are drawn between and
// around the cells. Splits between rows.
struct TableColumn {
  std::optional<double> width;
  int flex = 1;
};
struct TableStyle {
  QMarginsF cellPadding;
  QColor lineColor = Qt::black;
  double lineWidth = 0;  // 0: no lines
};
class TableNode : public PrintNode {
public:
  TableNode(std::vector<TableColumn> columns, std::vector<std::vector<NodePtr>> rows, TableStyle style = {});
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::optional<Split> split(double height) const override;
  std::vector<NodePtr> children() const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  std::vector<TableColumn> columns_;
  std::vector<std::vector<NodePtr>> rows_;
  TableStyle style_;
  std::vector<double> widths_;
  std::vector<double> heights_;
};

// A line `thickness` high across the room (or `length` wide).
class RuleNode : public PrintNode {
public:
  RuleNode(double thickness, QColor color, std::optional<double> length = std::nullopt);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  double thickness_;
  QColor color_;
  std::optional<double> length_;
};

// Empty room of a fixed size.
class SpacerNode : public PrintNode {
public:
  SpacerNode(double width, double height) : width_(width), height_(height) {}
  void paint(QPainter&, QPointF, const PaintContext&) const override {}

protected:
  QSizeF doLayout(Room room) override;

private:
  double width_;
  double height_;
};

// A decoded picture of `width` x `height` points, fitted inside (aspect kept) and aligned.
// Drawn losslessly: the PDF keeps its pixels as they are.
class ImageNode : public PrintNode {
public:
  ImageNode(QImage image, double width, double height, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  const QImage& image() const { return image_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  QImage image_;
  double width_;
  double height_;
  Qt::Alignment alignment_;
};

// Shorthands for building trees.
inline NodePtr column(std::vector<NodePtr> children, double gap = 0, CrossAxis cross = CrossAxis::start) {
  return std::make_shared<ColumnNode>(std::move(children), gap, cross);
}
inline NodePtr row(std::vector<RowChild> children, double gap = 0, MainAxis main = MainAxis::start,
                   CrossAxis cross = CrossAxis::start) {
  return std::make_shared<RowNode>(std::move(children), gap, main, cross);
}
inline NodePtr box(BoxStyle style, NodePtr child) {
  return std::make_shared<BoxNode>(std::move(style), std::move(child));
}
inline NodePtr padded(QMarginsF padding, NodePtr child) {
  BoxStyle style;
  style.padding = padding;
  return box(style, std::move(child));
}
inline NodePtr sized(double width, double height, NodePtr child = nullptr) {
  BoxStyle style;
  style.width = width;
  style.height = height;
  return box(style, std::move(child));
}
inline NodePtr spacer(double height) { return std::make_shared<SpacerNode>(0, height); }
inline NodePtr rule(double thickness, QColor color) { return std::make_shared<RuleNode>(thickness, color); }

// Every node of the tree below `root` (and `root`), parents before children, children in order.
void visitTree(const NodePtr& root, const std::function<void(const NodePtr&)>& visit);

}  // namespace vx::pdf
