#pragma once

#include <QString>

#include "data_layer/models/office_visit.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// Every full report page is one block exactly this high (8.5 in).
inline constexpr double reportPageBodyHeight = 612;

// A column of `children` in a block exactly 612 high.
pdf::NodePtr fullPage(std::vector<pdf::NodePtr> children);

// The front page of a report that covers an exam: the visit, the O.R.B. score in its bell form
// and what the report is.
struct ReportSummary {
  // The local time of day in US English, hours without a leading zero ("5:08 PM").
  static QString visitTime(const Timestamp& time);
  // The anonymous nickname when one is set, else the full real name.
  static QString patientName(const Patient& patient);
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context);
};

}  // namespace vx::views::reports
