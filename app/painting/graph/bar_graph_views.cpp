/*
 * Lays out, paints and hit-tests the bar graph views through one shared frame that branches on
 * graph type and size. layout() is the single source of geometry: paint() and barGroupAt() both
 * call it with the same inputs, so a point is tested against the rectangles that were drawn.
 * Header heights are measured from fonts and picture sizes, and the charts begin where the headers
 * end. Bars are left to GraphBarChart and element rows to ElementHeaderRow. Nothing is kept
 * between calls.
 */
#include "painting/graph/bar_graph_views.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "painting/print_specs/pdf_styles.h"
#include "painting/print_specs/reports_printing_specs.h"
#include "utils/constants/colors.h"

namespace vx::graph {

namespace {

// By-element has a single chart, which takes the left slots of the layout; the loops below stop
// before the right half for it.
bool hasTwoCharts(GraphType type) { return type != GraphType::byElement; }

// The gap above an element header: 5 on compare for the energy-cycle and by-element views.
double topGap(GraphType type, GraphSize size) {
  return size == GraphSize::compare && (type == GraphType::energyCycle || type == GraphType::byElement) ? 5 : 0;
}

bool hasElementHeader(GraphType type) { return type == GraphType::energyCycle || type == GraphType::byElement; }

// The inset of a header on its half's outer side.
double outerInset(GraphType type, GraphSize size) {
  return type == GraphType::baseline && size == GraphSize::thumbnail ? 0 : 30;
}

// The picture, text and sizes of a baseline or yin/yang header.
struct PictureHeader {
  // Borrowed from the inputs' pictures, so a header must not outlive the inputs it was made from.
  const QImage* picture = nullptr;
  double pictureHeight = 0;
  QString word;
  double wordSize = 0;
  int wordWeight = 700;
  QString value;  // the yin or yang level
  double valueSize = 0;
  double padding = 5;

