/*
 * Draws the ratios of an analysis through one PaintedGraph, which is either the view's content
 * itself or the widget inside a vertical scroll area. The constructor picks the arrangement once,
 * and rebuild() installs the paint function for it. In the scrolling case a viewport resize goes
 * through eventFilter() to fitDrawing(), which sizes the drawing. The body picture is copied into
 * the painter's inputs, so its arrival needs a rebuild, not just a repaint.
 */
#include "views/screens/patient/graph/views/ratios_graph.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "painting/graph/ratios_graph_painter.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

RatiosGraph::RatiosGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::ratiosName, parent),
      fields_(std::move(fields)),
      drawing_(new PaintedGraph),
      body_(this, [this] { watcher().rebuildNow(); }) {
  setObjectName(QStringLiteral("ratiosGraph"));
  if (fields_.scrollable) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ratiosGraph.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A resizable scroll area would size the drawing itself and undo what fitDrawing() sets.
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(drawing_);
    // Has to follow setWidget(), which turns the widget's background filling on.
    drawing_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    setContent(scroll_);
  } else {
    setContent(drawing_);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  start();
}

void RatiosGraph::setPatient(std::shared_ptr<const Patient> patient) {
  fields_.patient = std::move(patient);
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  watcher().rebuildNow();
}

QSizeF RatiosGraph::layoutBox() const { return QSizeF(scroll_ ? scroll_->viewport()->size() : drawing_->size()); }

bool RatiosGraph::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) fitDrawing();
  return GraphViewBase::eventFilter(watched, event);
}

// In the scrolling column the drawing is as wide as the viewport and as high as the graph laid
// out for the viewport's box, which may be higher than the viewport.
void RatiosGraph::fitDrawing() {
  if (!scroll_ || !fields_.analysis) return;
  const graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(*fields_.analysis), fields_.fullSize,
                                             fields_.compact, fields_.reportTemplate, body_.image()};
  const QSizeF box = layoutBox();
  const auto geometry = graph::RatiosGraphPainter::geometry(in, box.width(), box.height());
  // With a viewport of 400 by 300 and a graph height of 512.3 the drawing becomes 400 by 513,
  // which leaves 213 to scroll.
  drawing_->resize(int(std::floor(box.width())), int(std::ceil(geometry.size.height())));
}

void RatiosGraph::rebuild() {
  if (!fields_.analysis) return showContent();
  graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(*fields_.analysis), fields_.fullSize, fields_.compact,
                                       fields_.reportTemplate, body_.image()};
  if (scroll_) {
    // Laid out for the viewport's box, painted from the top of the (possibly higher) drawing.
    drawing_->setPaint([this, in](QPainter& p, const QRectF& drawn) {
      // The box is read at paint time, so a resized viewport needs no new paint function. It is
      // the same box fitDrawing() measures with; the drawing's own, higher rectangle would give
      // another layout.
      graph::RatiosGraphPainter::paint(p, QRectF(drawn.topLeft(), layoutBox()), in);
    });
    fitDrawing();
    return showContent();
  }
  if (!fields_.fullSize) {
    const auto geometry = graph::RatiosGraphPainter::geometry(in, std::nullopt, std::nullopt);
    // Without `fullSize` the height the graph takes with no box given becomes the view's lower
    // limit.
    setMinimumHeight(int(std::ceil(geometry.size.height())));
  }
  drawing_->setPaint([in](QPainter& p, const QRectF& box) { graph::RatiosGraphPainter::paint(p, box, in); });
  showContent();
}

}  // namespace vx::views::graphs
