#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <array>

namespace vx::graph {

// One band of the O.R.B. score scale: its label, its range and its share of the scale's height.
struct _ScaleBand {
  QString label;
  QString range;
};

// The banded score scale at the left of the circular O.R.B. chart: a gradient bar from green (top)
// to red, a caret pointing at the score, and the five bands named beside the bar.
class _OrbScoreScale {
public:
  struct Inputs {
    double score = 0;
    bool compact = false;
    double scale = 1;  // k: the size factor of the non-compact scale
    bool forPrint = false;  // thin, paler border
    bool operator==(const Inputs&) const = default;
  };

  // The bands from the top: Very Good, Typical, Low, Poor, Very Poor.
  static const std::array<_ScaleBand, 5>& bands();
  // A band's share of the scale in hundredths, by its label: 30 for labels it does not know.
  static int flexFor(const QString& label);
  // Where the band boundaries lie, as fractions of the height from the top.
  static const std::array<double, 4>& dividerFractions();

  // The bar's strip (x and width), the caret's width and height, the column the bar takes, the
  // band texts' inset and size, the border's colour and width.
  struct Measures {
    double barLeft, barWidth, caretWidth, caretHeight, column, textInset, textSize, borderWidth, dividerWidth;
    QColor borderColor;
  };
  static Measures measures(const Inputs& in);
  // The caret's triangle for a scale `height` high, its tip at the score.
  static QPolygonF caret(const Inputs& in, double height);

  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
