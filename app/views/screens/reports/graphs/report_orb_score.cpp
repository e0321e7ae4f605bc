/*
 * Turns an O.R.B. score into sentences and lays it out as printable cards. The copy functions word
 * a count of imbalanced meridians or a list of channel names, and the card builders set those
 * words among fixed texts. ReportOrbScore::build picks the layout from the mode: a round chart
 * with an optional meaning card below it, or a summary column with a second card to its right.
 * Card heights are fixed, and the additional graphs page reserves room by the same figures, so the
 * two must change together.
 */
#include "views/screens/reports/graphs/report_orb_score.h"

#include "print/print_text.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;
using graph::OrbGraphMode;

// The upper bounds are inclusive, so 3 still reads as a few and 6 as several. Zero or less gives
// an empty string, and the callers here test for a positive count before they print the phrase.
QString OrbScoreReportCopy::imbalancePhrase(int count) {
  if (count <= 0) return {};
  if (count <= 3) return QStringLiteral("with a few areas needing support.");
  if (count <= 6) return QStringLiteral("with several imbalanced meridians.");
  return QStringLiteral("with multiple areas needing support.");
}

// The phrase brings its own full stop, so one is added only when there is no phrase. A count of 5
// gives ", with several imbalanced meridians."
QString OrbScoreReportCopy::scoreMeansTrailing(int count) {
  return count > 0 ? QStringLiteral(", ") + imbalancePhrase(count) : QStringLiteral(".");
}

// Joins two or three names. Any longer list falls through to the last line and yields its first
// name alone, so clearestImbalances must turn away lists of more than three before it calls this.
QString OrbScoreReportCopy::_joinChannelNames(const std::vector<QString>& names) {
  if (names.size() == 2) return names[0] + QStringLiteral(" and ") + names[1];
  if (names.size() == 3) return names[0] + QStringLiteral(", ") + names[1] + QStringLiteral(" and ") + names[2];
  return names.empty() ? QString() : names[0];
}

// The size tests run from the special cases down to the joined list, which leaves two or three
// names for the last return. Three names A, B and C give the headline "A, B and C channels".
OrbScoreClearestCopy OrbScoreReportCopy::clearestImbalances(const std::vector<QString>& names) {
  if (names.empty()) return {QStringLiteral("All channels show tendency toward balance."), std::nullopt};
  if (names.size() > 3) return {QStringLiteral("Several Channels have priority imbalances."), std::nullopt};
  // One name needs its own wording because both the noun and the verb are singular here.
  if (names.size() == 1)
    return {names[0] + QStringLiteral(" channel"), QStringLiteral("shows the clearest imbalance in this scan.")};
  return {_joinChannelNames(names) + QStringLiteral(" channels"),
          QStringLiteral("show the clearest imbalances in this scan.")};
}

QString OrbScoreReportCopy::_titleCaseOrbName(const QString& rating) {
  QStringList pieces = rating.toLower().split(QLatin1Char(' '));
  // Two spaces in a row split into an empty piece, which has no first letter to raise. The piece
  // stays in the list, so the join restores the original spacing.
  for (QString& piece : pieces)
    if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
  return pieces.join(QLatin1Char(' '));
}

// Every mode but bell gets the plain prefix. An exam without an id yields the prefix with nothing
// after it.
QString ReportOrbScore::defaultColumnKey(OrbGraphMode mode, const Exam& exam) {
  const QString id = exam.id.value_or(QString());
  return mode == OrbGraphMode::bell ? QStringLiteral("orb_graph_bell_") + id : QStringLiteral("orb_graph_") + id;
}

