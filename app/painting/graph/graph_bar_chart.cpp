/*
 * Lays out and paints one bar chart of paired left and right bars, with level lines, axis titles
 * and bands that depend on the chart type and size. Everything starts from one layout, computed
 * from the box and the inputs, which fixes the axis, the title strips, the plot area and the left
 * edge of each bar group. Painting and hit testing both use that layout, so a touch lands on the
 * bar that is seen. Painting runs in a fixed order from background to header, and later steps
 * cover earlier ones. The bars are borrowed from the input data, not copied.
 */
#include "painting/graph/graph_bar_chart.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "utils/constants/colors.h"
#include "utils/round_half_away.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {

// The headroom keeps the highest bars below the plot's top. A scale of 100 gives a maximum of 103,
// or 120 for mini, with a label every 10. A scale of 200 gives 205 or 240, with a label every 25.
BarChartAxis barChartAxis(double measurementScale, GraphSize size) {
  const bool hundred = measurementScale == 100;
  const double headroom = size == GraphSize::mini ? (hundred ? 20 : 40) : (hundred ? 3 : 5);
  return {measurementScale + headroom, measurementScale == 200 ? 25 : 10};
}

// Labels stop at the scale and leave the headroom bare: on a mini axis of 120 the values 110 and
// 120 are skipped, and on one of 240 the value 225. The step must be positive, or the loop would
// not end.
std::vector<int> valueAxisLabels(const BarChartAxis& axis) {
  std::vector<int> labels;
  for (int value = 0; value <= axis.maximum; value += axis.labelStep) {
    if (value > 200 && axis.maximum > 200) continue;
    if (value > 100 && axis.maximum < 200) continue;
    labels.push_back(value);
  }
  return labels;
}

// Low is tested before mean and mean before high, so the lower level gives the colour when two
// coincide.
std::optional<QColor> levelLineColor(int value, int low, int mean, int high) {
  const GraphingColor& c = AppColor::graphing();
  if (value == low) return c.low;
  if (value == mean) return c.normal;
  if (value == high) return c.high;
  return std::nullopt;
}

// The tests run the other way round from the line colours: when mean and high are both 60, the
// line is in the normal colour but the label counts as high.
std::optional<LevelLabel> levelLabelAt(int value, int low, int mean, int high) {
  if (value == high) return LevelLabel::high;
  if (value == mean) return LevelLabel::mean;
  if (value == low) return LevelLabel::low;
  return std::nullopt;
}

// Both limits belong to the middle range: screen heights from 800 to 1250 inclusive give 10.
double levelLabelMargin(double screenHeight) {
  if (screenHeight > 1250) return 0;
  return screenHeight < 800 ? 20 : 10;
}

