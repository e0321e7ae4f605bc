#pragma once

#include "data_layer/models/office_visit.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_bar_graph.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// An exam's main bar graph with the key to the channel abbreviations, three guide cards and the
// key observations, on one 612-high page.
struct ReportMeridianBalanceGraph {
  // "Your Meridian Balance Graph" with the follow-up ("in this scan") or baseline subtitle.
  static pdf::NodePtr sectionTitle(const OfficeVisitItem& item);
  // The width of the observation sentences: the content width less the card border, the box's
  // side margins, the icon column and the gap after it (540 - 2 - 10 - 57 - 20).
  static double _keyObservationsTextWidth();
  // The key observations box (90 high); long findings are scaled down to fit, never up.
  static pdf::NodePtr _keyObservations(const QStringList& findings);
  static pdf::NodePtr _meridianAbbrevKey();
  static pdf::NodePtr _graphGuideCards();
  static pdf::NodePtr _graphGuideCard(const QString& body, const QString& number, const QString& title);
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context, ReportBarGraphType type);
};

}  // namespace vx::views::reports
