/*
 * Turns the selected records and a report preset into an ordered list of keyed pages and joins
 * them into one print tree. The records are first grouped into sections and merged into one whole
 * report, from which the single exam, the plans and the notes are taken. buildLoaded awaits the
 * pictures and then calls build, which gets its list from pages. hasContent answers from the same
 * conditions without building a page, so the two have to agree.
 */
#include "views/screens/reports/report_canvas.h"

#include <algorithm>

#include "print/pdf_page_break.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "utils/sqlite/logger.h"
#include "views/screens/reports/pages/report_additional_graphs.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/pages/report_dietary_recommendations.h"
#include "views/screens/reports/pages/report_insights.h"
#include "views/screens/reports/pages/report_meridian_balance_graph.h"
#include "views/screens/reports/pages/report_meridian_function.h"
#include "views/screens/reports/pages/report_screening_notes.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/pages/report_treatment_plan.h"
#include "views/screens/reports/pages/report_understanding_your_balance.h"
#include "views/screens/reports/pages/report_visit_summary.h"
#include "views/screens/reports/report_sections.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// A switch the preset leaves unset counts as off.
bool on(const std::optional<bool>& flag) { return flag.value_or(false); }

}  // namespace

// The order of the tests is the priority: with baseline and yin/yang both on, baseline becomes the
// main graph.
std::optional<ReportBarGraphType> ReportCanvas::mainBarGraphType(const ReportPreset& t) {
  if (on(t.graphsBaseline)) return ReportBarGraphType::baseline;
  if (on(t.graphsYinYang)) return ReportBarGraphType::yinYang;
  if (on(t.graphsEnergyCycle)) return ReportBarGraphType::horaryBar;
  if (on(t.graphsByElement)) return ReportBarGraphType::fiveElementsBar;
  return std::nullopt;
}

bool ReportCanvas::_newestFirst(const TenantPreferences& preferences) {
  return settingText(preferences, QStringLiteral("reports_order")).value_or(QStringLiteral("newest")) != u"oldest";
}

// These conditions mirror the exam pages and the scan summary that pages() makes. A new exam page
// has to be added in both places, or hasContent may call a report empty that would print it, and
// the visit summary may lose its exam.
bool ReportCanvas::_examSectionHasPages(const ReportPreset& t, const OfficeVisitItem& exam,
                                        const TenantPreferences& preferences) {
  if (on(t.scanSummary) || on(t.meridianBalanceSummary) || on(t.graphsInformation) || on(t.insightsPage) ||
      mainBarGraphType(t))
    return true;
  if (ReportScreeningNotes::screeningTextFor(exam, preferences)) return true;
  // No main graph type is passed because the test above has already returned when there is one.
  return ReportAdditionalGraphs::hasGraphs(t, exam, std::nullopt);
}

bool ReportCanvas::_sectionHasCareContent(const ReportPreset& t, const std::vector<OfficeVisitItem>& items) {
  for (const auto& item : items)
    if (item.type == u"treatment plan" &&
        (ReportTreatmentPlan::hasContent(t, item) || ReportDietaryRecommendations::hasContent(t, item)))
      return true;
  return ReportAllNotes::hasContent(t, items);
}

std::vector<OfficeVisitItem> ReportCanvas::records(const std::map<QString, OfficeVisitItem>& selected) {
  std::vector<OfficeVisitItem> out;
  // The map yields the records in uuid order, which says nothing about their dates.
  for (const auto& [uuid, item] : selected) out.push_back(item);
  return out;
}

bool ReportCanvas::hasContent(const ReportPreset& t, const std::map<QString, OfficeVisitItem>& selected,
                              const TenantPreferences& preferences) {
  const ReportSection whole = _wholeReport(buildReportSections(records(selected)));
  if (whole.exam && _examSectionHasPages(t, *whole.exam, preferences)) return true;
  return _sectionHasCareContent(t, whole.items);
}

