#pragma once

#include <QString>
#include <optional>

namespace vx {
class Treatment;
}

namespace vx::graph {

// The measures of the ratios graph (logical pixels): the three constant layouts and their copies
// scaled to a box.
struct _RatiosLayout {
  bool scaleToBox = false;
  double unit = 1;  // needle 2 x unit (not in the compact layout), crosshair 1.5 x unit
  double marginH = 0;
  double marginV = 0;
  double gaugeSize = 0;  // side of a gauge's square
  double gaugeHeight = 0;  // height kept for a gauge in the column
  double bodyWidth = 0;
  double bodyHeight = 0;
  double rangeWidth = 0;  // the gauges' grey outline arcs
  std::optional<double> textSize;  // of the balance texts; none means 14
  double textGap = 0;
  double labelSize = 0;  // of the gauge texts
  double crossSize = 0;
  double vLineTop = 0;
  double vLineLeft = 0;
  double vLineHeight = 0;
  double hLineTop = 0;
  double leftRightStep = 0;  // marker-box width per percent of left/right balance
  double upperLowerStep = 0;  // marker-box height per percent of upper/lower balance
  double zeroLabelOffset = 0;  // fractions of the gauge radius
  double hundredLabelOffset = 0;
  double twoHundredLabelOffset = 0;
  double scaleLabelInset = 0;
  bool compactNeedle = false;  // the compact layout's needle is 1 wide whatever the unit

  static const _RatiosLayout compact;
  static const _RatiosLayout medium;
  static const _RatiosLayout full;

  double balanceTextSize() const { return textSize.value_or(14); }
  double needleWidth() const { return compactNeedle ? 1 : 2 * unit; }

  // The same layout for x = 1; otherwise every length times x (an absent text size counts as 14).
  _RatiosLayout scaled(double x) const;
  bool operator==(const _RatiosLayout&) const = default;
};

// The factor of the full layout in a box: its height over 650 or its width over 800, whichever is
// smaller, held within 1 .. 2.5 (an unbounded side counts as 1).
double _fullSizeScale(std::optional<double> width, std::optional<double> height);

// The layout the graph takes in a box, and whether its gauges are spread over the body's height
// (fill) or stacked from the top.
struct RatiosPlacement {
  _RatiosLayout layout;
  bool fill = false;

  static RatiosPlacement of(bool compact, bool fullSize, std::optional<double> width, std::optional<double> height);
};

// The values the ratios graph shows, read from the analysis.
struct RatiosValues {
  int qiLevel = 0;
  int stability = 0;
  QString yinYangWord;  // "Yin", "Yang" or empty when balanced
  QString yinYangText;  // the percentage as a whole number
  double yinYangNeedle = 100;  // 100 + p for "Yang", else 100 - p
  QString upperLowerWord;  // in capitals; empty when balanced
  double upperLower = 0;  // signed: lower is negative
  QString upperLowerText;
  QString leftRightWord;
  double leftRight = 0;  // signed: right is negative
  QString leftRightText;

  static RatiosValues of(const Treatment& analysis);
  bool operator==(const RatiosValues&) const = default;
};

// The marker box of the body picture for the signed balances: its width and height, each at
// least 0; the marker sits at its centre.
struct RatiosMarkerBox {
  double width = 0;
  double height = 0;
};
RatiosMarkerBox ratiosMarkerBox(const _RatiosLayout& layout, double leftRight, double upperLower);

}  // namespace vx::graph