namespace {

// The callers return a span, which doesn't own its elements, so the empty list must outlive the
// call. Hence it is static.
const std::vector<BarData>& emptyBars() {
  static const std::vector<BarData> none;
  return none;
}

// x positions of `count` items of `width` spread over [left, left + span] with equal space around
// each.
std::vector<double> spreadAround(double left, double span, int count, double width) {
  std::vector<double> out;
  // Without items there is nothing to place, and the gap below would divide by zero.
  if (count <= 0) return out;
  // Half a gap stands at either end. Three items of 40 in a span of 300 have gaps of 60 and start
  // at 30, 130 and 230. If the items are too wide the gap turns negative and they overlap evenly
  // instead of being shrunk.
  const double gap = (span - count * width) / count;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(left + gap / 2 + i * (width + gap));
  return out;
}

// The header words of the yin/yang and energy-cycle bands, per chart.
std::array<QString, 3> bandLabels(GraphType type, bool left) {
  if (type == GraphType::yinYang)
    return left ? std::array<QString, 3>{QStringLiteral("TAI YIN"), QStringLiteral("SHAO YIN"),
                                         QStringLiteral("JUI YIN")}
                : std::array<QString, 3>{QStringLiteral("TAI YANG"), QStringLiteral("   SHAO YANG"),
                                         QStringLiteral("YANG MING")};
  return left
             ? std::array<QString, 3>{QStringLiteral("3AM-7AM"), QStringLiteral("7AM-11AM"), QStringLiteral("11AM-3PM")}
             : std::array<QString, 3>{QStringLiteral("3PM-7PM"), QStringLiteral("7PM-11PM"),
                                      QStringLiteral("11PM-3AM")};
}

// The top band of a chart's header, inset on the chart's outer side.
QRectF headerBandRect(const GraphBarChart::Layout& l, const GraphBarChart::Inputs& in) {
  const double height = in.customGraphSize == GraphSize::mini ? 15 : 25;
  QRectF band(l.box.left(), l.box.top(), l.box.width(), height);
  // The side cut off here is the one that carries the title strip. The dividers are inset in the
  // same way, so the header words line up with the sections below.
  if (in.isLeftGraph) band.setLeft(band.left() + GraphBarChart::sideStrip);
  else band.setRight(band.right() - GraphBarChart::sideStrip);
  return band;
}

// Each element gets a column in its faded colour, filled from the foot up to the element's average
// in the full colour. The maximum must be that of the chart's axis, so that the fill can be read
// against the bars.
void paintElementBands(QPainter& p, const QRectF& rect, double maximum, double headerHeight, const GetBarData& data) {
  static const std::array<QString, 6> elements = {QStringLiteral("Wood"),          QStringLiteral("Emperor Fire"),
                                                  QStringLiteral("Minister Fire"), QStringLiteral("Earth"),
                                                  QStringLiteral("Metal"),         QStringLiteral("Water")};
  const double cellWidth = rect.width() / elements.size();
  const double columnTop = rect.top() + headerHeight;
  const double columnHeight = rect.height() - headerHeight;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const QColor colour = GraphingColor::elementColor(elements[i]);
    const QColor faded = withOpacity(colour, 0.4);
    const double x = rect.left() + i * cellWidth;
    // The header part is filled apart from the column, which starts below it. The translucent
    // colour is therefore laid down once per area and doesn't darken by overlapping.
    if (headerHeight > 0) p.fillRect(QRectF(x, rect.top(), cellWidth, headerHeight), faded);
    const double average = std::clamp<double>(data.elementAverage(elements[i]), 0, maximum);
    // The weights are whole hundredths and at least 1, so neither part vanishes entirely. With a
    // maximum of 103, an average of 50 gives 5300 to 5000, a fill of about 48.5%, and an average
    // of 0 still gives 1 part in 10301.
    const auto weight = [](double w) { return std::clamp<double>(roundHalfAwayFromZero(w * 100), 1, 100000); };
    const double upper = weight(maximum - average);
    const double lower = weight(average);
    const double lowerHeight = columnHeight * lower / (upper + lower);
    p.fillRect(QRectF(x, columnTop, cellWidth, columnHeight - lowerHeight), faded);
    p.fillRect(QRectF(x, columnTop + columnHeight - lowerHeight, cellWidth, lowerHeight), colour);
  }
}

void paintBandLabels(QPainter& p, const QRectF& band, const GraphBarChart::Inputs& in) {
  const GraphSize size = in.customGraphSize;
  const bool mini = size == GraphSize::mini;
  // The later tests override the earlier ones. A small yin/yang chart uses 6 in portrait but the
  // screen-scaled 12 in landscape, while a small energy-cycle chart uses 6 in both.
  double fontSize = in.screen.spMin(12);
  if (mini) fontSize = 9;
  if (in.graphType == GraphType::yinYang && size == GraphSize::small && !in.screen.landscape()) fontSize = 6;
  if (in.graphType == GraphType::energyCycle && size == GraphSize::small) fontSize = 6;
  setGraphFont(p, fontSize, 700);
  p.setPen(mini ? QColor(Qt::black) : AppColor::graphing().headerText);
  const auto labels = bandLabels(in.graphType, in.isLeftGraph);
  if (in.graphType == GraphType::yinYang) {
    // Equal thirds, each label centred in its third.
    for (int i = 0; i < 3; ++i) {
      const QRectF third(band.left() + i * band.width() / 3, band.top(), band.width() / 3, band.height());
      drawTextLine(p, third, Qt::AlignCenter, labels[i]);
    }
    return;
  }
  std::array<double, 3> widths{};
  double total = 0;
  // The widths must be measured at the size and weight set above, or the words would be spaced
  // wrongly.
  for (int i = 0; i < 3; ++i) total += widths[i] = textWidth(labels[i], fontSize, 700);
  // The words differ in width, so the space around them is made equal instead of their cells.
  // Widths of 60, 70 and 80 in a band of 300 leave gaps of 30 and start at 15, 105 and 205, with
  // 15 left at the end.
  const double gap = (band.width() - total) / 3;
  double x = band.left() + gap / 2;
  for (int i = 0; i < 3; ++i) {
    drawTextLine(p, QRectF(x, band.top(), widths[i], band.height()), Qt::AlignCenter, labels[i]);
    x += widths[i] + gap;
  }
}

}  // namespace

