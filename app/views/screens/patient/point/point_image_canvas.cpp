/*
 * Looks up one point's picture and shows it in a single slot, as a live canvas or, in report mode,
 * finally as a captured PNG. `setData` starts a look-up, the `retrieve` coroutine records its
 * outcome in the shared flags, and `render` derives the view from those flags, so a change of
 * state is followed by `render`. A generation counter ties a look-up to the data it was started
 * for, and late results are dropped. In report mode the picture key decides whether data, look-up
 * and capture are kept.
 */
#include "views/screens/patient/point/point_image_canvas.h"

#include <QBuffer>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"
#include "views/shared/images/pan_zoom_view.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"

namespace vx::views {
namespace {

// A box of one colour holding an optional child in its middle.
class FilledBox : public QWidget {
public:
  FilledBox(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), color_);
  }

private:
  QColor color_;
};

// The captured PNG, fitted into the canvas keeping its aspect ratio.
class CapturedPicture : public QWidget {
public:
  CapturedPicture(const QByteArray& png, QWidget* parent) : QWidget(parent) { picture_.loadFromData(png, "PNG"); }

protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400 by 200 picture in a 300 by 300 widget becomes 300 by 150 and starts at y = 75, leaving
    // equal bands above and below.
    QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QPointF at((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    p.drawImage(QRectF(at, fitted), picture_);
  }

private:
  QImage picture_;
};

}  // namespace

