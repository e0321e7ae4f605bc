#include "views/screens/reports/report_graph_data.h"

#include "views/screens/patient/office_visit/office_visit_exam_utils.h"

namespace vx::views::reports {

ReportGraphData::ReportGraphData(bool eamFlag, std::shared_ptr<const Patient> patient, TenantPreferences preferences)
    : eamFlag_(eamFlag), patient_(std::move(patient)), preferences_(std::move(preferences)) {}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::_build(const Exam& exam) {
  ++builds_;
  GraphDataFlags all;
  all.includeBaseline = all.includeYinYang = all.includeEnergyCycle = all.includeHorary = all.includeByElement =
      all.includeOrb = true;
  return std::make_shared<const GraphDataBuilder>(eamFlag_, std::make_shared<const Exam>(exam), patient_, preferences_,
                                                  all);
}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::of(const OfficeVisitItem& item) {
  if (const auto found = exams_.find(item.uuid); found != exams_.end()) return found->second;
  auto built = _build(OfficeVisitExamUtils::examFromGraphItem(item));
  exams_.emplace(item.uuid, built);
  return built;
}

std::shared_ptr<const GraphDataBuilder> ReportGraphData::previousOf(const OfficeVisitItem& item) {
  if (const auto found = previousExams_.find(item.uuid); found != previousExams_.end()) return found->second;
  auto built = _build(OfficeVisitExamUtils::examFromGraphItem(item, true));
  previousExams_.emplace(item.uuid, built);
  return built;
}

}  // namespace vx::views::reports
