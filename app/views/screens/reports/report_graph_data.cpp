/*
 * Runs the exam analyses for a report and keeps them by the uuid of the graph record. of and
 * previousOf look in their own map first and call _build on a miss, which asks the container for
 * the analysis and holds a subscription to it. The result is stored only after _build returns, so
 * one that throws leaves no entry.
 */
#include "views/screens/reports/report_graph_data.h"

#include "views/screens/patient/office_visit/office_visit_exam_utils.h"

namespace vx::views::reports {

ReportGraphData::ReportGraphData(bool eamFlag, std::shared_ptr<const Patient> patient, TenantPreferences preferences)
    : container_(std::make_unique<state::ProviderContainer>()),
      eamFlag_(eamFlag),
      patient_(std::move(patient)),
      preferences_(std::make_shared<const TenantPreferences>(std::move(preferences))) {}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::_build(const Exam& exam, providers::ExamIdentity identity) {
  // Counted before the outcome is known, so a failed run counts too.
  ++builds_;
  GraphDataFlags all;
  all.includeBaseline = all.includeYinYang = all.includeEnergyCycle = all.includeHorary = all.includeByElement =
      all.includeOrb = true;
  const auto member = providers::examAnalysisProvider({.exam = std::make_shared<const Exam>(exam),
                                                       .identity = identity,
                                                       .patient = patient_,
                                                       .preferences = preferences_,
                                                       .eam = eamFlag_,
                                                       .flags = all});
  // Listens before reading, so the member already has a watcher when it is read. The callback is
  // empty because only the subscription matters.
  auto watch = container_->listen(member, nullptr, [] {});
  const auto state = container_->read(member);
  if (state.hasError()) {
    // Not watched: the failed member goes at the end of the turn.
    watch->cancel();
    std::rethrow_exception(state.error());
  }
  watched_.push_back(std::move(watch));
  return state.value();
}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::of(const OfficeVisitItem& item) {
  // The uuid alone decides a hit: a later item with the same uuid gets the first result even if
  // its contents differ.
  if (const auto found = exams_.find(item.uuid); found != exams_.end()) return found->second;
  auto built = _build(OfficeVisitExamUtils::examFromGraphItem(item), providers::ExamIdentity::storedVersion);
  exams_.emplace(item.uuid, built);
  return built;
}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::previousOf(const OfficeVisitItem& item) {
  // A separate map, because both exams of a record are looked up by the same uuid.
  if (const auto found = previousExams_.find(item.uuid); found != previousExams_.end()) return found->second;
  auto built = _build(OfficeVisitExamUtils::examFromGraphItem(item, true), providers::ExamIdentity::object);
  previousExams_.emplace(item.uuid, built);
  return built;
}

}  // namespace vx::views::reports