// Values beyond the axis stop at the plot's edge. On an axis of 103 and a plot 206 high, 50 lies
// 100 above the bottom and 150 lies at the top. An axis maximum of 0 puts everything at the
// bottom, and a negative one is not allowed by the clamp.
double GraphBarChart::Layout::yOf(double value) const {
  const double v = std::clamp(value, 0.0, axis.maximum);
  return plot.bottom() - (axis.maximum > 0 ? v / axis.maximum : 0) * plot.height();
}

// Side 0 is the left bar of the pair and side 1 the right one. The group isn't checked, so it must
// be below the number of groups in the layout. A value of 0 gives a rectangle without height.
QRectF GraphBarChart::Layout::barRect(int group, int side, double value) const {
  const double x = groupLeft[group] + side * (sizes.barWidth + sizes.barSpacing);
  const double top = yOf(value);
  return {x, top, sizes.barWidth, plot.bottom() - top};
}

// The left text has 1 of space after it and the right text 10 before it, and what remains is
// spread around both. In a group 60 wide, texts of 12 and 14 leave a gap of 11.5, and their
// centres fall at 11.75 and 47.25 from the group's left edge.
std::pair<QPointF, QPointF> GraphBarChart::sideLabelFeet(const Layout& l, int group, const LeftRightSmallText& left,
                                                         const LeftRightSmallText& right) {
  const double wl = left.size().width() + 1;
  const double wr = right.size().width() + 10;
  const double gap = (l.groupWidth() - wl - wr) / 2;
  const double x0 = l.groupLeft[group] + gap / 2;
  // The row stands on the bottom strip: 30 above the chart's bottom.
  const double bottom = l.box.bottom() - bottomStrip;
  return {QPointF(x0 + (wl - 1) / 2, bottom), QPointF(x0 + wl + gap + 10 + (wr - 10) / 2, bottom)};
}

// A by-element chart takes the first set whichever side it is marked as. The other types show the
// first set in the left chart and the second in the right. The span points into the bar data and
// is valid only while that data lives.
std::span<const BarData> GraphBarChart::leftSideBars(const Inputs& in) {
  if (!in.barData) return emptyBars();
  return in.isLeftGraph || in.graphType == GraphType::byElement ? in.barData->firstLeft : in.barData->secondLeft;
}

std::span<const BarData> GraphBarChart::rightSideBars(const Inputs& in) {
  if (!in.barData) return emptyBars();
  return in.isLeftGraph || in.graphType == GraphType::byElement ? in.barData->firstRight : in.barData->secondRight;
}

