#pragma once

#include <QString>
#include <optional>

#include "core/graph/get_orb_graph_data.h"
#include "data_layer/models/office_visit.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// The closing page: how the scan feeds the care plan, the main focus areas, how the practitioner
// may use the report and a four-step timeline, in a 612-high block whose two card rows share what
// the title and intro leave 5 : 4.
struct ReportInsights {
  struct Focus {
    QString title;
    QString sentence;
    bool operator==(const Focus&) const = default;
  };
  // The first focus item: the clearest imbalances of the O.R.B. data, or the balanced copy.
  static Focus focusFor(const std::optional<GetOrbGraphData>& orb);
  static Focus focusFor(const std::vector<QString>& clearestNames);

  // The dashed line behind the number discs: 20 segments, the even ones drawn.
  static constexpr int timelineSegments = 20;
  static pdf::NodePtr _timelineNumbers();
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context);
};

}  // namespace vx::views::reports
