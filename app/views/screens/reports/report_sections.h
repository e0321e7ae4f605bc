#pragma once

#include <date/date.h>
#include <functional>
#include <optional>
#include <vector>

#include "data_layer/models/office_visit.h"

namespace vx::views::reports {

// An exam of the report and the records grouped under it; the leading section of records that
// belong to no exam has none.
struct ReportSection {
  std::optional<OfficeVisitItem> exam;
  std::vector<OfficeVisitItem> items;  // by creation time, then uuid

  // The items of type "treatment plan", in item order.
  std::vector<OfficeVisitItem> treatmentPlans() const;
  // The local days of the exam (when there is one) and of every item, in that order.
  std::vector<date::local_days> _days() const;
  // The earliest and latest of those days; a section without exam and items has neither.
  date::local_days firstDay() const;
  date::local_days lastDay() const;
};

// Creation time, then uuid.
bool _byTime(const OfficeVisitItem& a, const OfficeVisitItem& b);
// The local calendar day of the creation time.
date::local_days _localDay(const OfficeVisitItem& item);
// The exam an item belongs to among the exams sorted by time: the last exam of the item's day
// created no later than it (the day's first when all came after it), else the last exam of an
// earlier day; none when every exam is on a later day.
std::optional<OfficeVisitItem> _examFor(const OfficeVisitItem& item, const std::vector<OfficeVisitItem>& sortedExams);

// Groups the records: a leading section of the records without exam (when there are any), then
// one section per exam in time order. A "graph" record without exam data is left out and handed
// to `onSkippedGraph`.
std::vector<ReportSection> buildReportSections(const std::vector<OfficeVisitItem>& records,
                                               const std::function<void(const OfficeVisitItem&)>& onSkippedGraph = {});

// The sections as one: every item, sorted again, under the earliest exam.
ReportSection _wholeReport(const std::vector<ReportSection>& sections);

}  // namespace vx::views::reports
