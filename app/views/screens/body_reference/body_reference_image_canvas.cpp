/*
 * Draws a reference picture with its marker on a widget or into an image, placed by a scale and a
 * translation. In the live form rebuild() reads the providers and hands the selection to
 * useRecord(), which refreshes the decoded picture, the controller connection and the spinner and
 * then asks for a repaint. Wheel and drag input change nothing here directly: they write to the
 * shared controller, whose changed signal brings the repaint. The export form takes its record
 * once, in the constructor, and computes a fixed matrix from it. Both forms get their pictures
 * from one small list of decoded images.
 */
#include "views/screens/body_reference/body_reference_image_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <list>

#include "providers/body_reference_loading_provider.h"
#include "providers/body_reference_provider.h"
#include "providers/current_section_provider.h"
#include "views/screens/body_reference/body_reference_image_painter.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"
#include "views/shared/loading/load_indicator.h"

namespace vx::views::body_reference {
namespace {

bool isMeasuringPoint(const QString& point) { return point == QLatin1String("KI") || point == QLatin1String("PC"); }

// The few pictures decoded last, by their bytes.
struct DecodedPicture {
  // Holding the array keeps its buffer alive, so the address compared in decoded() cannot pass to
  // other bytes while the entry is listed.
  QByteArray bytes;
  QImage image;
};
// Most recently used first. The list is shared without a lock, so its callers must stay on one
// thread.
std::list<DecodedPicture>& decodedPictures() {
  static std::list<DecodedPicture> pictures;
  return pictures;
}
constexpr std::size_t keptPictures = 4;

}  // namespace

BodyReferenceImageCanvas::BodyReferenceImageCanvas(ScreenContext context, double width, double height, QWidget* parent)
    : QWidget(parent), context_(context), size_(int(std::lround(width)), int(std::lround(height))) {
  setObjectName(QStringLiteral("bodyReference.canvas"));
  setFixedSize(size_.expandedTo(QSize(0, 0)));
  setAccessibleName(QStringLiteral("Reference image"));
  spinner_ = new LoadIndicator(std::nullopt, this);
  spinner_->hide();
  watcher_ = std::make_unique<state::ProviderWatcher>(*context.container, this, [this] { rebuild(); });
  // Comes last because rebuild() uses watcher_ and, through useRecord(), spinner_ straight away.
  watcher_->rebuildNow();
}

// exportData must not be null: isExport() tests it, and without it useRecord() would take the live
// branch, which uses the spinner that this constructor does not create.
BodyReferenceImageCanvas::BodyReferenceImageCanvas(ScreenContext context, double width, double height,
                                                   providers::BodyReferenceState exportData, QWidget* parent)
    : QWidget(parent),
      context_(context),
      size_(int(std::lround(width)), int(std::lround(height))),
      exportData_(std::move(exportData)) {
  setObjectName(QStringLiteral("bodyReference.exportCanvas"));
  setFixedSize(size_.expandedTo(QSize(0, 0)));
  section_ = strings::reference;
  useRecord(exportData_);
}

QImage BodyReferenceImageCanvas::decoded(const ReferenceImage& image) {
  if (!image.image || image.image->isEmpty()) return {};
  auto& pictures = decodedPictures();
  for (auto it = pictures.begin(); it != pictures.end(); ++it) {
    // Shared bytes compare by their data first, so a hit costs no comparison of the pixels.
    if (it->bytes.constData() == image.image->constData() || it->bytes == *image.image) {
      // A hit moves to the front so that it is not the next to be dropped; splice relinks the node
      // and copies no picture.
      pictures.splice(pictures.begin(), pictures, it);
      return pictures.front().image;
    }
  }
  QImage picture = QImage::fromData(*image.image);
  if (!picture.isNull()) picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A failed decode is kept as well, as a null image, so the same bytes are not tried again while
  // they stay in the list.
  pictures.push_front({*image.image, picture});
  if (pictures.size() > keptPictures) pictures.pop_back();
  return picture;
}

void BodyReferenceImageCanvas::rebuild() {
  const auto state = watcher_->watch(providers::bodyReferenceProvider);
  section_ = watcher_->watch(providers::currentSectionProvider);
  loading_ = watcher_->watch(providers::bodyReferenceLoadingProvider);
  useRecord(state.valueOrNull() ? *state.valueOrNull() : nullptr);
}

void BodyReferenceImageCanvas::useRecord(const providers::BodyReferenceState& record) {
  record_ = record;
  const ReferenceImage* picture =
      record_ && record_->pointCoord && record_->pointCoord->image ? &*record_->pointCoord->image : nullptr;
  const void* from = picture && picture->image ? picture->image->constData() : nullptr;
  // The buffer address stands for the picture, so a new record that shares the same bytes goes on
  // with the image already held.
  if (from != decodedFrom_) {
    decodedFrom_ = from;
    image_ = picture ? decoded(*picture) : QImage();
  }
  if (!isExport()) {
    auto controller = record_ ? record_->imageTransformationController : nullptr;
    if (controller != controller_) {
      // The old controller is shared and may live on elsewhere; with its connection left in place
      // its changes would still repaint this canvas.
      disconnect(controllerConnection_);
      controller_ = controller;
      if (controller_)
        controllerConnection_ =
            connect(controller_.get(), &providers::TransformController::changed, this, qOverload<>(&QWidget::update));
    }
    spinner_->setGeometry(rect());
    spinner_->setVisible(!loading_ && image_.isNull());
  }
  update();
}

void BodyReferenceImageCanvas::setCanvasSize(QSize size) {
  size_ = size.expandedTo(QSize(0, 0));
  setFixedSize(size_);
  update();
}

bool BodyReferenceImageCanvas::mirrored() const {
  return !isExport() && record_ && isMeasuringPoint(record_->currentPoint) &&
         record_->leftRightSelector == QLatin1String("Left");
}

// zoomAt() and mouseMoveEvent() use controller_ without a null check, so the event handlers must
// ask this first.
bool BodyReferenceImageCanvas::interactive() const {
  return !isExport() && record_ && !isMeasuringPoint(record_->currentPoint) && controller_;
}

QTransform BodyReferenceImageCanvas::viewTransform() const {
  if (isExport()) return record_ ? exportTransform(*record_, QSizeF(size_)) : QTransform();
  if (!controller_) return {};
  const auto& m = controller_->value();
  // The controller's matrix keeps its translation in the fourth column, while QTransform takes it
  // as the last two arguments. Only the x and y scale and translation are carried over.
  return QTransform(m(0, 0), 0, 0, m(1, 1), m(0, 3), m(1, 3));
}

QTransform BodyReferenceImageCanvas::exportTransform(const providers::BodyReferenceProviderData& data, QSizeF size) {
  if (!data.isPointSelected() || isMeasuringPoint(data.currentPoint) || data.showingAnatomy || !data.pointCoord)
    return {};
  const PointCoord& coord = *data.pointCoord;
  const double zoom = coord.zoom_level ? *coord.zoom_level / 100 : 1;
  // Auricular pictures are scaled from the top-left corner and not centred on the point.
  if (data.isAuricular.value_or(false)) return QTransform::fromScale(zoom, zoom);
  // Moves the scaled centre to the middle of the canvas. With center_x 300, s 0.5, zoom 2 and w
  // 400 the centre lies at 300, so x is -(300 - 200) = -100 and it is drawn at 200. With center_x
  // 100 the difference is -100, which clamps to 0, and the picture stays at its left edge.
  const double s = PointImagePainter::scaleFor(&coord, size);
  const double w = size.width(), h = size.height();
  // Clamped so the picture is never moved right or down of its origin.
  const double x = -std::clamp(coord.center_x.value_or(0) * s * zoom - w / 2, 0.0, 2 * w);
  const double y = -std::clamp(coord.center_y.value_or(0) * s * zoom - h / 2, 0.0, 2 * h);
  return QTransform(zoom, 0, 0, zoom, x, y);
}

QImage BodyReferenceImageCanvas::renderExport(const providers::BodyReferenceProviderData& data, QSizeF size,
                                              double pixelRatio) {
  QImage out((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  // From here the painter works in logical units: a 300 by 200 size at ratio 2 has 600 by 400
  // pixels but is still drawn as 300 by 200.
  out.setDevicePixelRatio(pixelRatio);
  out.fill(Qt::transparent);
  const ReferenceImage* picture = data.pointCoord && data.pointCoord->image ? &*data.pointCoord->image : nullptr;
  const QImage image = picture ? decoded(*picture) : QImage();
  if (image.isNull()) return out;
  QPainter painter(&out);
  // Set before the transform, so the clip is the canvas itself and does not grow or move with the
  // picture.
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  painter.setTransform(exportTransform(data, size), true);
  BodyReferenceImagePainter::paint(painter, QRectF(QPointF(0, 0), size), image, data, strings::reference);
  return out;
}

void BodyReferenceImageCanvas::paintView(QPainter& painter, QSizeF size, const QImage& image,
                                         const providers::BodyReferenceProviderData& data, const QString& section,
                                         const QTransform& transform, bool mirrored) {
  painter.save();
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  // The mirror is set first and so applies last, to the already transformed picture and marker: on
  // a canvas 400 wide, x = 100 lands at 400 - 100 = 300.
  if (mirrored) {
    painter.translate(size.width(), 0);
    painter.scale(-1, 1);
  }
  painter.setTransform(transform, true);
  BodyReferenceImagePainter::paint(painter, QRectF(QPointF(0, 0), size), image, data, section);
  painter.restore();
}

void BodyReferenceImageCanvas::paintEvent(QPaintEvent*) {
  if (!record_ || image_.isNull() || (loading_ && !isExport())) return;
  QPainter painter(this);
  paintView(painter, QSizeF(size_), image_, *record_, section_, viewTransform(), mirrored());
}

void BodyReferenceImageCanvas::zoomAt(QPointF at, double factor) {
  const QTransform now = viewTransform();
  // A scale of zero or less counts as 1, which keeps the division below valid.
  const double zoom = now.m11() > 0 ? now.m11() : 1;
  const double next = std::clamp(zoom * factor, minZoom, maxZoom);
  // At a limit nothing moves: 5 times 1.2 clamps back to 5, so the translation is left alone too.
  if (next == zoom) return;
  // For example, from zoom 1 without translation, a factor of 1.2 at x = 100 gives tx = 100 - 100
  // * 1.2 = -20, and picture point 100 is drawn at 120 - 20 = 100 again.
  const double ratio = next / zoom;
  // The picture point under `at` stays under it.
  const double tx = at.x() - (at.x() - now.dx()) * ratio;
  const double ty = at.y() - (at.y() - now.dy()) * ratio;
  controller_->setScaleAndTranslation(next, tx, ty);
}

void BodyReferenceImageCanvas::wheelEvent(QWheelEvent* event) {
  if (!interactive()) return QWidget::wheelEvent(event);
  // One notch of a common wheel reports 120. The power makes steps multiply: two notches give
  // 1.44, and one back undoes one forward. Finer devices give fractions of a step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) zoomAt(event->position(), std::pow(1.2, steps));
  event->accept();
}

void BodyReferenceImageCanvas::mousePressEvent(QMouseEvent* event) {
  if (!interactive() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragFrom_ = event->position();
  event->accept();
}

void BodyReferenceImageCanvas::mouseMoveEvent(QMouseEvent* event) {
  // interactive() is asked again because the selection can change during a drag.
  if (!dragFrom_ || !interactive()) return QWidget::mouseMoveEvent(event);
  const QPointF delta = event->position() - *dragFrom_;
  // The start moves along with the pointer, so each delta covers only the way since the last event
  // and is added to the current translation.
  dragFrom_ = event->position();
  const QTransform now = viewTransform();
  controller_->setScaleAndTranslation(now.m11(), now.dx() + delta.x(), now.dy() + delta.y());
  event->accept();
}

void BodyReferenceImageCanvas::mouseReleaseEvent(QMouseEvent* event) {
  dragFrom_.reset();
  QWidget::mouseReleaseEvent(event);
}

void BodyReferenceImageCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The export form has no spinner.
  if (spinner_) spinner_->setGeometry(rect());
}

}  // namespace vx::views::body_reference
