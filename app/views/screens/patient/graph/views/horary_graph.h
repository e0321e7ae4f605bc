#pragma once

#include <QImage>
#include <memory>

#include "core/graph/get_bar_data.h"
#include "data_layer/models/exam.h"
#include "painting/graph/graph_types.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/painted_graph.h"

namespace vx::views::graphs {

class GraphColorsLegend;

// The horary graph in round mode, with the compact legend over its top-right corner when asked
// for (which also chooses the large proportions). Fills its box on the graphing screen; elsewhere
// takes the fixed side of its proportions.
class HoraryGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    graph::GraphSize customGraphSize = graph::GraphSize::medium;
    bool showLegend = false;
    std::shared_ptr<const GetBarData> barData{};  // horary
  };
  HoraryGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  GraphColorsLegend* legend() const { return legend_; }

protected:
  void rebuild() override;
  void resizeEvent(QResizeEvent*) override;

private:
  Fields fields_;
  PaintedGraph* drawing_;
  GraphColorsLegend* legend_ = nullptr;
  QImage foreground_, background_;
  std::shared_ptr<const GetBarData> shown_{};
  ValueTransition transition_{this};
};

}  // namespace vx::views::graphs
