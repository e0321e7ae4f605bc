#pragma once

#include <QWidget>
#include <memory>

#include "core/graph/get_orb_graph_data.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "painting/graph/graph_types.h"
#include "views/screens/patient/graph/views/body_picture.h"
#include "views/shared/context/screen_context.h"

namespace vx::views::graphs {

class GraphColorsLegend;

// The circular O.R.B. chart: the score scale, the ring over the body picture of the patient's
// effective gender; in expert mode with the compact legend when asked for.
class OrbCircleGraph : public QWidget {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    std::shared_ptr<const GetOrbGraphData> orbData{};
    std::shared_ptr<const Patient> patient{};
    graph::OrbGraphMode mode = graph::OrbGraphMode::simple;
    bool showLegend = false;
    bool forPrint = false;
  };
  OrbCircleGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  // The same view with other inputs (the patient's gender may change the picture).
  void setFields(Fields fields);
  const BodyPicture& body() const { return body_; }
  GraphColorsLegend* legend() const { return legend_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  ScreenContext context_;
  Fields fields_;
  BodyPicture body_;
  GraphColorsLegend* legend_ = nullptr;
};

}  // namespace vx::views::graphs