PointImageCanvas::PointImageCanvas(ScreenContext context, std::shared_ptr<PointImageData> data, bool pan, bool zoom,
                                   bool report, QWidget* parent)
    : QWidget(parent), context_(context), pan_(pan), zoom_(zoom), report_(report) {
  setObjectName(QStringLiteral("pointImageCanvas"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  setData(std::move(data));
}

// The data is shared and may outlive this widget, so a report canvas drops the decoded picture
// itself; on screen the picture is left in the data.
PointImageCanvas::~PointImageCanvas() {
  if (report_) releaseData();
}

// The order and spelling of the parts decide when report data counts as the same picture. An unset
// auricular flag is written "null", which differs from "false", and a new canvas size alone makes
// a new key.
QString PointImageCanvas::reportDataKey(const PointImageData& d) {
  const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
  return QStringList{d.currentPoint,
                     d.isAuricular ? flag(*d.isAuricular) : QStringLiteral("null"),
                     flag(d.showingAnatomy),
                     d.leftRightSelector,
                     flag(d.transparentImage),
                     d.imageKind,
                     d.patient.gender.value_or(QStringLiteral("null")),
                     d.patient.skinTone.value_or(QStringLiteral("null")),
                     QStringLiteral("Size(%1, %2)").arg(d.canvasSize.width()).arg(d.canvasSize.height())}
      .join(QLatin1Char('|'));
}

void PointImageCanvas::setData(std::shared_ptr<PointImageData> data) {
  // Null data leaves the current picture, key and size as they are.
  if (!data) return;
  setFixedSize(data->canvasSize.toSize());
  if (report_) {
    const QString key = reportDataKey(*data);
    // With an equal key the new data object is dropped and the first one stays, together with its
    // running or finished look-up.
    if (data_ && key == key_) {
      render();
      return;
    }
    // Must come before `data_` is replaced, since it clears the picture of the data held until
    // now.
    releaseData();
    key_ = key;
  }
  data_ = std::move(data);
  startRetrieval();
}

void PointImageCanvas::releaseData() {
  // The decoded picture goes with its key; the PNG alone is kept.
  if (data_) data_->image.reset();
}

void PointImageCanvas::startRetrieval() {
  // The new number makes any look-up still running stale: if number 2 ends after number 3 has
  // started, `retrieve` sees the mismatch and changes nothing.
  ++generation_;
  running_ = true;
  finished_ = false;
  failure_.clear();
  render();
  // The flags are reset before this call because a coroutine runs at once up to its first
  // suspension; resetting them afterwards could overwrite a look-up that had already finished.
  spawn(retrieve(QPointer<PointImageCanvas>(this), data_, generation_));
}

// Static, with a guarded pointer, because the widget can be destroyed while the look-up is
// suspended. The shared `data` stays alive until the coroutine ends. A failure is caught and
// logged here, even when the widget is gone or has moved on to other data.
QCoro::Task<> PointImageCanvas::retrieve(QPointer<PointImageCanvas> self, std::shared_ptr<PointImageData> data,
                                         quint64 generation) {
  QString failure;
  try {
    auto lookup = data->retrievePoint();
    co_await std::move(lookup);
  } catch (...) {
    failure = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("The picture of point %1 could not be shown: %2").arg(data->currentPoint, failure),
                  {.type = LogType::both});
  }
  if (!self || self->generation_ != generation) co_return;
  self->running_ = false;
  self->finished_ = true;
  self->failure_ = failure;
  self->render();
}

// Fills the canvas area with the loading colour; `child` is centred and becomes owned by the box.
// With null it is the plain box of the empty state.
QWidget* PointImageCanvas::imageLoading(QWidget* child) {
  auto* box = new FilledBox(popoverColor.imageLoading, slot_);
  box->setObjectName(QStringLiteral("pointImageCanvas.loading"));
  box->setFixedSize(size());
  if (child) {
    auto* middle = new QVBoxLayout(box);
    middle->setContentsMargins(0, 0, 0, 0);
    child->setParent(box);
    middle->addWidget(child, 0, Qt::AlignCenter);
  }
  return box;
}

QWidget* PointImageCanvas::imageCanvas() {
  // The paint callback holds its own reference to the data and reads the picture at paint time.
  // Once `releaseData` has run, the painter gets a null picture instead of a dangling one.
  const std::shared_ptr<PointImageData> data = data_;
  auto* view = new PanZoomView(
      data->transformationController,
      [data](QPainter& p, QSizeF size) {
        const QImage* picture = data->image ? &*data->image : nullptr;
        const PointCoord* coord = data->pointCoord ? &*data->pointCoord : nullptr;
        PointImagePainter(picture, coord).paint(p, size);
      },
      {.pan = pan_, .zoom = zoom_, .minScale = minZoom, .maxScale = maxZoom, .drawingSize = data->canvasSize}, slot_);
  view->setObjectName(QStringLiteral("pointImageCanvas.canvas"));
  view->setFixedSize(size());
  return view;
}

void PointImageCanvas::render() {
  const QString generation = QString::number(generation_);
  // On screen a running look-up comes first, then its failure, then the picture; a failure
  // therefore hides a picture the data may still hold. The slot keys carry the generation, so
  // "loading2" and "loading3" stay distinct.
  if (!report_) {
    if (running_) {
      shows_ = Shows::loading;
      slot_->show(QStringLiteral("loading") + generation, [this] { return imageLoading(standardLoadIndicator()); });
    } else if (!failure_.isEmpty()) {
      shows_ = Shows::error;
      slot_->show(QStringLiteral("error") + generation, [this] {
        auto* error = new ServerErrorMessage(context_, failure_, {}, slot_);
        error->setObjectName(QStringLiteral("pointImageCanvas.error"));
        return error;
      });
    } else if (data_->image) {
      shows_ = Shows::canvas;
      slot_->show(QStringLiteral("canvas") + generation, [this] { return imageCanvas(); });
    } else {
      shows_ = Shows::empty;
      slot_->show(QStringLiteral("empty") + generation, [this] { return imageLoading(nullptr); });
    }
    return;
  }
  // Tested before the picture, because `capture` has released it by then; the other order would
  // fall through to the loading box.
  if (captured_ && captured_->first == key_) {
    shows_ = Shows::captured;
    slot_->show(QStringLiteral("captured|") + key_, [this] {
      auto* picture = new CapturedPicture(captured_->second, slot_);
      picture->setObjectName(QStringLiteral("pointImageCanvas.captured"));
      picture->setFixedSize(size());
      return picture;
    });
    return;
  }
  if (finished_ && data_->image) {
    if (failure_.isEmpty()) {
      shows_ = Shows::canvas;
      slot_->show(QStringLiteral("canvas|") + key_, [this] {
        QWidget* canvas = imageCanvas();
        // `capture` draws this widget; the guarded pointer turns null if the slot deletes it
        // first.
        boundary_ = canvas;
        return canvas;
      });
      // `render` can run again before the queued capture does, so the flag keeps a single capture
      // waiting.
      if (!captureQueued_) {
        captureQueued_ = true;
        // After this frame.
        QMetaObject::invokeMethod(
            this, [this] { capture(); }, Qt::QueuedConnection);
      }
    } else {
      shows_ = Shows::error;
      slot_->show(QStringLiteral("error|") + key_,
                  [this] { return new ServerErrorMessage(context_, failure_, {}, slot_); });
    }
    return;
  }
  shows_ = Shows::loading;
  slot_->show(QStringLiteral("loading|") + key_, [this] { return imageLoading(standardLoadIndicator()); });
}

void PointImageCanvas::capture() {
  // Cleared first, so that after an early return a later `render` can queue another attempt.
  captureQueued_ = false;
  if (captured_ && captured_->first == key_) return;
  if (!boundary_) return;
  QByteArray png;
  {
    // A 300 by 300 canvas gives 1200 by 1200 pixels. The device pixel ratio set next lets the
    // widget still paint in its own 300 by 300 coordinates, and the fill is needed because a new
    // QImage holds undefined pixels.
    QImage rendered((QSizeF(boundary_->size()) * capturePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    rendered.setDevicePixelRatio(capturePixelRatio);
    rendered.fill(Qt::transparent);
    boundary_->render(&rendered);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!rendered.save(&buffer, "PNG")) png.clear();
  }  // the rendered image goes here
  if (png.isEmpty()) return;  // the live canvas stays
  // Stored before the release and the `render`, which then finds the matching key and replaces the
  // live canvas with the PNG.
  captured_ = std::make_pair(key_, png);
  releaseData();
  render();
}

}  // namespace vx::views
