#pragma once

#include "data_layer/models/office_visit.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// The O.R.B. score in its summary form, the ratios block and whether this scan is a baseline or a
// follow-up, on one 612-high page.
struct ReportUnderstandingYourBalance {
  static constexpr double progressBoxHeight = 72;
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context);
};

}  // namespace vx::views::reports
