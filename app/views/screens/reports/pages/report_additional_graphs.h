#pragma once

#include <optional>
#include <vector>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/report_preset.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_bar_graph.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// Every graph the template asks for beyond the main bar graph, each block behind a page break
// asking for its height, so no block is split across pages. Without a main bar graph the first
// block opens under the meridian balance section title.
class ReportAdditionalGraphs {
public:
  static constexpr double _headingHeight = 84;
  static constexpr double _pageBodyHeight = 612;
  static constexpr double _describedRowHeight = 216;
  static constexpr double _barRowHeight = 270;

  static bool hasGraphs(const ReportPreset& reportTemplate, const OfficeVisitItem& item,
                        std::optional<ReportBarGraphType> mainType);

  // The blocks in order, with the free space each one's page break asks for.
  struct Block {
    QString name;  // "comparison", "yinYang", "horaryBar", "fiveElementsBar", "horaryRound", "fiveElementsRound",
                   // "ratios", "orbSummary", "orbSimple", "orbExpert", "musculoskeletal"
    double breakHeight = 0;
    bool meaningCard = false;  // the O.R.B. blocks
    pdf::NodePtr node;
  };
  static std::vector<Block> blocks(const OfficeVisitItem& item, const ReportPageContext& context,
                                   std::optional<ReportBarGraphType> mainType, bool headingFlag);

  // The column of the blocks under the key "additional-graphs-" + item id; an empty box when no
  // block is due.
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context,
                            std::optional<ReportBarGraphType> mainType, bool headingFlag);
};

}  // namespace vx::views::reports
