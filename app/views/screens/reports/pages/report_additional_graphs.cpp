/*
 * Collects the extra graphs a report template asks for and stacks them in one column with page
 * breaks between them. The blocks function matches the template's flags with the data the graph
 * builder holds and returns finished nodes in print order, each with the height it needs. The
 * build function then puts a page break with that height before each node, and under the heading
 * flag it also opens the first block with a section title. Block heights must agree with what the
 * graph nodes really take, as the breaks rely on them.
 */
#include "views/screens/reports/pages/report_additional_graphs.h"

#include "painting/print_specs/reports_printing_specs.h"
#include "print/pdf_page_break.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/graphs/report_analysis_graphs.h"
#include "views/screens/reports/graphs/report_orb_score.h"
#include "views/screens/reports/pages/report_meridian_balance_graph.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// A flag that was never set counts as off.
bool on(const std::optional<bool>& flag) { return flag.value_or(false); }

// Tests only that the key is there, whatever its value. The comparison block goes on to check that
// baseline data exists.
bool hasPreviousKey(const OfficeVisitItem& item) {
  return item.data.is_object() && item.data.contains("previous_exam");
}

}  // namespace

// Answers from the flags and the item alone, without looking at graph data. A true result can
// therefore still end in an empty list from blocks when the data for a ticked graph was not built.
bool ReportAdditionalGraphs::hasGraphs(const ReportPreset& t, const OfficeVisitItem& item,
                                       std::optional<ReportBarGraphType> mainType) {
  // A bar graph already printed as the main one is not repeated. With no main type the comparison
  // is unequal for each type, so any ticked bar graph counts.
  if (on(t.graphsYinYang) && mainType != ReportBarGraphType::yinYang) return true;
  if (on(t.graphsEnergyCycle) && mainType != ReportBarGraphType::horaryBar) return true;
  if (on(t.graphsByElement) && mainType != ReportBarGraphType::fiveElementsBar) return true;
  if (on(t.graphsHorary) || on(t.graphs5Elements) || on(t.graphsRatios) || on(t.graphsOrb) || on(t.graphsOrbSimple) ||
      on(t.graphsOrbExpert) || on(t.graphsMusculoskeletal))
    return true;
  return on(t.graphsGraphChanges) && hasPreviousKey(item);
}

