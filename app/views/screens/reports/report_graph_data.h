#pragma once

#include <QString>
#include <map>
#include <memory>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "providers/exam_analysis_provider.h"
#include "state/provider_container.h"

namespace vx::views::reports {

// One analysis per exam of a report, and one per exam's previous exam, each with every graph
// built: a member of the exam analysis family, asked for on first request and watched for as long
// as the object lives. A record's exam is named by its stored version; the previous exam, a copy
// kept inside another record, by the object made from it, so it never stands in for the record
// of that exam. A failed analysis is not kept:
// the error goes to the page that asked, and the next request asks again. The analyses live in a
// container of the object's own: a report being built (a coroutine holding this object while its
// pictures load) may outlast the window's container.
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
  std::shared_ptr<const GraphDataBuilder> _build(const Exam& exam, providers::ExamIdentity identity);

  std::unique_ptr<state::ProviderContainer> container_;
  bool eamFlag_;
  std::shared_ptr<const Patient> patient_;
  providers::DatabasePreferencesMap preferences_;
  std::vector<SubscriptionPtr> watched_;
  std::map<QString, std::shared_ptr<const GraphDataBuilder>> exams_;
  std::map<QString, std::shared_ptr<const GraphDataBuilder>> previousExams_;
  int builds_ = 0;
};

}  // namespace vx::views::reports
