#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/graph/get_bar_data.h"
#include "data_layer/models/exam.h"
#include "painting/graph/graph_types.h"
#include "print/print_node.h"
#include "views/screens/reports/graphs/report_graph_pictures.h"

namespace vx::views::reports {

// The main bar graph of an exam's report pages.
enum class ReportBarGraphType { baseline, yinYang, horaryBar, fiveElementsBar };

QString memberName(ReportBarGraphType type);
// "ReportBarGraphType." + the member name.
QString enumText(ReportBarGraphType type);
graph::GraphType graphTypeOf(ReportBarGraphType type);
// The bar data of the type in an exam's analysis (baseline, yin/yang, energy cycle, by element).
std::shared_ptr<const GetBarData> barDataOf(const std::shared_ptr<const GraphDataBuilder>& builder,
                                            ReportBarGraphType type);

// One bar graph of an exam in a full-width card exactly 270 high: the title and the exam's date
// on the left, the state legend on the right, the mini graph below.
struct ReportBarGraph {
  static constexpr double height = 270;
  // "Baseline " + display method + " Points", "Yin/Yang", "Horary Bar", "5 Elements Bar".
  static QString _title(ReportBarGraphType type, const Exam& exam);
  // The creation time with its time of day; empty without one.
  static QString dateLine(const Exam& exam);
  // "report-bar-" + member name + "-" + exam id.
  static QString defaultKey(ReportBarGraphType type, const Exam& exam);
  static pdf::NodePtr build(const Exam& exam, std::shared_ptr<const GetBarData> data, ReportBarGraphType type,
                            double measurementScale, const ReportPictures& pictures,
                            std::optional<QString> captureKey = std::nullopt);
};

// The prior visit's baseline graph above this visit's, joined by a red down arrow; the second
// graph moves to a new page when less than `labeledGraphHeight` is left after the arrow.
struct ReportComparisonGraph {
  static constexpr double labeledGraphHeight = 298;
  static pdf::NodePtr build(const Exam& prior, std::shared_ptr<const GetBarData> priorData, const Exam& exam,
                            std::shared_ptr<const GetBarData> data, double measurementScale,
                            const ReportPictures& pictures);
};

// A graph card (234 x 216) beside a description card (288 x 216): an icon, a title, paragraphs
// and an optional extra column.
struct ReportDescribedGraph {
  static constexpr double height = 216;
  // `graph` is the picture (already under its capture key).
  static pdf::NodePtr build(pdf::NodePtr graph, const QString& title, const QStringList& paragraphs,
                            pdf::NodePtr extraColumn, const QString& icon);
};

}  // namespace vx::views::reports
