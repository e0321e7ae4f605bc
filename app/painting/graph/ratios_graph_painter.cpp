/*
 * Lays out and draws the ratios graph from values computed beforehand. The geometry step picks a
 * placement, measures the balance texts and derives columns, gauge squares, body box and marker
 * centre relative to the box's corner. Painting runs that same step, moves the painter's origin to
 * the corner and draws at the positions it got, so a caller asking for the geometry with the same
 * inputs and size sees what is drawn.
 */
#include "painting/graph/ratios_graph_painter.h"

#include <algorithm>

#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/wrapped_text.h"

namespace vx::graph {
namespace {

constexpr double kStackedGaugeGap = 25;
constexpr double kBalanceLineHeight = 1.2;  // times the text size

// The two balance lines: a label, then the percentage and the side word in bold.
WrappedText balanceTexts(const RatiosValues& v, double size, const QColor& color) {
  // The line break belongs to the first line's bold run; the last line goes without, as nothing
  // follows it. A text of "8" with the word "LOWER" reads "8% LOWER".
  const auto line = [&](const char* label, const QString& text, const QString& word, bool last) {
    return std::vector<TextRun>{
        {QLatin1String(label), size, 400, color},
        {text + QStringLiteral("% ") + word + (last ? QString() : QStringLiteral("\n")), size, 700, color}};
  };
  std::vector<TextRun> runs = line("UPPER/LOWER BALANCE: ", v.upperLowerText, v.upperLowerWord, false);
  for (auto& r : line("LEFT/RIGHT BALANCE: ", v.leftRightText, v.leftRightWord, true)) runs.push_back(r);
  return WrappedText(std::move(runs), std::nullopt, kBalanceLineHeight);
}

QColor textColorOf(const RatiosGraphPainter::Inputs& in) { return PrintStyle{in.reportTemplate}.textColor(); }

}  // namespace

// Stability is doubled to match the yin/yang needle, which is 100 plus or minus a percentage: a
// stability of 50 becomes 100, the value of a balanced yin/yang. The Qi level is passed on
// unchanged.
std::array<SemiGauge, 3> RatiosGraphPainter::gauges(const RatiosValues& v) {
  const RatiosColor& c = ratiosColor;
  return {{
      {QStringLiteral("QI LEVEL: ") + QString::number(v.qiLevel) + QLatin1Char('%'), static_cast<double>(v.qiLevel),
       QStringLiteral("LOW"), QStringLiteral("IDEAL"), QStringLiteral("HIGH"), true, c.qiLevelStops},
      {QStringLiteral("STABILITY: ") + QString::number(v.stability) + QStringLiteral("/100"), 2.0 * v.stability,
       QStringLiteral("LOW"), QStringLiteral("AVERAGE"), QStringLiteral("IDEAL"), false, c.stabilityStops},
      {v.yinYangText + QStringLiteral("% ") + v.yinYangWord, v.yinYangNeedle, QStringLiteral("YIN"),
       QStringLiteral("IDEAL"), QStringLiteral("YANG"), false, c.yinYangStops},
  }};
}

SemiGaugeStyle RatiosGraphPainter::gaugeStyle(const _RatiosLayout& l) {
  return {l.rangeWidth,      l.labelSize,          l.needleWidth(),
          l.zeroLabelOffset, l.hundredLabelOffset, l.twoHundredLabelOffset,
          l.scaleLabelInset};
}

RatiosGraphPainter::Geometry RatiosGraphPainter::geometry(const Inputs& in, std::optional<double> width,
                                                          std::optional<double> height) {
  Geometry g;
  g.placement = RatiosPlacement::of(in.compact, in.fullSize, width, height);
  const _RatiosLayout& l = g.placement.layout;
  const WrappedText texts = balanceTexts(in.values, l.balanceTextSize(), Qt::black);
  g.textsHeight = texts.height() + l.textGap;

  // When filling, the gauges share the body's height. Otherwise they are stacked with a fixed 25
  // between them that does not scale with the layout: compact needs 3 x 40 + 50 = 170, more than
  // its body's 144.
  const double gaugesHeight = g.placement.fill ? l.bodyHeight : 3 * l.gaugeHeight + 2 * kStackedGaugeGap;
  const double leftWidth = std::max(texts.width(), l.gaugeSize);
  const double rightWidth = std::max(texts.width(), l.bodyWidth);
  const double leftHeight = g.textsHeight + gaugesHeight;
  const double rightHeight = g.textsHeight + l.bodyHeight;

  // The row: packed at the start in the compact layout, else spread with equal space around the
  // two columns over the whole width.
  const double natural = leftWidth + rightWidth;
  // With two columns of 170, margins of 25 and a width of 800, inner is 750 and around is (750 -
  // 340) / 4 = 102.5, so the columns start at 127.5 and 502.5. If the box is too narrow, around is
  // 0 and the graph's size exceeds the given width.
  const double inner = !in.compact && width ? std::max(*width - 2 * l.marginH, natural) : natural;
  const double around = (inner - natural) / 4;
  const double leftX = l.marginH + around;
  const double rightX = leftX + leftWidth + 2 * around;
  const double top = l.marginV;
  g.size = QSizeF(inner + 2 * l.marginH, std::max(leftHeight, rightHeight) + 2 * l.marginV);

  g.leftColumn = QRectF(leftX, top, leftWidth, leftHeight);
  const double gaugeX = leftX + (leftWidth - l.gaugeSize) / 2;
  const double gaugesTop = top + g.textsHeight;
  const double free = std::max(gaugesHeight - 3 * l.gaugeHeight, 0.0);
  for (int k = 0; k < 3; ++k) {
    // Spare height is split into six parts: one above the first gauge, two between neighbours, one
    // below the last. Medium has 200 - 3 x 56 = 32 to spare, so its gauges start 5.33, 72 and
    // 138.67 below the texts.
    const double y = g.placement.fill ? gaugesTop + free / 6 + k * (l.gaugeHeight + free / 3)
                                      : gaugesTop + k * (l.gaugeHeight + kStackedGaugeGap);
    g.gaugeSquares[k] = QRectF(gaugeX, y, l.gaugeSize, l.gaugeSize);
  }

  g.textsTopLeft = QPointF(rightX + (rightWidth - texts.width()) / 2, top);
  g.body = QRectF(rightX + (rightWidth - l.bodyWidth) / 2, top + g.textsHeight, l.bodyWidth, l.bodyHeight);
  const RatiosMarkerBox box = ratiosMarkerBox(l, in.values.leftRight, in.values.upperLower);
  // The marker sits at the centre of its box, so one balance point moves it by half a step.
  g.markerCentre = g.body.topLeft() + QPointF(box.width / 2, box.height / 2);
  return g;
}

void RatiosGraphPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const Geometry g = geometry(in, rect.width(), rect.height());
  const _RatiosLayout& l = g.placement.layout;
  p.save();
  p.translate(rect.topLeft());
  p.setRenderHint(QPainter::Antialiasing);

