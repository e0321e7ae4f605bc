#pragma once

#include <QString>
#include <map>
#include <memory>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"

namespace vx::views::reports {

// One analysis per exam of a report, and one per exam's previous exam, each with every graph
// built, made on first request and reused for as long as the object lives. A failed analysis is
// not kept: the error goes to the page that asked, and the next request tries again.
class ReportGraphData {
public:
  ReportGraphData(bool eamFlag, std::shared_ptr<const Patient> patient, TenantPreferences preferences);

  // The analysis of the graph record's exam.
  std::shared_ptr<const GraphDataBuilder> of(const OfficeVisitItem& item);
  // The analysis of the exam stored with the record as its previous exam.
  std::shared_ptr<const GraphDataBuilder> previousOf(const OfficeVisitItem& item);

  // How many analyses were run.
  int builds() const { return builds_; }

private:
  std::shared_ptr<const GraphDataBuilder> _build(const Exam& exam);

  bool eamFlag_;
  std::shared_ptr<const Patient> patient_;
  TenantPreferences preferences_;
  std::map<QString, std::shared_ptr<const GraphDataBuilder>> exams_;
  std::map<QString, std::shared_ptr<const GraphDataBuilder>> previousExams_;
  int builds_ = 0;
};

}  // namespace vx::views::reports