namespace {

// A missing treatment counts as no imbalance, which makes the score sentence end in a plain full
// stop and drops the phrase from the key findings.
int imbalancedCount(const GetOrbGraphData& orb) {
  return orb.treatment ? int(orb.treatment->mostImbalancedMeridians().size()) : 0;
}

NodePtr meaningCard(OrbGraphMode mode, const GetOrbGraphData& orb, std::optional<double> width, double height) {
  const bool summary = mode == OrbGraphMode::summary;
  // Outside the summary mode both halves of the explanation share the line beside the icon. In the
  // summary mode the second half becomes a line of its own under the header.
  const QString first = summary ? text::orbMeansFirst : text::orbMeansFirst + QLatin1Char(' ') + text::orbMeansAcross;
  const auto header =
      row({{circleIcon(QStringLiteral("assets/svg/report_arrow_up_icon.svg"), 30, print::PrintingSpace::iconCircle,
                       reportColor.white, std::nullopt, reportColor.navy)},
           {hgap(10)},
           {column({reportLine(text::orbMeansTitle, reportBold(11.5)), reportLine(first, reportText(10))}), 1}},
          0, MainAxis::start, CrossAxis::center);
  std::vector<NodePtr> lines{header};
  if (summary) lines.push_back(reportLine(text::orbMeansAcross, reportText(10)));
  lines.push_back(spacer(10));
  lines.push_back(reportLine(text::orbRange, reportText(10)));
  lines.push_back(spacer(5));
  lines.push_back(reportLine(text::orbHigher, reportText(10)));
  lines.push_back(spacer(5));
  const auto base = reportText(10);
  auto bold = base;
  bold.weight = 700;
  // Only the score and the rating are bold. A score of 72 rated "VERY GOOD" with two imbalanced
  // meridians reads "Your score of 72 is in the Very Good range, with a few areas needing
  // support."
  lines.push_back(
      richText({{QStringLiteral("\u2022 Your score of "), {}, {}},
                {QString::number(orb.score), bold, {}},
                {QStringLiteral(" is in the "), {}, {}},
                {OrbScoreReportCopy::_titleCaseOrbName(orb.rating), bold, {}},
                {QStringLiteral(" range") + OrbScoreReportCopy::scoreMeansTrailing(imbalancedCount(orb)), {}, {}}},
               base));
  // The text is centred vertically in the height left inside the card: 10 goes to the padding of 5
  // above and below, and 2 more come off as they do for the graph cards. A card 216 high leaves
  // 204.
  return reportCard(
      std::make_shared<AlignNode>(Qt::AlignLeft | Qt::AlignVCenter, column(std::move(lines)), height - 2 - 10),
      QMarginsF(10, 5, 10, 5), width, height);
}

// The circle is 10 wider than its glyph, which leaves 5 around it. The colours arrive as fill,
// border, icon but circleIcon takes them as icon, border, fill, so keep the reordering.
NodePtr badge(const QString& icon, double iconSize, QColor fill, QColor border, QColor iconColor) {
  return circleIcon(icon, iconSize, iconSize + 10, iconColor, border, fill);
}

// The lines take the width left over by the badge and the gap, and the badge is centred against
// their joint height.
NodePtr findingsSection(NodePtr badgeNode, std::vector<NodePtr> lines) {
  return row({{badgeNode}, {hgap(10)}, {column(std::move(lines)), 1}}, 0, MainAxis::start, CrossAxis::center);
}

NodePtr findingsDivider() {
  return column({spacer(12), padded(QMarginsF(5, 0, 5, 0), rule(0.5, reportColor.rule)), spacer(12)}, 0,
                CrossAxis::stretch);
}

NodePtr keyFindingsCard(const GetOrbGraphData& orb, double width, double height) {
  // The count and the names come from two different lists of the treatment: the count words the
  // overall balance, the tied names word the clearest imbalance. Without a treatment both are
  // empty and the card reports balance.
  const int count = imbalancedCount(orb);
  const std::vector<QString> tied = orb.treatment ? orb.treatment->equallyMostRedMeridians() : std::vector<QString>{};
  const auto clearest = OrbScoreReportCopy::clearestImbalances(tied);
  const QColor white = reportColor.white, blue = reportColor.lightBlue;
  // Mixes about 9.8 % of the light blue into white, channel by channel, to get an opaque tint. A
  // blue channel of 0.5 ends at 1 - 0.5 * 0.098, about 0.95.
  const double t = 25.0 / 255.0;
  const QColor fill = QColor::fromRgbF(white.redF() + (blue.redF() - white.redF()) * t,
                                       white.greenF() + (blue.greenF() - white.greenF()) * t,
                                       white.blueF() + (blue.blueF() - white.blueF()) * t);
  std::vector<NodePtr> balance{reportLine(text::overallBalanceIs + orb.rating.toLower(), reportBold(12))};
  if (count > 0) balance.push_back(reportLine(OrbScoreReportCopy::imbalancePhrase(count), reportText(10)));
  std::vector<NodePtr> clearestLines{reportLine(clearest.headline, reportBold(12))};
  if (clearest.detail) clearestLines.push_back(reportLine(*clearest.detail, reportText(10)));
  const auto content = column(
      {row({{hgap(2.5)},
            {badge(QStringLiteral("assets/svg/report_star_icon.svg"), print::PrintingSpace::iconGlyphXs,
                   reportColor.navy, reportColor.navy, reportColor.white)},
            {hgap(10)},
            {reportLine(text::keyFindings, reportBold(10)), 1}},
           0, MainAxis::start, CrossAxis::center),
       spacer(20),
       findingsSection(badge(QStringLiteral("assets/svg/report_scales_icon.svg"), print::PrintingSpace::iconGlyphSm,
                             reportColor.badgeGrey, reportColor.slate, reportColor.slate),
                       std::move(balance)),
       findingsDivider(),
       findingsSection(badge(QStringLiteral("assets/svg/report_yin_yang_icon.svg"), print::PrintingSpace::iconGlyphSm,
                             reportColor.badgeRed, reportColor.high, reportColor.high),
                       std::move(clearestLines)),
       findingsDivider(),
       findingsSection(
           badge(QStringLiteral("assets/svg/report_trend_icon.svg"), print::PrintingSpace::iconGlyphSm,
                 reportColor.badgeCyan, reportColor.accentBlue, reportColor.accentBlue),
           {reportLine(text::carePlanFocus, reportBold(12)), reportLine(text::carePlanRegulation, reportText(10))})},
      0, CrossAxis::stretch);
  return reportCard(std::make_shared<AlignNode>(Qt::AlignLeft | Qt::AlignVCenter, content, height - 2 - 10),
                    QMarginsF(10, 5, 10, 5), width, height, fill);
}

// The bar height goes to the box and to the aligning node alike, so that the title is centred
// within the full bar.
NodePtr headerBar(const QString& title) {
  BoxStyle bar;
  bar.height = print::PrintingSpace::cardHeaderBar;
  bar.fill = reportColor.navy;
  return box(bar,
             std::make_shared<AlignNode>(
                 Qt::AlignCenter, reportLine(title, reportText(12, 400, reportColor.white), aligned(Qt::AlignHCenter)),
                 print::PrintingSpace::cardHeaderBar));
}

}  // namespace

