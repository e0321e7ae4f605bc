/*
 * Paints the gradient bar, the caret, the band names and the dividers in coordinates local to the
 * rectangle's top-left corner. measures turns the compact, size and print settings into lengths,
 * and both paint and caret use it, so the caret stays beside the bar. The names are placed from
 * flexFor and the lines from dividerFractions, so the two must describe the same boundaries.
 */
#include "painting/graph/orb_score_scale.h"

#include <QLinearGradient>
#include <QPolygonF>

#include "utils/constants/colors.h"
#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/wrapped_text.h"

namespace vx::graph {

// The order matters: paint stacks the bands from the top in this sequence.
const std::array<_ScaleBand, 5>& _OrbScoreScale::bands() {
  static const std::array<_ScaleBand, 5> b = {{{QStringLiteral("Very Good"), QStringLiteral("71-100")},
                                               {QStringLiteral("Typical"), QStringLiteral("51-70")},
                                               {QStringLiteral("Low"), QStringLiteral("41-50")},
                                               {QStringLiteral("Poor"), QStringLiteral("31-40")},
                                               {QStringLiteral("Very Poor"), QStringLiteral("0-30")}}};
  return b;
}

// The five shares add up to 30 + 20 + 10 + 10 + 30 = 100, the number paint divides by. A new label
// or share has to keep that sum.
int _OrbScoreScale::flexFor(const QString& label) {
  if (label == u"Very Good") return 30;
  if (label == u"Typical") return 20;
  if (label == u"Low" || label == u"Poor") return 10;
  return 30;
}

const std::array<double, 4>& _OrbScoreScale::dividerFractions() {
  // Running sums of the shares in flexFor: 30, 50, 60 and 70 hundredths.
  static const std::array<double, 4> f = {0.3, 0.5, 0.6, 0.7};
  return f;
}

_OrbScoreScale::Measures _OrbScoreScale::measures(const Inputs& in) {
  const double k = in.scale;
  Measures m{};
  m.barLeft = in.compact ? 10 : 16 * k;
  m.barWidth = in.compact ? 8 : 20 * k;
  // Ends 1 short of the bar's left edge in both forms: 9 against 10, or 16 * k - 1 against 16 * k.
  m.caretWidth = in.compact ? 9 : 16 * k - 1;
  m.caretHeight = in.compact ? 10 : 20 * k;
  // Equals the bar's right edge, 10 + 8 or 16 * k + 20 * k, so the text inset counts from there.
  m.column = in.compact ? 18 : 36 * k;
  m.textInset = in.compact ? 4 : 6 * k;
  m.textSize = in.compact ? 7 : 14 * k;
  // Print is tested first, so it sets the border width in the compact form too.
  m.borderWidth = in.forPrint ? 0.6 : in.compact ? 1.5 : 3;
  m.dividerWidth = in.compact ? 0.8 : 1.25;
  m.borderColor = orbColor.line;
  if (in.forPrint) m.borderColor.setAlphaF(0.6);
  return m;
}

QPolygonF _OrbScoreScale::caret(const Inputs& in, double height) {
  const Measures m = measures(in);
  // For score 70 on a height of 300 with a 20-high caret the top is 80 and the tip 90, exactly on
  // the first divider.
  const double top = orbCaretTop(in.score, height, m.caretHeight);
  return QPolygonF({QPointF(0, top), QPointF(m.caretWidth, top + m.caretHeight / 2), QPointF(0, top + m.caretHeight)});
}

void _OrbScoreScale::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const Measures m = measures(in);
  const double h = rect.height();
  p.save();
  p.translate(rect.topLeft());
  p.setRenderHint(QPainter::Antialiasing);

  const QRectF bar(m.barLeft, 0, m.barWidth, h);
  QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
  for (const auto& [at, color] : orbColor.scaleStops) gradient.setColorAt(at, color);
  p.fillRect(bar, gradient);
  p.setPen(QPen(m.borderColor, m.borderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRect(bar);

  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(caret(in, h));

  // The bands beside the bar's column, each label over its range in brackets.
  const double lineHeight = 1.1 * m.textSize;
  const double textLeft = m.column + m.textInset;
  const double textWidth = std::max(rect.width() - textLeft, 0.0);
  double top = 0;
  for (const _ScaleBand& band : bands()) {
    // A height of 300 gives bands of 90, 60, 30, 30 and 90.
    const double bandHeight = h * flexFor(band.label) / 100.0;
    const QRectF box(textLeft, top, textWidth, bandHeight);
    p.save();
    // Keeps a label from running into the next band when the scale is low. Intersecting preserves
    // a clip the caller has set.
    p.setClipRect(box, Qt::IntersectClip);
    const QString lines[] = {band.label, QLatin1Char('(') + band.range + QLatin1Char(')')};
    // As outlines: the bands are a figure's legend (see fillTextOutline).
    const double ascent = textAscent(m.textSize, 500) + (lineHeight - textLineHeight(m.textSize, 500)) / 2;
    // The label's line ends at the band's centre and the range's line begins there, so the pair is
    // centred.
    for (int i = 0; i < 2; ++i)
      fillTextOutline(p, QPointF(box.left(), box.center().y() - lineHeight + i * lineHeight + ascent), lines[i],
                      m.textSize, 500, orbColor.text);
    p.restore();
    top += bandHeight;
  }

  p.setPen(QPen(orbColor.line, m.dividerWidth));
  // Drawn after the gradient, which would otherwise cover them.
  for (double f : dividerFractions()) p.drawLine(QPointF(m.barLeft, f * h), QPointF(m.barLeft + m.barWidth, f * h));
  p.restore();
}

}  // namespace vx::graph
