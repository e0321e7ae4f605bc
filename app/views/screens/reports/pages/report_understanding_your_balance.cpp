/*
 * Stacks one report page from a single scan item: title, score, ratios and a card that tells a
 * first scan from a repeat one. The exam, its analysis and the follow-up flag are all read from
 * that item first, and the finished list goes to fullPage. The context must carry a patient and
 * graph data, since both are dereferenced here.
 */
#include "views/screens/reports/pages/report_understanding_your_balance.h"

#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/graphs/report_analysis_graphs.h"
#include "views/screens/reports/graphs/report_orb_score.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

NodePtr ReportUnderstandingYourBalance::build(const OfficeVisitItem& item, const ReportPageContext& context) {
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(item);
  const auto builder = context.graphData->of(item);
  const bool followUp = OfficeVisitExamUtils::hasPreviousExam(item);
  std::vector<NodePtr> children;
  children.push_back(ReportSectionTitle::build(text::balanceTitle, text::balanceSubtitle));
  children.push_back(spacer(12));
  // Without score data the block is left out but the spacers on both sides stay, so the title and
  // the ratios are then 24 apart.
  if (builder->orbData)
    children.push_back(ReportOrbScore::build(*context.patient, graph::OrbGraphMode::summary, exam, *builder->orbData,
                                             true, std::nullopt, context.pictures));
  children.push_back(spacer(12));
  children.push_back(ReportRatiosGraph::build(*context.patient, exam, *builder, context.pictures));
  children.push_back(spacer(12));
  const auto icon = circleIcon(QStringLiteral("assets/svg/report_trend_icon.svg"), 30, 30 + 6 + 1, reportColor.black,
                               reportColor.black);
  // Heading and body text both follow followUp, so a baseline heading can't meet a progress text.
  const auto texts = column({reportLine(followUp ? text::progressHeading : text::baselineHeading, reportBold(12)),
                             spacer(3), reportLine(followUp ? text::progressText : text::baselineText, reportText(9))});
  children.push_back(iconBesideCard(icon, 10, texts, 10, progressBoxHeight));
  return fullPage(std::move(children));
}

}  // namespace vx::views::reports
