/*
 * Scores an analysis by adding up deductions and taking them from 100, then puts the score into
 * words. getDataSync takes the mean, normal offset and split range from the Treatment and hands
 * them to calcOrbNumber, which must therefore come last but for the rating. The deductions have
 * seven parts, A to G, most of them read from the step functions below. A screening exam counts
 * only the first six channels, doubles A and B and leaves out F.
 */
#include "core/graph/get_orb_graph_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace vx {
namespace {

struct ExpectedRow {
  double ageBelow;  // the row holds for ages below this bound (the last for all older)
  ExpectedMean male;
  ExpectedMean female;
};

// The first row whose bound lies above the age wins, so the rows must stay in ascending order. A
// bound is exclusive: age 33 falls in the row marked 44. The infinite bound catches every older
// age.
constexpr std::array<ExpectedRow, 7> kExpected = {{
    {11, {108.254, 5.450918112}, {103.234, 4.582193447}},
    {21, {101.291, -3.407311845}, {98.383, 1.032318931}},
    {33, {96.854, -1.497727}, {92.582, 3.742027817}},
    {44, {95.388, -0.159757095}, {87.512, 4.929128658}},
    {53, {90.903, -0.653398508}, {81.701, 6.073295647}},
    {63, {88.243, 1.390300859}, {79.426, 11.37197254}},
    {INFINITY, {84.634, 1.635379022}, {75.753, 16.2902869}},
}};

// Takes how far a reading lies outside the normal band. Callers pass at least 1, so such a channel
// costs at least 1 point; a distance of 12 costs 2.
int distanceDeduction(int d) {
  if (d < 10) return 1;
  if (d < 15) return 2;
  if (d < 20) return 3;
  if (d < 30) return 4;
  return 5;
}

// The shared steps of the yin/yang and upper/lower deductions.
int levelDeduction(double v) {
  // Negative values cost nothing too; they occur when a small percentage meets a negative age
  // adjustment.
  if (v < 10) return 0;
  if (v < 15) return 3;
  if (v < 20) return 6;
  if (v < 25) return 7;
  return 8;
}

// Differs from levelDeduction only in the first step, which costs 4 instead of 3.
int leftRightDeduction(double p) {
  if (p < 10) return 0;
  if (p < 15) return 4;
  if (p < 20) return 6;
  if (p < 25) return 7;
  return 8;
}

// Runs the other way from the other steps: a higher stability costs less. 72 costs 4, and 95 or
// more costs nothing.
int stabilityDeduction(int s) {
  if (s < 50) return 8;
  if (s < 60) return 6;
  if (s < 70) return 5;
  if (s < 80) return 4;
  if (s < 90) return 3;
  if (s < 95) return 1;
  return 0;
}

}  // namespace

ExpectedMean expectedMeanFor(double age, const QString& gender) {
  const bool male = gender == u"M";
  // Any gender other than exactly "M" or "F" gets the defaults, mean 100 and adjustment 0.
  if (!male && gender != u"F") return {};
  for (const auto& row : kExpected)
    if (age < row.ageBelow) return male ? row.male : row.female;
  return male ? kExpected.back().male : kExpected.back().female;  // NaN age
}

QString GetOrbGraphData::ratingOf(int score) {
  if (score <= 30) return QStringLiteral("VERY POOR");
  if (score <= 40) return QStringLiteral("POOR");
  if (score <= 50) return QStringLiteral("LOW");
  if (score <= 70) return QStringLiteral("TYPICAL");
  if (score <= 100) return QStringLiteral("VERY GOOD");
  return QStringLiteral("OUTSTANDING");
}

void GetOrbGraphData::getDataSync(const QString& calcType, int splitValue, int normalRangeValue) {
  mean = treatment->calcMean();
  normalOffset = treatment->calcNormalOffsetSync(calcType, normalRangeValue);
  splitRange = treatment->calcSplitRangeSync(calcType, splitValue);
  score = treatment->calcOrbNumber(mean, splitRange, normalOffset);
  rating = ratingOf(score);
}