  const auto gs = gauges(in.values);
  const SemiGaugeStyle style = gaugeStyle(l);
  for (int k = 0; k < 3; ++k) paintSemiGauge(p, g.gaugeSquares[k], gs[k], style);

  balanceTexts(in.values, l.balanceTextSize(), textColorOf(in)).paint(p, g.textsTopLeft);

  // Picture, crosshair and marker must go in this order, as each is drawn over the one before.
  drawPicture(p, in.bodyPicture, g.body, PictureFit::contain);
  const double thickness = 1.5 * l.unit;
  p.fillRect(QRectF(g.body.left() + l.vLineLeft, g.body.top() + l.vLineTop, thickness, l.vLineHeight),
             ratiosColor.grey);
  p.fillRect(QRectF(g.body.left(), g.body.top() + l.hLineTop, l.bodyWidth, thickness), ratiosColor.grey);

  // The "+" marker: two bars 7/12 of its size long and 1/12 thick, as the usual add icon.
  const double arm = l.crossSize * 7 / 24, bar = l.crossSize / 24;
  const QPointF c = g.markerCentre;
  p.fillRect(QRectF(c.x() - arm, c.y() - bar, 2 * arm, 2 * bar), ratiosColor.marker);
  p.fillRect(QRectF(c.x() - bar, c.y() - arm, 2 * bar, 2 * arm), ratiosColor.marker);
  p.restore();
}

}  // namespace vx::graph