// The two round modes ignore captureKey and the exam's screening flag, while the summary and bell
// modes ignore withMeaning and always print a second card.
NodePtr ReportOrbScore::build(const Patient& patient, OrbGraphMode mode, const Exam& exam, const GetOrbGraphData& orb,
                              bool withMeaning, std::optional<QString> captureKey, const ReportPictures& pictures) {
  const QString id = exam.id.value_or(QString());
  const bool circle = mode == OrbGraphMode::simple || mode == OrbGraphMode::expert;
  if (circle) {
    // The mode name is part of the key, so a simple and an expert chart of one exam in the same
    // report do not share a key.
    const auto picture =
        orbCirclePicture(orb, patient, mode == OrbGraphMode::expert, pictures,
                         QStringLiteral("report-orb-") + graph::memberName(mode) + QLatin1Char('-') + id);
    const auto graphCard = reportCard(
        std::make_shared<FlexColumnNode>(
            std::vector<FlexChild>{{headerBar(text::yourOrbScore)}, {padded(QMarginsF(2, 2, 4, 4), picture), 1}},
            graphHeight - 2),
        {}, unbounded, graphHeight, reportColor.white, true);
    if (!withMeaning) return graphCard;
    // The meaning card takes what the chart and the gap leave of the stacked height, 442 - 306 -
    // 10 = 126, so the whole block is as high as heightFor(true) says.
    return column({graphCard, spacer(10), meaningCard(mode, orb, unbounded, stackedHeight - graphHeight - 10)}, 0,
                  CrossAxis::stretch);
  }
  const bool bell = mode == OrbGraphMode::bell;
  const double height = bell ? 252 : 216;
  const auto picture = orbSummaryPicture(orb, patient, exam.screeningMode.value_or(false), pictures,
                                         captureKey.value_or(defaultColumnKey(mode, exam)));
  const auto graphCard =
      reportCard(std::make_shared<FlexColumnNode>(
                     std::vector<FlexChild>{{headerBar(text::overallOrbScore)}, {picture, 1}}, height - 2),
                 {}, 234, height, reportColor.white, true);
  // Both cards get the same height so their edges line up. Their widths of 234 and 288 make 522,
  // and the rest of the row's width becomes the gap between them.
  const auto second = bell ? keyFindingsCard(orb, 288, height) : meaningCard(mode, orb, 288, height);
  return row({{graphCard}, {second}}, 0, MainAxis::spaceBetween, CrossAxis::start);
}

}  // namespace vx::views::reports