int Treatment::calcOrbNumber(int m, int splitRange, int normalOffset) const {
  const bool screening = isScreening();
  // The records follow the channel order, so a screening exam's six are the hand channels. The
  // minimum guards against a shorter list.
  const std::size_t considered = std::min<std::size_t>(screening ? 6 : 12, meridians.size());
  const int upper = m + normalOffset;
  const int lower = m - normalOffset;

  // A: split channels, by how far their side difference is from the split range.
  int a = 0;
  // B: states changed from what was measured, and readings outside the normal band.
  int b = 0;
  for (std::size_t i = 0; i < considered; ++i) {
    const Meridian& ch = *meridians[i];
    const bool split = ch.state == state::Split;
    if (split) {
      // Computed in 64 bits so that extreme readings cannot overflow. With split range 30 and
      // readings 80 and 45, the sides differ by 35, g is 5 and the channel adds 4.
      const long long g = std::llabs(splitRange - std::llabs(static_cast<long long>(ch.left) - ch.right));
      a += g < 10 ? 4 : g < 25 ? 5 : 6;
    }

    if ((ch.state == state::High || ch.state == state::Low) && ch.measuredState == state::Normal) b += 1;
    else if (ch.state == state::Normal && (ch.measuredState == state::Low || ch.measuredState == state::High)) b -= 1;

    // Split channels are already counted in A and skip the band check. A reading above the band
    // decides the branch, and then one below it is not counted. With a band of 85 to 115, readings
    // 130 and 60 give d = 15 and add 3.
    if ((ch.left <= upper && ch.right <= upper) || split) {
      if (split || (ch.left >= lower && ch.right >= lower)) continue;
      int d = 0;
      if (ch.left < lower) d = std::max(d, lower - ch.left);
      if (ch.right < lower) d = std::max(d, lower - ch.right);
      b += distanceDeduction(d);
    } else {
      int d = 0;
      if (ch.left > upper) d = std::max(d, ch.left - upper);
      if (ch.right > upper) d = std::max(d, ch.right - upper);
      b += distanceDeduction(d);
    }
  }

  // C: the mean against the expected mean of the patient's age and gender.
  const double age = patient ? patient->ageAtDate(examDateTime()) : 0.0;
  const ExpectedMean expected = expectedMeanFor(age, patient ? patient->effectiveGender() : QStringLiteral("M"));
  int c = 0;
  {
    // -1 marks a mean within the expected band, edges included, which costs nothing. With expected
    // mean 95.388, offset 15 and m = 70, the lower edge is 80.388, x is 10.388 and c is 2.
    double x = -1;
    if (m < expected.mean - normalOffset) x = (expected.mean - normalOffset) - m;
    else if (m > expected.mean + normalOffset) x = m - (expected.mean + normalOffset);
    if (x >= 0) c = x < 10 ? 1 : x < 15 ? 2 : 4;
  }

  // D: energy stability.
  const int d = stabilityDeduction(getEnergyStability());

  // E: yin against yang.
  const int e = levelDeduction(std::abs(getYinLevel() - getYangLevel()));

  // F: upper against lower, adjusted for the patient; not for a screening exam.
  const int f = screening ? 0 : levelDeduction(getUpperLowerLevel().percent + expected.adjustment);

  // G: left against right.
  const double l = getLeftLevel();
  const double r = getRightLevel();
  // Equal levels leave p at 0, so two zero levels are never divided. Levels 75 and 100 give 25,
  // which costs 8.
  double p = 0;
  if (l < r) p = (1 - l / r) * 100;
  else if (r < l) p = (1 - r / l) * 100;
  const int g = leftRightDeduction(p);

  // A and B are sums over channels; doubling them gives six channels the weight of twelve.
  if (screening) {
    a *= 2;
    b *= 2;
    bool allHundred = meridians.size() >= 6;
    for (std::size_t i = 0; i < 6 && i < meridians.size(); ++i)
      allHundred = allHundred && meridians[i]->left == 100 && meridians[i]->right == 100;
    // Six channels reading 100 on both sides score 100 outright, whatever the other parts, such as
    // the patient's expected mean, would deduct.
    if (allHundred) return 100;
  }
  return 100 - (a + b + c + d + e + f + g);
}

}  // namespace vx
