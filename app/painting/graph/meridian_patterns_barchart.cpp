/*
 * Draws twelve columns of paired bars, and tells which column a point hits. Highlights, title
 * positions and hit testing take their geometry from columnRect, and bars and foot labels from
 * groupLeft, so one origin has to serve drawing and hit testing alike. Columns 0 to 5 read the
 * first lists of the bar data and 6 to 11 the second ones. paint works in layers: highlights, then
 * bars with values and titles, then the L/R labels on top.
 */
#include "painting/graph/meridian_patterns_barchart.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/left_right_small_text.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {

namespace {

// The pair of bars stands centred in its column.
double groupLeft(QPointF origin, int column) {
  // The pair takes 2 * 20 + 4 = 44 of the 52-wide column, which leaves 4 on either side. With the
  // origin at x = 0, the bars of column 1 start at 51.7 + 4 = 55.7.
  const double group = 2 * MeridianPatternsBarchart::barWidth + MeridianPatternsBarchart::barSpace;
  return origin.x() + column * MeridianPatternsBarchart::columnPitch +
         (MeridianPatternsBarchart::columnWidth - group) / 2;
}

// Gives null for a column outside 0 to 11 or a list too short to reach it. The pointer leads into
// the caller's vector, so it holds only while that vector lives unchanged.
const BarData* barOf(const std::vector<BarData>& hand, const std::vector<BarData>& foot, int column) {
  if (column < 0 || column >= MeridianPatternsBarchart::columns) return nullptr;
  const auto& list = column < 6 ? hand : foot;
  const std::size_t at = static_cast<std::size_t>(column < 6 ? column : column - 6);
  return at < list.size() ? &list[at] : nullptr;
}

}  // namespace

QString MeridianPatternsBarchart::channelAt(int column) {
  if (column < 0 || column >= columns) return {};
  // The second half counts from 0 again, so column 8 reads entry 2 of its list. Each list has to
  // hold six entries for the index to be valid.
  return chartChannels(GraphType::baseline, column < 6)[column < 6 ? column : column - 6];
}

const BarData* MeridianPatternsBarchart::leftBar(const GetBarData& data, int column) {
  return barOf(data.firstLeft, data.secondLeft, column);
}

const BarData* MeridianPatternsBarchart::rightBar(const GetBarData& data, int column) {
  return barOf(data.firstRight, data.secondRight, column);
}

// The width of 52 exceeds the pitch of 51.7, so neighbouring columns overlap by 0.3.
QRectF MeridianPatternsBarchart::columnRect(QPointF origin, int column) {
  return {origin.x() + column * columnPitch, origin.y(), columnWidth, columnHeight};
}

// With the slop, neighbours overlap by 8.3, so a point can lie in two targets and the nearer
// centre wins. At origin 0, x = 53 is 27 from the centre of column 0 and 24.7 from that of column
// 1, which gives 1. On a tie the lower column stays.
std::optional<int> MeridianPatternsBarchart::columnAt(QPointF origin, QPointF point) {
  std::optional<int> best;
  double bestDistance = 0;
  for (int x = 0; x < columns; ++x) {
    const QRectF target = columnRect(origin, x).adjusted(-touchSlop, -touchSlop, touchSlop, touchSlop);
    if (!target.contains(point)) continue;
    const double distance = std::abs(point.x() - columnRect(origin, x).center().x());
    if (!best || distance < bestDistance) {
      best = x;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<QColor> MeridianPatternsBarchart::highlightOf(const Inputs& in, int column) {
  const QString channel = channelAt(column);
  const QColor band = AppColor::graphing().band;
  // Tested before the marks, so a channel both chosen and marked gets the full colour.
  if (channel == in.chosenChannel) return band;
  if (in.markedChannels.contains(channel)) return withOpacity(band, 0.5);
  return std::nullopt;
}

QRectF MeridianPatternsBarchart::barRect(QPointF origin, int column, int side, double value, double measurementScale) {
  // std::clamp needs an upper limit not below 0, so the scale must be at least -30. At exactly -30
  // the maximum is 0 and the height test avoids the division.
  const double maximum = axisMaximum(measurementScale);
  const double v = std::clamp(value, 0.0, maximum);
  // At a scale of 200 the axis ends at 230, so a value of 115 gives a height of 50. Negative
  // values give 0 and values above 230 fill the column.
  const double height = maximum > 0 ? v / maximum * columnHeight : 0;
  const double x = groupLeft(origin, column) + side * (barWidth + barSpace);
  return {x, origin.y() + columnHeight - height, barWidth, height};
}

void MeridianPatternsBarchart::paint(QPainter& p, const QRectF& box, const Inputs& in) {
  if (!in.barData) return;
  const GetBarData& data = *in.barData;
  const QPointF origin = box.topLeft();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // 1. Highlight columns.
  for (int x = 0; x < columns; ++x)
    if (const auto colour = highlightOf(in, x)) p.fillRect(columnRect(origin, x), *colour);

  // 2. The bars, their values above them and the channel titles below.
  const double labelSize = std::min(in.screen.screen.width() * 0.01, 14.0);
  const double labelHeight = textLineHeight(labelSize, 500);
  for (int x = 0; x < columns; ++x) {
    for (int side = 0; side < 2; ++side) {
      const BarData* bar = side == 0 ? leftBar(data, x) : rightBar(data, x);
      // A missing bar leaves its own side blank while the other is still drawn; the foot labels
      // further down need both.
      if (!bar) continue;
      const QRectF r = barRect(origin, x, side, bar->value, in.measurementScale);
      if (r.height() > 0) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, bar->colors[0]);
        gradient.setColorAt(1, bar->colors[1]);
        p.fillRect(r, gradient);
      }
      setGraphFont(p, labelSize, 500);
      p.setPen(Qt::black);
      // Prints the value itself, not the clamped one used for the height. A zero-height bar still
      // gets its number, at the column's foot.
      drawTextLine(p, QRectF(r.center().x() - 60, r.top() - labelHeight, 120, labelHeight),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(bar->value));
    }
  }
  setGraphFont(p, 14, 700);
  p.setPen(AppColor::graphing().neutral);
  const double titleHeight = textLineHeight(14, 700);
  for (int x = 0; x < columns; ++x) {
    const QRectF column = columnRect(origin, x);
    drawTextLine(p, QRectF(column.left(), origin.y() + columnHeight + 6, column.width(), titleHeight),
                 Qt::AlignHCenter | Qt::AlignTop, channelAt(x));
  }

  // 3. The L/R labels at the foot of each pair of bars.
  for (int x = 0; x < columns; ++x) {
    const BarData* left = leftBar(data, x);
    const BarData* right = rightBar(data, x);
    if (!left || !right) continue;
    const double bottom = origin.y() + columnHeight;
    // In column 0 at origin 0 the left centre is 4 + 10 = 14, and the right one lies 24 further,
    // at 38.
    const double leftCentre = groupLeft(origin, x) + barWidth / 2;
    LeftRightSmallText{QStringLiteral("L"), double(left->value), left->overridden}.paint(p, {leftCentre, bottom});
    LeftRightSmallText{QStringLiteral("R"), double(right->value), right->overridden}.paint(
        p, {leftCentre + barWidth + barSpace, bottom});
  }
  p.restore();
}

}  // namespace vx::graph
