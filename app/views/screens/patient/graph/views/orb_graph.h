#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "core/graph/get_orb_graph_data.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/orb_summary_painter.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/orb_circle_graph.h"
#include "views/screens/patient/graph/views/painted_graph.h"

namespace vx::views::graphs {

// The O.R.B. graph view: the circular chart (simple, expert) or the summary column around the
// bell picture (summary, bell). Without a patient of its own it shows the current patient.
class OrbGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    bool showDetails = false;
    std::shared_ptr<const GetOrbGraphData> orbData{};
    bool reportTemplate = false;
    std::shared_ptr<const Patient> patient{};
    graph::OrbGraphMode mode = graph::OrbGraphMode::summary;
    bool forPrint = false;
    std::optional<QString> captureKey{};
  };
  OrbGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  // The key under which the summary picture is marked for the PDF export.
  QString captureKey() const;
  OrbCircleGraph* circle() const { return circle_; }
  // The summary column's drawing (modes summary and bell; nullptr otherwise).
  PaintedGraph* summary() const { return summary_; }
  // The summary's picture block (the bell, its marker and the score lines or the ruler), named by
  // the capture key for the PDF export, which takes it as one picture (nullptr without summary).
  QWidget* pictureBlock() const { return pictureBlock_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placePictureBlock();

  Fields fields_;
  OrbCircleGraph* circle_ = nullptr;
  PaintedGraph* summary_ = nullptr;
  QImage bell_, marker_;
  graph::OrbSummaryPainter::Inputs summaryInputs_{};
  PaintedGraph* pictureBlock_ = nullptr;
};

}  // namespace vx::views::graphs