std::vector<ReportAdditionalGraphs::Block> ReportAdditionalGraphs::blocks(const OfficeVisitItem& item,
                                                                          const ReportPageContext& context,
                                                                          std::optional<ReportBarGraphType> mainType,
                                                                          bool headingFlag) {
  const ReportPreset& t = context.reportTemplate;
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(item);
  const auto builder = context.graphData->of(item);
  const QString id = exam.id.value_or(QString());
  const double scale = context.measurementScale;
  const auto& pictures = context.pictures;
  std::vector<Block> out;
  // The comparison needs a baseline on both sides. If either exam has none, the block is dropped
  // instead of printing half a pair.
  if (on(t.graphsGraphChanges) && hasPreviousKey(item) && builder->baselineData) {
    const auto previous = context.graphData->previousOf(item);
    if (previous->baselineData) {
      // The flag asks for the earlier exam stored in the same item, so its labels go with the data
      // of the previous builder.
      const Exam prior = OfficeVisitExamUtils::examFromGraphItem(item, true);
      out.push_back({QStringLiteral("comparison"), ReportComparisonGraph::labeledGraphHeight, false,
                     ReportComparisonGraph::build(prior, barDataOf(previous, ReportBarGraphType::baseline), exam,
                                                  barDataOf(builder, ReportBarGraphType::baseline), scale, pictures)});
    }
  }
  // A bar block needs three things: its flag, a type other than the main graph's, and built data.
  // The type's name becomes the block name and so ends up in the page break's key.
  const auto bar = [&](const std::optional<bool>& flag, ReportBarGraphType type) {
    const auto data = barDataOf(builder, type);
    if (on(flag) && mainType != type && data)
      out.push_back({memberName(type), _barRowHeight, false, ReportBarGraph::build(exam, data, type, scale, pictures)});
  };
  bar(t.graphsYinYang, ReportBarGraphType::yinYang);
  bar(t.graphsEnergyCycle, ReportBarGraphType::horaryBar);
  bar(t.graphsByElement, ReportBarGraphType::fiveElementsBar);
  if (on(t.graphsHorary) && builder->horaryData)
    out.push_back(
        {QStringLiteral("horaryRound"), _describedRowHeight, false,
         ReportHoraryRoundGraph::build(exam, sharedBarData(builder, &GraphDataBuilder::horaryData), scale, pictures)});
  if (on(t.graphs5Elements) && builder->byElementData)
    out.push_back({QStringLiteral("fiveElementsRound"), _describedRowHeight, false,
                   ReportFiveElementsRoundGraph::build(exam, *builder->byElementData, pictures)});
  // Ratios are the one graph besides the musculoskeletal one that is added on its flag alone,
  // since it takes the whole builder and not a single data set.
  if (on(t.graphsRatios))
    out.push_back({QStringLiteral("ratios"), _describedRowHeight, false,
                   ReportRatiosGraph::build(*context.patient, exam, *builder, pictures,
                                            QStringLiteral("report-ratios-additional-") + id)});
  // The explanation of the score prints once, under the first choice present in the order summary,
  // expert, simple. With simple and expert ticked, simple asks for 306 and expert for 442. With
  // all three, the summary row carries it and both round charts ask for 306.
  const bool summary = on(t.graphsOrb) && builder->orbData;
  const bool expert = on(t.graphsOrbExpert) && builder->orbData;
  if (summary)
    out.push_back({QStringLiteral("orbSummary"), _describedRowHeight, true,
                   ReportOrbScore::build(*context.patient, graph::OrbGraphMode::summary, exam, *builder->orbData, true,
                                         QStringLiteral("report-orb-summary-additional-") + id, pictures)});
  if (on(t.graphsOrbSimple) && builder->orbData) {
    // Simple prints before expert yet gives way to it, which is why both flags are worked out
    // ahead of this block.
    const bool meaning = !summary && !expert;
    out.push_back({QStringLiteral("orbSimple"), ReportOrbScore::heightFor(meaning), meaning,
                   ReportOrbScore::build(*context.patient, graph::OrbGraphMode::simple, exam, *builder->orbData,
                                         meaning, std::nullopt, pictures)});
  }
  if (expert) {
    const bool meaning = !summary;
    out.push_back({QStringLiteral("orbExpert"), ReportOrbScore::heightFor(meaning), meaning,
                   ReportOrbScore::build(*context.patient, graph::OrbGraphMode::expert, exam, *builder->orbData,
                                         meaning, std::nullopt, pictures)});
  }
  if (on(t.graphsMusculoskeletal)) {
    // When this is the first block under the heading, it is held to the 612 page body less 84 for
    // the heading, so at most 528. The test on the empty list works because this block is added
    // last.
    const double height = headingFlag && out.empty() ? std::min(ReportMusculoskeletalGraph::labeledGraphHeight,
                                                                _pageBodyHeight - _headingHeight)
                                                     : ReportMusculoskeletalGraph::labeledGraphHeight;
    out.push_back({QStringLiteral("musculoskeletal"), height, false,
                   ReportMusculoskeletalGraph::build(exam, *builder->treatment, height, pictures)});
  }
  return out;
}

NodePtr ReportAdditionalGraphs::build(const OfficeVisitItem& item, const ReportPageContext& context,
                                      std::optional<ReportBarGraphType> mainType, bool headingFlag) {
  const auto blocks = ReportAdditionalGraphs::blocks(item, context, mainType, headingFlag);
  // With no block due, neither a page break nor a section title may appear, so an empty box is
  // returned.
  if (blocks.empty()) return sized(0, 0);
  std::vector<NodePtr> children;
  // addGraph: a gap after the previous block, the page break asking for the block's height, and,
  // for the first block under the heading, the section title of the meridian balance page.
  for (const Block& block : blocks) {
    // Nothing is in the column before the first block, so an empty list identifies it. This has to
    // be read before the gap is added.
    const bool first = children.empty();
    if (!first) children.push_back(spacer(12));
    if (!headingFlag || !first) {
      children.push_back(pageBreak(block.breakHeight, QStringLiteral("additional-graphs-break-") + block.name));
    } else {
      const double header = print::PrintingElements::header().logicalPixels().height();
      // The first break asks for room for title, gap and graph together, so the title is not left
      // alone at a page end. The cap keeps the request within one page: a block of 528 asks for
      // 540 plus the header, but never more than 612.
      children.push_back(pageBreak(std::min(header + 12 + block.breakHeight, _pageBodyHeight),
                                   QStringLiteral("additional-graphs-break-") + block.name));
      children.push_back(ReportMeridianBalanceGraph::sectionTitle(item));
      children.push_back(spacer(print::PrintingSpace::lg));
    }
    children.push_back(block.node);
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