GraphBarChart::Layout GraphBarChart::layout(const QRectF& box, const Inputs& in) {
  Layout l;
  l.box = box;
  l.sizes = barChartSizes(in.customGraphSize, in.screen);
  l.axis = barChartAxis(in.measurementScale, in.customGraphSize);
  const bool thumb = in.customGraphSize == GraphSize::thumbnail;
  const bool byElement = in.graphType == GraphType::byElement;
  // A left chart carries the value axis, a right chart the level labels and a by-element chart
  // both, so two charts side by side have their titles on the outside. A thumbnail has neither,
  // and its plot takes the full width.
  l.leftTitles = !thumb && (in.isLeftGraph || byElement);
  l.rightTitles = !thumb && (!in.isLeftGraph || byElement);
  l.topTitles = !isStaticSize(in.customGraphSize);
  l.bottomTitles = !thumb;
  l.plot = box.adjusted(l.leftTitles ? sideStrip : 0, l.topTitles ? topStrip : 0, l.rightTitles ? -sideStrip : 0,
                        l.bottomTitles ? -bottomStrip : 0);
  // The left bars alone decide how many groups there are. Further right bars get no place, and a
  // missing one is skipped wherever the pairs are walked.
  const int groups = static_cast<int>(leftSideBars(in).size());
  l.groupLeft = spreadAround(l.plot.left(), l.plot.width(), groups, l.groupWidth());
  return l;
}

// The touch areas reach beyond the bars, so neighbours may overlap. The first match then wins,
// which is the lower group. A bar of value 0 can still be hit through the slop around its foot.
std::optional<int> GraphBarChart::barGroupAt(const QRectF& box, const Inputs& in, QPointF point) {
  const Layout l = layout(box, in);
  const auto lefts = leftSideBars(in);
  const auto rights = rightSideBars(in);
  for (int g = 0; g < static_cast<int>(l.groupLeft.size()); ++g) {
    for (int side = 0; side < 2; ++side) {
      const auto& bars = side == 0 ? lefts : rights;
      if (g >= static_cast<int>(bars.size())) continue;
      // The slop is added after the value has been clamped to the axis, so the target follows the
      // drawn bar.
      const QRectF target = l.barRect(g, side, bars[g].value).adjusted(-touchSlop, -touchSlop, touchSlop, touchSlop);
      if (target.contains(point)) return g;
    }
  }
  return std::nullopt;
}