std::vector<std::shared_ptr<const Treatment>> ReportCanvas::analysesToPicture(const ReportCanvasInputs& inputs,
                                                                              ReportGraphData& graphData) {
  const ReportSection whole = _wholeReport(buildReportSections(records(inputs.selectedRecords)));
  // Leaves before graphData.of, so no analysis is requested when there is no exam or the
  // musculoskeletal graph is off.
  if (!whole.exam || !on(inputs.reportTemplate.graphsMusculoskeletal)) return {};
  return {graphData.of(*whole.exam)->treatment};
}

std::vector<ReportCanvas::Page> ReportCanvas::pages(const ReportCanvasInputs& inputs,
                                                    std::shared_ptr<ReportGraphData> graphData,
                                                    const ReportPictures& pictures, const CarePictures& carePictures) {
  const ReportPreset& t = inputs.reportTemplate;
  // The other callers of buildReportSections pass no handler, so a skipped graph is logged just
  // when pages are made.
  const auto sections = buildReportSections(records(inputs.selectedRecords), [](const OfficeVisitItem& item) {
    Logger::warn(QStringLiteral("Reports: skipping graph ") + item.uuid + QStringLiteral(" without exam data"));
  });
  const ReportSection whole = _wholeReport(sections);
  // A missing patient is replaced by an empty one because the visit summary below dereferences
  // context.patient.
  ReportPageContext context{t,
                            inputs.patient ? inputs.patient : std::make_shared<const Patient>(),
                            inputs.preferences,
                            inputs.meridianInformations,
                            inputs.directoryEntry,
                            std::move(graphData),
                            pictures,
                            {},
                            reportMeasurementScale(inputs.preferences)};
  context.carePictures = carePictures;
  // Collected before the front page, which depends on whether anything follows it.
  std::vector<Page> body;
  if (whole.exam) {
    const OfficeVisitItem& exam = *whole.exam;
    const auto mainType = mainBarGraphType(t);
    if (on(t.meridianBalanceSummary))
      body.push_back(
          {QStringLiteral("understanding-your-balance"), ReportUnderstandingYourBalance::build(exam, context)});
    if (mainType)
      body.push_back(
          {QStringLiteral("meridian-balance-graph"), ReportMeridianBalanceGraph::build(exam, context, *mainType)});
    if (const auto screening = ReportScreeningNotes::screeningTextFor(exam, inputs.preferences))
      body.push_back({QStringLiteral("screening-notes"), ReportScreeningNotes::build(t, *screening)});
    // The last argument is true when no main graph page was made, as when none of the four main
    // graph switches is on.
    if (ReportAdditionalGraphs::hasGraphs(t, exam, mainType))
      body.push_back({QStringLiteral("additional-graphs"),
                      ReportAdditionalGraphs::build(exam, context, mainType, !mainType.has_value())});
    if (on(t.graphsInformation))
      body.push_back({QStringLiteral("meridian-function"), ReportMeridianFunction::build(exam, context)});
  }
  // The care pages: each plan's page and dietary page, in time order (newest first unless the
  // clinic lists oldest first), then the notes of the whole report.
  std::map<QString, std::optional<OfficeVisitItem>> planExams;
  // The whole report has one exam, but a plan's page is built with the exam of the plan's own
  // section. That link is read from the separate sections; a section without an exam stores
  // nullopt.
  for (const auto& section : sections)
    for (const auto& plan : section.treatmentPlans()) planExams[plan.uuid] = section.exam;
  const bool newestFirst = _newestFirst(inputs.preferences);
  auto plans = whole.treatmentPlans();
  // Reverses a local copy, so plans A, B, C print as C, B, A while whole.items keeps its order;
  // the notes page gets newestFirst instead.
  if (newestFirst) std::reverse(plans.begin(), plans.end());
  for (const auto& plan : plans) {
    if (ReportTreatmentPlan::hasContent(t, plan))
      body.push_back({QStringLiteral("treatment-plan-") + plan.uuid,
                      ReportTreatmentPlan::build(plan, context, planExams[plan.uuid])});
    if (ReportDietaryRecommendations::hasContent(t, plan))
      body.push_back({QStringLiteral("dietary-") + plan.uuid, ReportDietaryRecommendations::build(plan, t)});
  }
  if (ReportAllNotes::hasContent(t, whole.items))
    body.push_back({QStringLiteral("all-notes"), ReportAllNotes::build(context, whole.items, newestFirst)});
  // Kept apart from the exam block above because this page comes after the care pages.
  if (whole.exam && on(t.insightsPage))
    body.push_back({QStringLiteral("insights"), ReportInsights::build(*whole.exam, context)});

  std::vector<Page> out;
  // The scan summary prints even when it is the only page. The visit summary needs a body: with
  // notes alone the result is "visit-summary", then "all-notes"; with nothing to print the list
  // stays empty.
  if (whole.exam && on(t.scanSummary)) {
    out.push_back({QStringLiteral("scan-summary"), ReportSummary::build(*whole.exam, context)});
  } else if (!body.empty()) {
    ReportSection summary;
    // The visit summary gets the exam only if the exam contributes pages, so a report of notes
    // alone leaves it out.
    if (whole.exam && _examSectionHasPages(t, *whole.exam, inputs.preferences)) summary.exam = whole.exam;
    summary.items = whole.items;
    out.push_back({QStringLiteral("visit-summary"),
                   ReportVisitSummary::build(summary, *context.patient, t, inputs.directoryEntry)});
  }
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

NodePtr ReportCanvas::build(const ReportCanvasInputs& inputs, std::shared_ptr<ReportGraphData> graphData,
                            const ReportPictures& pictures, const CarePictures& carePictures) {
  std::vector<NodePtr> children;
  for (const Page& page : pages(inputs, std::move(graphData), pictures, carePictures)) {
    // The break carries the key of the page after it: pages a, b, c give a, break b, b, break c,
    // c.
    if (!children.empty()) children.push_back(pageBreak(std::nullopt, QStringLiteral("page-break:") + page.key));
    children.push_back(page.node);
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

// The parameters are taken by value because the coroutine suspends while pictures load, and
// references to a caller's objects could dangle by then. graphData must not be null; the same
// object serves the picture list and the pages.
QCoro::Task<NodePtr> ReportCanvas::buildLoaded(ReportCanvasInputs inputs, std::shared_ptr<ReportGraphData> graphData,
                                               providers::SpineLoader spineLoader, CareLoaders careLoaders) {
  auto loading = loadReportPictures(std::move(spineLoader), analysesToPicture(inputs, *graphData));
  const ReportPictures pictures = co_await loading;
  // Starts after the first load has finished; build runs once both results are there, so it never
  // has to wait itself.
  auto careLoading = loadCarePictures(records(inputs.selectedRecords), inputs.reportTemplate, inputs.patient,
                                      inputs.preferences, std::move(careLoaders));
  const CarePictures carePictures = co_await careLoading;
  co_return build(inputs, graphData, pictures, carePictures);
}

namespace {

// Taking source by value keeps it in this coroutine's own frame, so an export under way does not
// depend on the lambda that started it.
QCoro::Task<NodePtr> buildFrame(ReportCanvas::Source source) {
  auto task = ReportCanvas::buildLoaded(std::move(source.inputs), std::move(source.graphData),
                                        std::move(source.spineLoader), std::move(source.careLoaders));
  co_return co_await std::move(task);
}

}  // namespace

void ReportCanvas::registerFrame(providers::ExportDelegate& delegate, const QObject* owner,
                                 std::function<Source()> current) {
  // current is called at the start of an export, not at registration, so later changes to the
  // selection are printed. It must not be empty, since calling an empty std::function throws.
  registerPdfFrame(delegate, frameId, owner, [current = std::move(current)](std::shared_ptr<VeltrixExportInstance>) {
    return buildFrame(current());
  });
}

}  // namespace vx::views::reports
