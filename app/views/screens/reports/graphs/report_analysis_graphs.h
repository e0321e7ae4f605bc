#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_graph_pictures.h"

namespace vx::views::reports {

// One bullet of "WHAT WE NOTICED": a lead and the word printed bold.
struct _RatioBullet {
  QString lead;
  QString word;
  bool operator==(const _RatioBullet&) const = default;
};

// The reading of the balance indices of one analysis: left/right, upper/lower, Qi level, energy
// stability and yin/yang, in that order. Percentages are rounded half away from zero first.
struct _RatiosSnapshot {
  std::vector<_RatioBullet> bullets;

  static _RatiosSnapshot fromTreatment(const Treatment& treatment);
  static _RatiosSnapshot fromValues(double leftRightPercent, double upperLowerPercent, int energyLevel, int stability,
                                    double yinYangPercent);
};

// The ratios graph beside the card "WHAT WE NOTICED" (two 216-high cards).
struct ReportRatiosGraph {
  static pdf::NodePtr build(const Patient& patient, const Exam& exam, const GraphDataBuilder& builder,
                            const ReportPictures& pictures, std::optional<QString> captureKey = std::nullopt);
};

// The round five-elements graph described: "FIVE ELEMENTS ANALYSIS" with the most and least
// dominant element.
struct ReportFiveElementsRoundGraph {
  // "Your most dominant element is Fire." or "You do not have a clearly defined most dominant element.".
  static QString _dominantElementLine(const QString& element, bool most);
  static pdf::NodePtr build(const Exam& exam, const GetBarData& byElement, const ReportPictures& pictures);
};

// The round horary graph described: "TIME OF DAY EFFECTS".
struct ReportHoraryRoundGraph {
  static pdf::NodePtr build(const Exam& exam, std::shared_ptr<const GetBarData> horary, double measurementScale,
                            const ReportPictures& pictures);
};

// The musculoskeletal graph on a full-width card: laid out 518 wide and shrunk, never grown, to
// fit the block height less 2.
struct ReportMusculoskeletalGraph {
  static constexpr double labeledGraphHeight = 576;  // 8 in
  static constexpr double contentWidth = 518;
  static constexpr double spineHeight = 378;
  static pdf::NodePtr build(const Exam& exam, const Treatment& analysis, double blockHeight,
                            const ReportPictures& pictures);
};

}  // namespace vx::views::reports
