#include "views/screens/patient/graph/views/orb_graph.h"

#include <cmath>

#include "providers/current_patient_provider.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

OrbGraph::OrbGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::orbName, parent), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("orbGraph"));
  const bool circle = fields_.mode == graph::OrbGraphMode::simple || fields_.mode == graph::OrbGraphMode::expert;
  if (circle) {
    circle_ = new OrbCircleGraph(context,
                                 {.exam = fields_.exam,
                                  .orbData = fields_.orbData,
                                  .patient = fields_.patient,
                                  .mode = fields_.mode,
                                  .showLegend = fields_.showDetails,
                                  .forPrint = fields_.forPrint},
                                 this);
    setContent(circle_);
  } else {
    summary_ = new PaintedGraph(this);
    summary_->setObjectName(QStringLiteral("orbGraph.summary"));
    // The picture block paints its part of the summary over it, so that grabbing it alone gives
    // the block as the summary shows it.
    pictureBlock_ = new PaintedGraph(summary_);
    pictureBlock_->setObjectName(captureKey());
    summary_->installEventFilter(this);
    setContent(summary_);
    loadAssetPicture(this, QStringLiteral("assets/svg/orb_score.svg"), [this](QImage i) {
      bell_ = std::move(i);
      watcher().rebuildNow();
    });
    loadAssetPicture(this, QStringLiteral("assets/svg/orb_marker.svg"), [this](QImage i) {
      marker_ = std::move(i);
      watcher().rebuildNow();
    });
  }
  start();
}

bool OrbGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == summary_ && event->type() == QEvent::Resize) placePictureBlock();
  return GraphViewBase::eventFilter(watched, event);
}

void OrbGraph::placePictureBlock() {
  if (!pictureBlock_) return;
  pictureBlock_->setGeometry(
      graph::OrbSummaryPainter::pictureBlockRect(summaryInputs_, QRectF(summary_->rect())).toAlignedRect());
  pictureBlock_->update();
}

QString OrbGraph::captureKey() const {
  if (fields_.captureKey) return *fields_.captureKey;
  return QStringLiteral("orb_graph_") + (fields_.exam && fields_.exam->id ? *fields_.exam->id : QString());
}

void OrbGraph::rebuild() {
  std::shared_ptr<const Patient> patient = fields_.patient;
  if (!patient) patient = watcher().watch(providers::currentPatientProvider);
  if (circle_) {
    OrbCircleGraph::Fields f{.exam = fields_.exam,
                             .orbData = fields_.orbData,
                             .patient = patient,
                             .mode = fields_.mode,
                             .showLegend = fields_.showDetails,
                             .forPrint = fields_.forPrint};
    circle_->setFields(std::move(f));
    showContent();
    return;
  }
  if (!fields_.orbData) return showContent();
  graph::OrbSummaryPainter::Inputs in;
  in.score = fields_.orbData->score;
  in.rating = fields_.orbData->rating;
  in.showDetails = fields_.showDetails;
  if (patient) {
    in.firstName = patient->firstName.value_or(QString());
    in.fullName = patient->fullName();
  }
  in.forPrint = fields_.forPrint;
  in.reportTemplate = fields_.reportTemplate;
  in.screening = fields_.exam && fields_.exam->screeningMode.value_or(false);
  in.bellPicture = bell_;
  in.markerPicture = marker_;
  if (in == summaryInputs_ && summary_->hasHeightForWidth()) return showContent();
  summaryInputs_ = in;
  // The picture block paints its own part of the column.
  using Items = graph::OrbSummaryPainter::Items;
  summary_->setPaint([in](QPainter& p, const QRectF& box) {
    graph::OrbSummaryPainter::paint(p, box, in, Items::outsidePictureBlock);
  });
  pictureBlock_->setPaint([this, in](QPainter& p, const QRectF&) {
    p.translate(-QPointF(pictureBlock_->pos()));
    graph::OrbSummaryPainter::paint(p, QRectF(summary_->rect()), in, Items::pictureBlock);
  });
  placePictureBlock();
  // The column needs its height at the width it is given: the report texts wrap to it, and on
  // screen a column wider than its box is scaled down. In the print layout and on report pages the
  // column takes all the height it is given (and is centred in it in print); on screen only what
  // it needs.
  summary_->setHeightForWidth([in](int width) {
    const QSizeF column = graph::OrbSummaryPainter::columnSize(in, std::max(width, 1));
    const auto widths = graph::OrbSummaryWidths::of(in.forPrint, in.reportTemplate, std::max(width, 1));
    double scale = 1;
    if (widths.scaleDownToFit && column.width() > 0) scale = std::min(1.0, width / column.width());
    return int(std::ceil(column.height() * scale));
  });
  const bool fillsItsBox = fields_.forPrint || fields_.reportTemplate;
  QSizePolicy policy(QSizePolicy::Preferred, fillsItsBox ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  summary_->setSizePolicy(policy);
  setSizePolicy(QSizePolicy::Preferred, fillsItsBox ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  showContent();
}

}  // namespace vx::views::graphs
