#pragma once

#include <QImage>
#include <memory>

#include "core/graph/get_bar_data.h"
#include "painting/graph/graph_types.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/painted_graph.h"

namespace vx::views::graphs {

// The round five-element graph over the star picture; follows its box on the graphing screen,
// elsewhere the fixed size (or half of it).
class FiveElementGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    graph::GraphSize graphSize = graph::GraphSize::responsiveOnGraphingScreen;
    bool halfSize = false;
    std::shared_ptr<const GetBarData> barData{};  // by element
  };
  FiveElementGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);

protected:
  void rebuild() override;

private:
  Fields fields_;
  PaintedGraph* drawing_;
  QImage star_;
};

}  // namespace vx::views::graphs