void GraphBarChart::paint(QPainter& p, const QRectF& box, const Inputs& in) {
  if (!in.barData) return;
  const GetBarData& data = *in.barData;
  const GraphingColor& colours = AppColor::graphing();
  const Layout l = layout(box, in);
  const GraphSize size = in.customGraphSize;
  const bool thumb = size == GraphSize::thumbnail;
  const bool mini = size == GraphSize::mini;
  const auto lefts = leftSideBars(in);
  const auto rights = rightSideBars(in);

  p.save();
  // 1. Element bands behind a by-element chart, flush with the top, inset by the title strips.
  if (in.graphType == GraphType::byElement) {
    // These insets and the header height repeat the layout's rules for a by-element chart. They
    // have to change together, or the columns would no longer stand behind the plot.
    const double inset = thumb ? 0 : sideStrip;
    const QRectF bands = box.adjusted(inset, 0, -inset, thumb ? 0 : -bottomStrip);
    paintElementBands(p, bands, l.axis.maximum, isStaticSize(size) ? 0 : topStrip, data);
  } else {
    p.fillRect(l.plot, withOpacity(colours.band, 0.15));
  }

  // 2. The three level lines (one line where levels coincide, in the colour of the first match).
  p.setRenderHint(QPainter::Antialiasing);
  if (!thumb) {
    std::vector<int> drawn;
    for (int level : {data.normalLow, data.mean, data.normalHigh}) {
      // Levels off the axis get no line, and repeated ones are drawn once: 40, 40 and 60 give two
      // lines.
      if (level < 0 || level > l.axis.maximum || std::find(drawn.begin(), drawn.end(), level) != drawn.end()) continue;
      drawn.push_back(level);
      // The level is one of the three values compared, so a colour is always found and can be
      // dereferenced. The same holds for the label kind further down.
      const auto colour = levelLineColor(level, data.normalLow, data.mean, data.normalHigh);
      p.setPen(QPen(*colour, 1.5, Qt::SolidLine, Qt::FlatCap));
      const double y = l.yOf(level);
      p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
    }
  }

  // 3. Bars: each a top-to-bottom gradient through its two colours, square corners.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int g = 0; g < static_cast<int>(l.groupLeft.size()); ++g) {
    for (int side = 0; side < 2; ++side) {
      const auto& bars = side == 0 ? lefts : rights;
      if (g >= static_cast<int>(bars.size())) continue;
      const BarData& bar = bars[g];
      const QRectF r = l.barRect(g, side, bar.value);
      if (r.height() <= 0) continue;
      // The gradient spans the bar's own height, so a short bar shows both colours in full just as
      // a tall one does.
      QLinearGradient gradient(r.topLeft(), r.bottomLeft());
      gradient.setColorAt(0, bar.colors[0]);
      gradient.setColorAt(1, bar.colors[1]);
      p.fillRect(r, gradient);
    }
  }

  // 4. Every bar's value above it.
  if (!thumb) {
    // The size follows 1% of the screen width up to a cap: 10 on a width of 1000, and 14 from 1400
    // on.
    const double labelSize = mini ? 9 : std::min(in.screen.screen.width() * 0.01, 14.0);
    setGraphFont(p, labelSize, 500);
    p.setPen(Qt::black);
    const double lineHeight = textLineHeight(labelSize, 500);
    for (int g = 0; g < static_cast<int>(l.groupLeft.size()); ++g) {
      for (int side = 0; side < 2; ++side) {
        const auto& bars = side == 0 ? lefts : rights;
        if (g >= static_cast<int>(bars.size())) continue;
        const QRectF r = l.barRect(g, side, bars[g].value);
        // The box is centred on the bar and its width of 120 doesn't depend on the bar's, so long
        // numbers have room. Its bottom edge lies 2 above the bar. Unlike the bar itself, the
        // number isn't clamped to the axis, and a bar of 0 gets one too.
        const QRectF label(r.center().x() - 60, r.top() - 2 - lineHeight, 120, lineHeight);
        drawTextLine(p, label, Qt::AlignHCenter | Qt::AlignBottom, QString::number(bars[g].value));
      }
    }
  }

  // 5. Title strips.
  if (l.leftTitles) {
    setGraphFont(p, 11, 400);
    p.setPen(colours.axisLabel);
    const double h = textLineHeight(11, 400);
    for (int value : valueAxisLabels(l.axis)) {
      const double y = l.yOf(value);
      // The text ends 8 before the plot, and its box is centred on the height that the value has
      // in the plot.
      drawTextLine(p, QRectF(box.left(), y - h / 2, l.plot.left() - 8 - box.left(), h),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
  }
  if (l.rightTitles) {
    const double textSize = mini ? 8 : 9;
    const double padH = mini ? 4 : 6;
    const double padV = mini ? 1 : 2;
    const double margin = levelLabelMargin(in.screen.screen.height());
    setGraphFont(p, textSize, 400);
    const double textHeight = textLineHeight(textSize, 400);
    std::vector<int> drawn;
    // High comes first, and the label kind also prefers high, so one label in the high colour
    // stands for levels that coincide.
    for (int level : {data.normalHigh, data.mean, data.normalLow}) {
      if (level < 0 || level > l.axis.maximum || std::find(drawn.begin(), drawn.end(), level) != drawn.end()) continue;
      drawn.push_back(level);
      const LevelLabel kind = *levelLabelAt(level, data.normalLow, data.mean, data.normalHigh);
      const QString text = QString::number(level);
      const QSizeF boxSize(textWidth(text, textSize, 400) + 2 * padH, textHeight + 2 * padV);
      // The label's margin sits on one side of it, so its box moves half the margin away.
      double centreY = l.yOf(level);
      // With a margin of 20 the high label moves up by 10 and the low one down by 10, which keeps
      // close levels apart. The mean label stays on its line.
      if (kind == LevelLabel::high) centreY -= margin / 2;
      if (kind == LevelLabel::low) centreY += margin / 2;
      const double stripCentre = l.plot.right() + sideStrip / 2;
      const QRectF labelBox(stripCentre - boxSize.width() / 2, centreY - boxSize.height() / 2, boxSize.width(),
                            boxSize.height());
      const QColor fill = kind == LevelLabel::high   ? colours.high
                          : kind == LevelLabel::mean ? colours.normal
                                                     : colours.low;
      p.setRenderHint(QPainter::Antialiasing);
      // The pen must be reset on each turn, because drawing the text leaves a white one that would
      // outline the next box.
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(labelBox, 3, 3);
      p.setPen(Qt::white);
      drawTextLine(p, labelBox, Qt::AlignCenter, text);
    }
    // Otherwise the last label's fill would stay on the painter for the steps below.
    p.setBrush(Qt::NoBrush);
  }
  if (l.bottomTitles) {
    const double titleSize = mini ? 10 : 14;
    const int weight = mini ? 400 : 700;
    setGraphFont(p, titleSize, weight);
    p.setPen(colours.neutral);
    const double h = textLineHeight(titleSize, weight);
    const auto channels = chartChannels(in.graphType, in.isLeftGraph || in.graphType == GraphType::byElement);
    // The loop stops at the shorter of the two lists, so a group without a channel name gets no
    // title.
    for (int g = 0; g < static_cast<int>(l.groupLeft.size()) && g < static_cast<int>(channels.size()); ++g) {
      const double cx = l.groupCentre(g);
      drawTextLine(p, QRectF(cx - 30, l.plot.bottom() + 6, 60, h), Qt::AlignHCenter | Qt::AlignTop, channels[g]);
    }
  }

  // 6. Dividers between the channel pairs of the yin/yang and energy-cycle charts.
  p.setRenderHint(QPainter::Antialiasing, false);
  if (in.graphType == GraphType::yinYang || in.graphType == GraphType::energyCycle) {
    QRectF row = box.adjusted(0, 0, 0, -bottomStrip);
    if (in.isLeftGraph) row.setLeft(row.left() + sideStrip);
    else row.setRight(row.right() - sideStrip);
    // The two lines, each 1 wide, are taken off before the row is divided, which keeps the three
    // sections equal. A row of 302 has sections of 100, with lines at 100 and 201.
    const double gap = (row.width() - 2) / 3;
    for (int i = 1; i <= 2; ++i) {
      const double x = row.left() + i * gap + (i - 1);
      if (row.height() > 0) p.fillRect(QRectF(x, row.top(), 1, row.height()), colours.band);
    }
  }

  // 7. Header bands.
  if (!thumb && in.graphType != GraphType::byElement) {
    const QRectF band = headerBandRect(l, in);
    // On mini the energy-cycle band is a white tint, and the other types have no fill. A baseline
    // chart gets the band at other sizes but no words in it.
    if (in.graphType == GraphType::energyCycle)
      p.fillRect(band, mini ? withOpacity(Qt::white, 0.15) : withOpacity(colours.band, 0.15));
    else if (!mini) p.fillRect(band, withOpacity(colours.band, 0.15));
    if (in.graphType != GraphType::baseline) {
      p.setRenderHint(QPainter::Antialiasing);
      paintBandLabels(p, band, in);
    }
  }

  // 8. The L/R row at the foot of the bars on the larger screen sizes.
  if (size == GraphSize::medium || size == GraphSize::compare || size == GraphSize::responsiveOnGraphingScreen) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int g = 0; g < static_cast<int>(l.groupLeft.size()); ++g) {
      // The L and R texts are placed as a pair within the group's width, so a group with only one
      // of its bars gets neither.
      if (g >= static_cast<int>(lefts.size()) || g >= static_cast<int>(rights.size())) continue;
      const LeftRightSmallText left{QStringLiteral("L"), double(lefts[g].value), lefts[g].overridden};
      const LeftRightSmallText right{QStringLiteral("R"), double(rights[g].value), rights[g].overridden};
      const auto [leftFoot, rightFoot] = sideLabelFeet(l, g, left, right);
      left.paint(p, leftFoot);
      right.paint(p, rightFoot);
    }
  }
  p.restore();
}

}  // namespace vx::graph
