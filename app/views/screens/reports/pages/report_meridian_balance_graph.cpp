/*
 * Stacks one exam's balance page from top to bottom inside a block of fixed height. The build
 * method fetches the exam's analysis from the context's shared graphData, feeds its bar data to
 * the graph and its treatment to the observation sentences, and hands the finished list to
 * fullPage. The helpers each return one strip and share no changing state, so their order matters
 * only for where they land on the page.
 */
#include "views/screens/reports/pages/report_meridian_balance_graph.h"

#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/graphs/report_baseline_findings_copy.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

NodePtr ReportMeridianBalanceGraph::sectionTitle(const OfficeVisitItem& item) {
  return ReportSectionTitle::build(text::balanceGraphTitle, OfficeVisitExamUtils::hasPreviousExam(item)
                                                                ? text::balanceGraphFollowUp
                                                                : text::balanceGraphBaseline);
}

// With a content width of 540 this gives 451. The 57 and the 20 have to match the icon column and
// gap that _keyObservations passes to circleIcon and iconBesideCard; otherwise the sentences would
// be laid out for a width the card does not have.
double ReportMeridianBalanceGraph::_keyObservationsTextWidth() {
  return print::PrintingElementPageSpecs::standard().contentSize().width() - 2 - 10 - 57 - 20;
}

// The table is built once and kept for later pages. Each inner list is one printed column read
// downwards, so the key has four columns of three lines, such as "LU: " in bold followed by the
// channel's name in the base style.
NodePtr ReportMeridianBalanceGraph::_meridianAbbrevKey() {
  static const std::vector<std::vector<QString>> columns = {
      {"LU", "PC", "HT"}, {"SI", "TE", "LI"}, {"SP", "LR", "KI"}, {"BL", "GB", "ST"}};
  const auto base = reportText(8);
  auto bold = base;
  bold.weight = 700;
  std::vector<RowChild> cells;
  for (const auto& names : columns) {
    std::vector<NodePtr> lines;
    for (const QString& name : names)
      lines.push_back(richText({{name + QStringLiteral(": "), bold, {}}, {reportChannelName(name), {}, {}}}, base));
    cells.push_back({column(std::move(lines))});
  }
  // The strip borrows its height from the footer's measurements, so changing the footer's height
  // also shifts everything below this key.
  const double height = print::PrintingElements::footer().logicalPixels().height();
  return std::make_shared<AlignNode>(Qt::AlignVCenter,
                                     row(std::move(cells), 0, MainAxis::spaceEvenly, CrossAxis::center), height);
}

// The card keeps its fixed size however long the body is. In the header the title takes the width
// left after the 16-wide disc and the 6 gap.
NodePtr ReportMeridianBalanceGraph::_graphGuideCard(const QString& body, const QString& number, const QString& title) {
  const QSizeF size = print::PrintingElements::graphGuideCard().logicalPixels();
  const auto header = row({{numberDisc(number, 16, reportColor.navy, reportBold(9, reportColor.white))},
                           {hgap(6)},
                           {reportLine(title, reportBold(9)), 1}},
                          0, MainAxis::start, CrossAxis::center);
  return reportCard(
      column({header, spacer(2), reportLine(body, reportText(8, 400, {}, 1.0), aligned(Qt::AlignJustify))}, 0,
             CrossAxis::stretch),
      print::PrintingSpace::cardPadding(), size.width(), size.height());
}

// The cards have a fixed width, so the leftover width becomes two equal gaps and the outer cards
// touch the row's edges.
NodePtr ReportMeridianBalanceGraph::_graphGuideCards() {
  return row({{_graphGuideCard(text::guide1Body, QStringLiteral("1"), text::guide1Title)},
              {_graphGuideCard(text::guide2Body, QStringLiteral("2"), text::guide2Title)},
              {_graphGuideCard(text::guide3Body, QStringLiteral("3"), text::guide3Title)}},
             0, MainAxis::spaceBetween, CrossAxis::start);
}

NodePtr ReportMeridianBalanceGraph::_keyObservations(const QStringList& findings) {
  const double height = print::PrintingElements::keyObservations().logicalPixels().height();
  std::vector<NodePtr> lines{reportLine(text::keyObservations, reportBold(12)), spacer(1)};
  for (const QString& finding : findings) lines.push_back(reportLine(finding, reportText(9)));
  // The heading sits in the same column as the findings, so it shrinks together with them. Without
  // findings the heading stands alone in a box of unchanged height.
  const auto texts = std::make_shared<ScaleDownNode>(column(std::move(lines)), _keyObservationsTextWidth());
  const auto picture = circleIcon(QStringLiteral("assets/svg/yin_yang.svg"), 50, 57, std::nullopt, reportColor.black);
  return iconBesideCard(picture, 20, texts, 5, height);
}

NodePtr ReportMeridianBalanceGraph::build(const OfficeVisitItem& item, const ReportPageContext& context,
                                          ReportBarGraphType type) {
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(item);
  const auto builder = context.graphData->of(item);
  const auto data = barDataOf(builder, type);
  std::vector<NodePtr> children{sectionTitle(item), spacer(12)};
  // Without bar data the graph is left out but both gaps of 12 stay, so the key and cards move up
  // within the fixed block.
  if (data) children.push_back(ReportBarGraph::build(exam, data, type, context.measurementScale, context.pictures));
  children.push_back(spacer(12));
  children.push_back(_meridianAbbrevKey());
  children.push_back(spacer(6));
  children.push_back(_graphGuideCards());
  children.push_back(spacer(12));
  children.push_back(_keyObservations(ReportBaselineFindingsCopy::bullets(*builder->treatment)));
  return fullPage(std::move(children));
}

}  // namespace vx::views::reports
