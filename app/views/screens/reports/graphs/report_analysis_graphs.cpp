/*
 * Builds the analysis cards of a visit report: the balance ratios with their written findings, the
 * two round graphs, and the musculoskeletal block. Each builder makes its picture under a key
 * formed from a prefix and the exam id, then sets it beside or above its text. For the ratios, the
 * treatment's numbers first become a snapshot of worded bullets, which the builder then lays out,
 * so the wording can be produced without any drawing.
 */
#include "views/screens/reports/graphs/report_analysis_graphs.h"

#include "utils/round_half_away.h"
#include "print/print_text.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/graphs/report_bar_graph.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// The map is ordered by key, so this is the value of the alphabetically first entry; an empty map
// counts as 0, which reads as "very good" further on.
double percentOf(const std::map<QString, double>& balance) { return balance.empty() ? 0 : balance.begin()->second; }

_RatioBullet balanceBullet(const QString& subject, double percent, int good, int fair) {
  // The percentage is rounded before it meets the limits, both of which are inclusive. With limits
  // 10 and 15, 10.4 becomes 10 and is "very good", while 10.5 becomes 11 and has "some room for
  // improvement".
  const auto p = roundHalfAwayFromZero(percent);
  const QString lead = QStringLiteral("\u2022 ") + subject + QStringLiteral(" global balance ");
  if (p <= good) return {lead + QStringLiteral("is "), QStringLiteral("very good")};
  if (p <= fair) return {lead + QStringLiteral("has "), QStringLiteral("some room for improvement")};
  return {lead, QStringLiteral("needs attention")};
}

}  // namespace

// Makes five bullets in a fixed order: left/right, upper/lower, energy, stability, yin/yang. Each
// keeps its verdict apart from the lead, so that the graph can set the verdict alone in bold and
// add the full stop itself.
_RatiosSnapshot _RatiosSnapshot::fromValues(double leftRightPercent, double upperLowerPercent, int e, int s,
                                            double yinYangPercent) {
  _RatiosSnapshot out;
  out.bullets.push_back(balanceBullet(QStringLiteral("Left/Right"), leftRightPercent, 10, 15));
  // The limits are twice those of left/right: 18 percent needs attention there but is "very good"
  // here.
  out.bullets.push_back(balanceBullet(QStringLiteral("Upper/Lower"), upperLowerPercent, 20, 30));
  const QString qi = QStringLiteral("\u2022 Qi (Energy) level shows the life force energy available for healing. ");
  if (e >= 86 && e <= 115) {
    out.bullets.push_back({qi + QStringLiteral("Yours is in the "), QStringLiteral("ideal range")});
  } else {
    // The ideal range of 86 to 115 is already taken, so "somewhat elevated" covers 116 to 145. The
    // tests run upwards and their order matters: 60 fails the first and stops at "somewhat low",
    // and anything above 175 is "very elevated".
    const QString word = e <= 55    ? QStringLiteral("low")
                         : e <= 85  ? QStringLiteral("somewhat low")
                         : e <= 145 ? QStringLiteral("somewhat elevated")
                         : e <= 175 ? QStringLiteral("elevated")
                                    : QStringLiteral("very elevated");
    out.bullets.push_back({qi + QStringLiteral("Yours is "), word});
  }
  // Whole numbers up to 45 are below average, 46 to 65 slightly below, 66 to 75 average, and 76
  // upwards above average.
  const QString stability = s <= 45   ? QStringLiteral("below average")
                            : s <= 65 ? QStringLiteral("slightly below average")
                            : s <= 75 ? QStringLiteral("average")
                                      : QStringLiteral("above average");
  out.bullets.push_back(
      {QStringLiteral("\u2022 Energy stability reflects autonomic nervous system balance. Yours is "), stability});
  // Rounded like the other balances: 20.4 becomes 20 and needs some improvement, 20.5 becomes 21
  // and needs attention.
  const auto q = roundHalfAwayFromZero(yinYangPercent);
  const QString yinYang = q <= 10   ? QStringLiteral("very good")
                          : q <= 20 ? QStringLiteral("in need of some improvement")
                                    : QStringLiteral("in need of attention");
  out.bullets.push_back(
      {QStringLiteral("\u2022 Yin/Yang balance reflects the inner and outer harmony of the body. Yours is "), yinYang});
  return out;
}

_RatiosSnapshot _RatiosSnapshot::fromTreatment(const Treatment& t) {
  return fromValues(percentOf(t.getLeftRightBalance()), percentOf(t.getUpperLowerBalance()), t.getEnergyLevel(),
                    t.getEnergyStability(), percentOf(t.getYinYangLevel()));
}