  // The tallest of picture, word and value sets the height, with padding above and below. It uses
  // the nominal picture height, so a picture that failed to load does not change the layout.
  double height() const {
    double content = std::max(pictureHeight, textLineHeight(wordSize, wordWeight));
    if (!value.isEmpty()) content = std::max(content, textLineHeight(valueSize, 700));
    return 2 * padding + content;
  }
};

// Any type other than baseline is treated as yin/yang, so callers sort out the types with element
// headers first.
PictureHeader pictureHeader(GraphType type, bool left, const BarGraphInputs& in) {
  const GraphSize size = in.customGraphSize;
  PictureHeader h;
  if (type == GraphType::baseline) {
    const bool thumb = size == GraphSize::thumbnail;
    const bool smallHeader = isSmallHeaderSize(size);
    h.picture = left ? &in.pictures.hand : &in.pictures.foot;
    h.pictureHeight = thumb ? 6 : smallHeader ? (left ? 10 : 12) : 20;
    h.word = left ? QStringLiteral("HAND") : QStringLiteral("FOOT");
    h.wordSize = thumb ? 6 : smallHeader ? 9 : 16;
    h.padding = thumb ? 1 : 5;
    return h;
  }
  const bool small = isSmallHeaderSize(size);
  h.picture = left ? &in.pictures.yin : &in.pictures.yang;
  h.pictureHeight = small ? 14 : 20;
  h.word = left ? QStringLiteral("YIN: ") : QStringLiteral("YANG: ");
  h.wordSize = small ? 12 : 15;
  h.wordWeight = 500;
  std::optional<double> level;
  if (in.barData) level = left ? in.barData->yinLevel : in.barData->yangLevel;
  // The level is cut toward zero, not rounded: 57.9 shows as "57". Without bar data it shows "0",
  // so the value is never empty for this header.
  h.value = QString::number(static_cast<long long>(std::trunc(level.value_or(0))));
  h.valueSize = small ? 12 : 16;
  return h;
}

void paintPictureHeader(QPainter& p, const QRectF& strip, const PictureHeader& h) {
  p.fillRect(strip, AppColor::graphing().band);
  const double pictureWidth = h.picture ? pictureWidthAtHeight(*h.picture, h.pictureHeight) : 0;
  const double wordWidth = textWidth(h.word, h.wordSize, h.wordWeight);
  const double valueWidth = h.value.isEmpty() ? 0 : textWidth(h.value, h.valueSize, 700);
  // Picture, gap, word and value are centred as one group. With widths of 20, 5, 40 and 15 the
  // total is 80 and drawing starts 40 left of the centre.
  const double total = pictureWidth + 5 + wordWidth + valueWidth;
  double x = strip.center().x() - total / 2;
  const double cy = strip.center().y();
  if (h.picture)
    drawPicture(p, *h.picture, QRectF(x, cy - h.pictureHeight / 2, pictureWidth, h.pictureHeight), PictureFit::contain);
  x += pictureWidth + 5;
  p.setPen(Qt::white);
  setGraphFont(p, h.wordSize, h.wordWeight);
  const double wordHeight = textLineHeight(h.wordSize, h.wordWeight);
  // The box is 1 wider than the measured text to leave it some slack; x still advances by the
  // measured width, so the value's position is unaffected.
  drawTextLine(p, QRectF(x, cy - wordHeight / 2, wordWidth + 1, wordHeight), Qt::AlignLeft | Qt::AlignVCenter, h.word);
  if (!h.value.isEmpty()) {
    x += wordWidth;
    setGraphFont(p, h.valueSize, 700);
    const double valueHeight = textLineHeight(h.valueSize, 700);
    drawTextLine(p, QRectF(x, cy - valueHeight / 2, valueWidth + 1, valueHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 h.value);
  }
}

// Without bar data the element keeps its colour and name and shows 0.
ElementHeaderRecord record(const GetBarData* data, const QString& element, int value) {
  return {GraphingColor::elementColor(element), element, double(data ? value : 0)};
}

int average(const GetBarData* data, const char* element) {
  return data ? data->elementAverage(QString::fromLatin1(element)) : 0;
}

QRectF halfRect(GraphType type, const QRectF& content, GraphSize size, bool left) {
  if (!hasTwoCharts(type)) return content;
  const double gap = BarGraphView::halfGap(type, size);
  // The gap is taken out before halving: a content width of 210 with a gap of 10 gives two halves
  // of 100, the right one starting 110 from the left.
  const double width = (content.width() - gap) / 2;
  return left ? QRectF(content.left(), content.top(), width, content.height())
              : QRectF(content.left() + width + gap, content.top(), width, content.height());
}

double halfHeaderHeight(GraphType type, GraphSize size, bool left, const BarGraphInputs& in) {
  if (hasElementHeader(type))
    return ElementHeaderCell::height(size) + (size == GraphSize::responsiveOnGraphingScreen ? 5 : 0);
  return pictureHeader(type, left, in).height();
}

}  // namespace

double BarGraphView::halfGap(GraphType type, GraphSize size) {
  // Tested before the baseline case, so mini has the same gap for all types.
  if (size == GraphSize::mini) return 5;
  if (type == GraphType::baseline && size == GraphSize::thumbnail) return 1;
  return 10;
}

double BarGraphView::headerHeight(GraphType type, GraphSize size) {
  // Default inputs are enough here, since the height depends on type and size and not on the level
  // or on loaded pictures.
  BarGraphInputs in;
  in.customGraphSize = size;
  return std::max(halfHeaderHeight(type, size, true, in), halfHeaderHeight(type, size, false, in));
}

std::optional<double> BarGraphView::preferredHeight(GraphType type, const BarGraphInputs& in) {
  const GraphSize size = in.customGraphSize;
  const auto chart = barChartSizes(size, in.screen).height;
  if (!chart) return std::nullopt;
  double header = halfHeaderHeight(type, size, true, in);
  // The halves may differ in header height, as the small hand and foot pictures do (10 and 12), so
  // the taller one decides and both charts fit.
  if (hasTwoCharts(type)) header = std::max(header, halfHeaderHeight(type, size, false, in));
  return topGap(type, size) + header + *chart;
}

BarGraphLayout BarGraphView::layout(GraphType type, const QRectF& box, const BarGraphInputs& in) {
  const GraphSize size = in.customGraphSize;
  BarGraphLayout l;
  l.content = box;
  // Trimmed before the halves are computed, so both give up part of the padding and not just the
  // right one.
  if (size == GraphSize::responsiveOnGraphingScreen) l.content.setRight(box.right() - graphingScreenRightPadding);
  const auto fixedChart = barChartSizes(size, in.screen).height;
  const double inset = outerInset(type, size);
  for (bool left : {true, false}) {
    if (!left && !hasTwoCharts(type)) break;
    const QRectF half = halfRect(type, l.content, size, left);
    const double top = half.top() + topGap(type, size);
    const double headerHeight = halfHeaderHeight(type, size, left, in);
    QRectF header(half.left(), top, half.width(), headerHeight);
    // A single header is inset on both sides; a half's header only on its outer side, so it
    // reaches up to the gap in the middle.
    if (!hasTwoCharts(type)) header.adjust(inset, 0, -inset, 0);
    else if (left) header.setLeft(header.left() + inset);
    else header.setRight(header.right() - inset);
    const double chartTop = top + headerHeight;
    // A fixed chart height is used even if the box is shorter. Otherwise the chart fills what the
    // header leaves, clamped at 0 so a very low box cannot give a negative height.
    const double chartHeight = fixedChart ? *fixedChart : std::max(0.0, half.bottom() - chartTop);
    const QRectF chart(half.left(), chartTop, half.width(), chartHeight);
    (left ? l.leftHeader : l.rightHeader) = header;
    (left ? l.leftChart : l.rightChart) = chart;
  }
  if (type == GraphType::baseline && size == GraphSize::mini && in.screening) {
    // Over the right chart: 0 from its left, 35 from its right, 60 from its bottom, 5 of padding.
    const print::PrintTextStyle style = print::PdfStyles::paragraph();
    const double width = l.rightChart.width() - 35 - 5;
    // The width comes first because the wrapped height depends on it. In a chart 240 wide and 190
    // high the note is 200 wide; if it wraps to a height of 40, its top lies 90 below the chart's
    // top.
    const double height = wrappedTextHeight(BaselineGraph::screeningNote, *style.size, *style.weight, width);
    l.screeningNote = QRectF(l.rightChart.left() + 5, l.rightChart.bottom() - 60 - height, width, height);
  }
  return l;
}

GraphBarChart::Inputs BarGraphView::chartInputs(GraphType type, bool left, const BarGraphInputs& in) {
  // The by-element chart always passes true as its first value, whatever half is asked for.
  return {left || type == GraphType::byElement, in.barData, type, in.customGraphSize, in.measurementScale, in.screen};
}

std::optional<BarGraphView::Hit> BarGraphView::barGroupAt(GraphType type, const QRectF& box, const BarGraphInputs& in,
                                                          QPointF point) {
  const BarGraphLayout l = layout(type, box, in);
  for (bool left : {true, false}) {
    if (!left && !hasTwoCharts(type)) break;
    const QRectF chart = left ? l.leftChart : l.rightChart;
    // Each chart is asked with the inputs it is painted with. A point in a header or in the gap
    // between the halves matches neither chart and gives no hit.
    if (const auto group = GraphBarChart::barGroupAt(chart, chartInputs(type, left, in), point))
      return Hit{left, *group};
  }
  return std::nullopt;
}

ElementHeaderRow EnergyCycleGraph::graphTitle(bool firstHalf, const Inputs& in) {
  // A plain pointer is enough, as the inputs hold the data for the length of the call. It may be
  // null, which turns the values into 0.
  const GetBarData* d = in.barData.get();
  ElementHeaderRow row;
  row.graphSize = in.customGraphSize;
  if (firstHalf)
    row.items = {record(d, QStringLiteral("Metal"), average(d, "Metal")),
                 record(d, QStringLiteral("Earth"), average(d, "Earth")),
                 record(d, QStringLiteral("Emperor Fire"), d ? d->emperorValue() : 0)};
  else
    row.items = {record(d, QStringLiteral("Water"), average(d, "Water")),
                 record(d, QStringLiteral("Minister Fire"), d ? d->ministerValue() : 0),
                 record(d, QStringLiteral("Wood"), average(d, "Wood"))};
  return row;
}

ElementHeaderRow ByElementGraph::elementAveragesHeader(const Inputs& in) {
  const GetBarData* d = in.barData.get();
  ElementHeaderRow row;
  row.graphSize = in.customGraphSize;
  // This list fixes the order of the elements from left to right.
  for (const char* element : {"Wood", "Emperor Fire", "Minister Fire", "Earth", "Metal", "Water"})
    row.items.push_back(record(d, QString::fromLatin1(element), average(d, element)));
  return row;
}

void BarGraphView::paint(GraphType type, QPainter& p, const QRectF& box, const BarGraphInputs& in) {
  const BarGraphLayout l = layout(type, box, in);
  const GraphSize size = in.customGraphSize;
  // Saved and restored so that the pens, fonts and render hints set below do not leak to the
  // caller.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (bool left : {true, false}) {
    if (!left && !hasTwoCharts(type)) break;
    const QRectF header = left ? l.leftHeader : l.rightHeader;
    if (hasElementHeader(type)) {
      const ElementHeaderRow row = type == GraphType::energyCycle ? EnergyCycleGraph::graphTitle(left, in)
                                                                  : ByElementGraph::elementAveragesHeader(in);
      // Lays a white ground under the whole strip before the row is drawn over it.
      if (size == GraphSize::mini) p.fillRect(header, Qt::white);
      const double padTop = size == GraphSize::responsiveOnGraphingScreen ? 5 : 0;
      row.paint(p, header.adjusted(0, padTop, 0, 0), in.print);
    } else {
      paintPictureHeader(p, header, pictureHeader(type, left, in));
    }
    GraphBarChart::paint(p, left ? l.leftChart : l.rightChart, chartInputs(type, left, in));
  }
  // Drawn after the loop so that the note lies over the right chart. The style must be the one
  // layout() measured with, or the text would no longer fit its rectangle.
  if (l.screeningNote) {
    const print::PrintTextStyle style = print::PdfStyles::paragraph();
    setGraphFont(p, *style.size, *style.weight);
    p.setPen(*style.color);
    p.drawText(*l.screeningNote, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, BaselineGraph::screeningNote);
  }
  p.restore();
}

}  // namespace vx::graph
