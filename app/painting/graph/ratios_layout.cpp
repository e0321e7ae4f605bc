/*
 * Turns a treatment's analysis into the numbers and words of the ratios graph, and chooses the
 * measurements it is drawn with. The two sides are independent: one reads the analysis, the other
 * starts from one of three fixed layouts and scales the full one to the box. They meet in the
 * marker box, where the signed balances are multiplied by the layout's steps, so the signs chosen
 * while reading decide which way the marker moves.
 */
#include "painting/graph/ratios_layout.h"

#include <algorithm>
#include <cmath>

#include "core/graph/treatment.h"
#include "utils/round_half_away.h"

namespace vx::graph {

namespace {

// Whole-number text of a percentage (halves away from zero).
QString wholeText(double value) { return QString::number(roundHalfAwayFromZero(value)); }

// An empty map gives an empty word and 0, which later means a centred needle or marker. With
// several entries the smallest key wins, as std::map is sorted.
std::pair<QString, double> only(const std::map<QString, double>& map) {
  if (map.empty()) return {};
  return {map.begin()->first, map.begin()->second};
}

}  // namespace

// In all three layouts the crosshair offsets depend on the body size: here 36 is half of 72, 72 is
// half of 144, and 29 + 86 + 29 = 144 centres the vertical line. A changed body size needs new
// offsets.
const _RatiosLayout _RatiosLayout::compact{.marginH = 0,
                                           .marginV = 4,
                                           .gaugeSize = 70,
                                           .gaugeHeight = 40,
                                           .bodyWidth = 72,
                                           .bodyHeight = 144,
                                           .rangeWidth = 1,
                                           .textSize = 8,
                                           .textGap = 4,
                                           .labelSize = 6,
                                           .crossSize = 14,
                                           .vLineTop = 29,
                                           .vLineLeft = 36,
                                           .vLineHeight = 86,
                                           .hLineTop = 72,
                                           .leftRightStep = 0.96,
                                           .upperLowerStep = 1.15,
                                           .zeroLabelOffset = -0.32,
                                           .hundredLabelOffset = -0.242,
                                           .twoHundredLabelOffset = -0.48,
                                           .scaleLabelInset = 2,
                                           .compactNeedle = true};
const _RatiosLayout _RatiosLayout::medium{.marginH = 25,
                                          .marginV = 10,
                                          .gaugeSize = 80,
                                          .gaugeHeight = 56,
                                          .bodyWidth = 100,
                                          .bodyHeight = 200,
                                          .rangeWidth = 3,
                                          .textSize = 10,
                                          .textGap = 10,
                                          .labelSize = 7.5,
                                          .crossSize = 20,
                                          .vLineTop = 40,
                                          .vLineLeft = 50,
                                          .vLineHeight = 120,
                                          .hLineTop = 100,
                                          .leftRightStep = 1.33,
                                          .upperLowerStep = 1.6,
                                          .zeroLabelOffset = -0.32,
                                          .hundredLabelOffset = -0.242,
                                          .twoHundredLabelOffset = -0.48,
                                          .scaleLabelInset = 4};
// `textSize` is empty here, so readers must go through balanceTextSize().
const _RatiosLayout _RatiosLayout::full{.scaleToBox = true,
                                        .marginH = 0,
                                        .marginV = 0,
                                        .gaugeSize = 200,
                                        .gaugeHeight = 140,
                                        .bodyWidth = 300,
                                        .bodyHeight = 500,
                                        .rangeWidth = 3,
                                        .textSize = std::nullopt,
                                        .textGap = 10,
                                        .labelSize = 12,
                                        .crossSize = 70,
                                        .vLineTop = 100,
                                        .vLineLeft = 150,
                                        .vLineHeight = 300,
                                        .hLineTop = 250,
                                        .leftRightStep = 4.0,
                                        .upperLowerStep = 4.0,
                                        .zeroLabelOffset = -0.3,
                                        .hundredLabelOffset = -0.25,
                                        .twoHundredLabelOffset = -0.4,
                                        .scaleLabelInset = 10};

// A new length field has to join this list, or it keeps its size while the rest grows. The three
// scale label offsets stay unscaled. A factor of 1 returns the layout as it is, with an empty
// `textSize` still empty.
_RatiosLayout _RatiosLayout::scaled(double x) const {
  if (x == 1) return *this;
  _RatiosLayout l = *this;
  for (double* length : {&l.unit, &l.marginH, &l.marginV, &l.gaugeSize, &l.gaugeHeight, &l.bodyWidth, &l.bodyHeight,
                         &l.rangeWidth, &l.textGap, &l.labelSize, &l.crossSize, &l.vLineTop, &l.vLineLeft,
                         &l.vLineHeight, &l.hLineTop, &l.leftRightStep, &l.upperLowerStep, &l.scaleLabelInset})
    *length *= x;
  l.textSize = balanceTextSize() * x;
  return l;
}

// The tighter direction decides: 1600 x 975 gives min(1.5, 2) = 1.5. A 400 x 300 box stays at 1,
// as the layout never shrinks. A missing dimension counts as 1, which holds the result at 1
// whatever the other one is.
double _fullSizeScale(std::optional<double> width, std::optional<double> height) {
  const double hs = height ? *height / 650 : 1;
  const double ws = width ? *width / 800 : 1;
  return std::clamp(std::min(hs, ws), 1.0, 2.5);
}

RatiosPlacement RatiosPlacement::of(bool compact, bool fullSize, std::optional<double> width,
                                    std::optional<double> height) {
  RatiosPlacement p;
  p.layout = compact ? _RatiosLayout::compact : fullSize ? _RatiosLayout::full : _RatiosLayout::medium;
  if (p.layout.scaleToBox) p.layout = p.layout.scaled(_fullSizeScale(width, height));
  p.fill = !compact;
  // The gauges spread if the body, two text lines and the gap fit the height, measured on the
  // layout already scaled. The factor 1.2 has to match the line height the balance texts are
  // painted with. Without a height, fill stays on.
  if (p.fill && p.layout.scaleToBox && height)
    p.fill = *height >= p.layout.bodyHeight + 2 * 1.2 * p.layout.balanceTextSize() + p.layout.textGap;
  return p;
}

RatiosValues RatiosValues::of(const Treatment& analysis) {
  RatiosValues v;
  v.stability = analysis.getEnergyStability();
  v.qiLevel = analysis.getEnergyLevel();
  const auto [yyWord, yyPercent] = only(analysis.getYinYangLevel());
  v.yinYangWord = yyWord;
  v.yinYangText = wholeText(yyPercent);
  // "Yang" with 12 puts the needle at 112, another word with 12 at 88. The comparison is
  // case-sensitive, unlike the balance words below, which are uppercased first.
  v.yinYangNeedle = yyWord == QStringLiteral("Yang") ? 100 + yyPercent : 100 - yyPercent;
  // LOWER with 8 becomes -8 and the text "8": the sign steers the marker, while the reader sees
  // the amount beside the word. BALANCED loses its word but keeps its value.
  const auto signedSide = [](const std::pair<QString, double>& side, const QString& negative, QString& word,
                             double& value, QString& text) {
    word = side.first.toUpper();
    value = word == negative ? -side.second : side.second;
    if (word == QStringLiteral("BALANCED")) word.clear();
    text = wholeText(std::abs(value));
  };
  signedSide(only(analysis.getUpperLowerBalance()), QStringLiteral("LOWER"), v.upperLowerWord, v.upperLower,
             v.upperLowerText);
  signedSide(only(analysis.getLeftRightBalance()), QStringLiteral("RIGHT"), v.leftRightWord, v.leftRight,
             v.leftRightText);
  return v;
}

// In medium, a left/right value of 10 widens 100 to 113.3, moving the centre 6.65 to the picture's
// right; an upper/lower value of 10 cuts 200 to 184, moving it 8 up. Negative values go the other
// way. The limit of 0 stops the marker at the left or top edge.
RatiosMarkerBox ratiosMarkerBox(const _RatiosLayout& layout, double leftRight, double upperLower) {
  return {std::max(layout.bodyWidth + layout.leftRightStep * leftRight, 0.0),
          std::max(layout.bodyHeight - layout.upperLowerStep * upperLower, 0.0)};
}

}  // namespace vx::graph