// Puts the picture card and the findings card side by side at the same height of 216. The
// builder's treatment is dereferenced without a check, so it must be set. A caller can pass its
// own capture key; otherwise the key comes from the exam id, and stays non-empty even when the
// exam has none.
NodePtr ReportRatiosGraph::build(const Patient& patient, const Exam& exam, const GraphDataBuilder& builder,
                                 const ReportPictures& pictures, std::optional<QString> captureKey) {
  constexpr double height = 216;
  const auto picture =
      ratiosPicture(*builder.treatment, patient, pictures,
                    captureKey.value_or(QStringLiteral("report-ratios-") + exam.id.value_or(QString())));
  const auto graphCard = reportCard(picture, QMarginsF(4, 4, 4, 4), 234, height, std::nullopt, true);
  std::vector<NodePtr> lines;
  lines.push_back(row(
      {{circleIcon(QStringLiteral("assets/svg/report_search_icon.svg"), 24, 36, reportColor.white, std::nullopt,
                   reportColor.slate)},
       {hgap(10)},
       {column({reportLine(text::whatWeNoticed, reportBold(11.5)), reportLine(text::energeticPattern, reportText(10))}),
        1}},
      0, MainAxis::start, CrossAxis::center));
  lines.push_back(spacer(6));
  const auto base = reportText(10);
  auto bold = base;
  bold.weight = 700;
  const auto snapshot = _RatiosSnapshot::fromTreatment(*builder.treatment);
  for (std::size_t i = 0; i < snapshot.bullets.size(); ++i) {
    // The gap goes between bullets only, so none precedes the first.
    if (i > 0) lines.push_back(spacer(3));
    const auto& b = snapshot.bullets[i];
    lines.push_back(richText({{b.lead, {}, {}}, {b.word, bold, {}}, {QStringLiteral("."), {}, {}}}, base));
  }
  // The card's side padding of 12 + 12 leaves 264 of its 288 points; the text is given 262, which
  // keeps 2 points spare.
  const double innerWidth = 288 - 26;
  const auto content = std::make_shared<ScaleDownNode>(column(std::move(lines)), innerWidth);
  // The alignment box is 204 high, inside the 206 that the vertical padding of 5 + 5 leaves of
  // 216, and centres the findings in the card.
  const auto textCard = reportCard(std::make_shared<AlignNode>(Qt::AlignLeft | Qt::AlignVCenter, content, height - 12),
                                   QMarginsF(12, 5, 12, 5), 288, height);
  // The cards take 234 + 288 = 522 points, and the width left over goes between them.
  return row({{graphCard}, {textCard}}, 0, MainAxis::spaceBetween, CrossAxis::start);
}

// Only the five exact, case-sensitive names count as an element. "Fire" with `most` gives "Your
// most dominant element is Fire."; any other text, an empty one included, gives the sentence about
// no clearly defined element.
QString ReportFiveElementsRoundGraph::_dominantElementLine(const QString& element, bool most) {
  const QString word = most ? QStringLiteral("most") : QStringLiteral("least");
  static const QStringList elements = {QStringLiteral("Fire"), QStringLiteral("Water"), QStringLiteral("Wood"),
                                       QStringLiteral("Metal"), QStringLiteral("Earth")};
  if (elements.contains(element))
    return QStringLiteral("Your ") + word + QStringLiteral(" dominant element is ") + element + QStringLiteral(".");
  return QStringLiteral("You do not have a clearly defined ") + word + QStringLiteral(" dominant element.");
}

// The picture and both sentences read the same bar data, so the elements named in the text belong
// to the values drawn.
NodePtr ReportFiveElementsRoundGraph::build(const Exam& exam, const GetBarData& byElement,
                                            const ReportPictures& pictures) {
  const auto picture = fiveElementsPicture(byElement, pictures,
                                           QStringLiteral("report-five-elements-round-") + exam.id.value_or(QString()));
  const auto extra =
      column({reportLine(_dominantElementLine(byElement.dominantElement(), true), reportText(10, 400, {}, 1.2)),
              reportLine(_dominantElementLine(byElement.leastDominantElement(), false), reportBold(10, {}, 1.2))});
  return ReportDescribedGraph::build(picture, text::fiveElementsTitle,
                                     {text::fiveElementsFirst, text::fiveElementsSecond}, extra,
                                     QStringLiteral("assets/svg/report_yin_yang_icon.svg"));
}

// The bar data is shared with the picture rather than borrowed, and there is no extra text node,
// hence the null argument.
NodePtr ReportHoraryRoundGraph::build(const Exam& exam, std::shared_ptr<const GetBarData> horary,
                                      double measurementScale, const ReportPictures& pictures) {
  const auto picture = horaryPicture(std::move(horary), measurementScale, pictures,
                                     QStringLiteral("report-horary-round-") + exam.id.value_or(QString()));
  return ReportDescribedGraph::build(picture, text::horaryTitle, {text::horaryFirst, text::horarySecond}, nullptr,
                                     QStringLiteral("assets/svg/report_calendar_icon.svg"));
}

NodePtr ReportMusculoskeletalGraph::build(const Exam& exam, const Treatment& analysis, double blockHeight,
                                          const ReportPictures& pictures) {
  const auto spine = spinePicture(analysis, pictures, spineHeight,
                                  QStringLiteral("report-musculoskeletal-") + exam.id.value_or(QString()));
  // The channels part stands above the muscles part, and both stretch to the column's width.
  const auto right = column({spineColumnPicture(analysis, graph::BackSpinalReportPart::channels), spacer(10),
                             spineColumnPicture(analysis, graph::BackSpinalReportPart::muscles)},
                            0, CrossAxis::stretch);
  // Equal weights give each half the same width after the gap of 10: 500 points would become 245
  // and 245.
  const auto halves = row({{spine, 1}, {right, 1}}, 10, MainAxis::start, CrossAxis::start);
  const auto content =
      column({spacer(10), reportLine(text::musculoskeletal, reportBold(12)),
              reportLine(ReportBarGraph::dateLine(exam), reportText(10)), spacer(4), halves, spacer(10)},
             0, CrossAxis::stretch);
  const auto scaled = std::make_shared<ScaleDownNode>(content, contentWidth);
  // The card itself has no fixed height; the limit sits on its content, 2 points under the block.
  // A blockHeight of 400 allows 398.
  return reportCard(std::make_shared<MaxHeightNode>(
                        std::make_shared<AlignNode>(Qt::AlignHCenter | Qt::AlignTop, scaled), blockHeight - 2),
                    QMarginsF(10, 0, 10, 0), unbounded, std::nullopt, reportColor.white);
}

}  // namespace vx::views::reports
