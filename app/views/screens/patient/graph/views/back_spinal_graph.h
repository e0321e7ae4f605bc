#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/spine_image_loader.h"
#include "providers/spine_loader_provider.h"
#include "data_layer/models/exam.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/graph_types.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/painted_graph.h"

class QScrollBar;

namespace vx::views::graphs {

// The musculoskeletal graph: the spine with its highlighted vertebrae beside the associated
// channels and muscles, or one piece of it for a report. The spine pictures load by exam, part
// and overlay request; the result of a load that a newer one replaced is dropped.
class BackSpinalGraph : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const Exam> exam{};
    std::shared_ptr<const Treatment> analysis{};
    bool reportTemplate = false;
    graph::BackSpinalReportPart part = graph::BackSpinalReportPart::full;
    std::optional<double> reportSpineHeight{};
  };
  BackSpinalGraph(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);
  void setFields(Fields fields);
  bool loading() const { return loading_; }
  const std::optional<QString>& errorText() const { return error_; }
  const graph::SpinePictures& pictures() const { return pictures_; }
  // How many loads were started.
  int loadsStarted() const { return loadsStarted_; }
  // The always-shown scroll bar of the channels and muscles beside the spine (the full layout).
  QScrollBar* columnsScrollBar() const { return columnsBar_; }

protected:
  void rebuild() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void startLoad();
  // The scroll bar's place and range for the drawing's size.
  void placeColumnsScrollBar();
  // Loads through the context's spineLoaderProvider.
  static QCoro::Task<> load(QPointer<BackSpinalGraph> self, int generation, providers::SpineLoader loader,
                            QMap<int, int> request);

  Fields fields_;
  PaintedGraph* drawing_;
  QString loadKey_{};
  int generation_ = 0;
  int loadsStarted_ = 0;
  bool loading_ = false;
  std::optional<QString> error_{};
  graph::SpinePictures pictures_;
  QScrollBar* columnsBar_ = nullptr;
  bool spineHeightFixed_ = false;
};

}  // namespace vx::views::graphs
