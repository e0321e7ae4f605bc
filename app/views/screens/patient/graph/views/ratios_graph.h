#pragma once

#include <QSizeF>
#include <memory>

#include "data_layer/models/patient.h"
#include "painting/graph/graph_types.h"
#include "views/screens/patient/graph/views/body_picture.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/painted_graph.h"

class QScrollArea;

namespace vx::views::graphs {

// The ratios graph: the three gauges and the balances over the body picture of the patient's
// effective gender. Scrollable, it lays itself out for the box it is shown in and scrolls
// vertically whatever of the graph that box cannot hold.
class RatiosGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Patient> patient{};
    std::shared_ptr<const Treatment> analysis{};
    bool fullSize = false;
    bool compact = false;
    bool scrollable = false;
    bool reportTemplate = false;
  };
  RatiosGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  void setPatient(std::shared_ptr<const Patient> patient);
  const BodyPicture& body() const { return body_; }
  // The scrolling column of a scrollable graph (nullptr otherwise).
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The box the graph lays itself out in: the scrolling column's viewport, else the drawing.
  QSizeF layoutBox() const;
  void fitDrawing();

  Fields fields_;
  PaintedGraph* drawing_;
  QScrollArea* scroll_ = nullptr;
  BodyPicture body_;
};

}  // namespace vx::views::graphs
