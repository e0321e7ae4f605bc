/*
 * Decodes an image's bytes off the GUI thread and paints the result in a black frame, fitted and
 * aligned, mirrored for the left side. A new image raises generation_ and starts a decode; when
 * that ends, _apply swaps in the picture together with its alignment and side, and repaints. Until
 * then the previous picture stays as it was.
 */
#include "views/screens/patient/exam/new_exam_reference_image.h"

#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "utils/spawn.h"

namespace vx::views {

NewExamReferenceImage::NewExamReferenceImage(ImagePtr image, Qt::Alignment alignment, bool onRightSide, QWidget* parent,
                                             Decoder decoder)
    : QWidget(parent),
      decoder_(decoder ? std::move(decoder) : Decoder(&NewExamReferenceImage::decodeOnWorker)),
      lastImage_(std::move(image)),
      alignment_(alignment),
      onRightSide_(onRightSide),
      provider_(_providerFor(lastImage_)),
      shownAlignment_(alignment),
      shownOnRightSide_(onRightSide) {
  setObjectName(QStringLiteral("newExam.referenceImage"));
  setAccessibleName(QStringLiteral("Reference image"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The picture arrives later; a paint before that shows the frame alone.
  if (provider_) decode(*provider_);
}

std::optional<QByteArray> NewExamReferenceImage::_providerFor(const ImagePtr& image) {
  if (!image || !image->image) return std::nullopt;
  return *image->image;
}

// The bytes are taken by value and copied into the lambda, so the worker reads data that outlives
// the caller's. Bytes that cannot be decoded give a null image, which paintEvent skips.
QCoro::Task<QImage> NewExamReferenceImage::decodeOnWorker(QByteArray bytes) {
  QFuture<QImage> decoding = QtConcurrent::run([bytes] { return QImage::fromData(bytes); });
  QImage picture = co_await decoding;
  co_return picture;
}

void NewExamReferenceImage::setValues(ImagePtr image, Qt::Alignment alignment, bool onRightSide) {
  // Only stored here: painting uses the shown copies, so the old picture does not move or flip
  // while the new one is still decoding.
  alignment_ = alignment;
  onRightSide_ = onRightSide;
  if (image == lastImage_) return;
  lastImage_ = std::move(image);
  // Raised before the empty case as well, so a decode still running cannot bring a picture back
  // after it was cleared. A decode started at generation 1 finds 2 here and is dropped.
  ++generation_;
  std::optional<QByteArray> provider = _providerFor(lastImage_);
  if (!provider) {
    _apply(std::nullopt, QImage());
    return;
  }
  decode(*provider);
}

void NewExamReferenceImage::decode(QByteArray bytes) {
  spawn(decodeAndApply(QPointer<NewExamReferenceImage>(this), decoder_, std::move(bytes), generation_));
}

// The widget may be destroyed while this waits, so the coroutine works on its own copies and
// touches the widget only through the guarded pointer, after the check.
QCoro::Task<> NewExamReferenceImage::decodeAndApply(QPointer<NewExamReferenceImage> self, Decoder decoder,
                                                    QByteArray bytes, quint64 generation) {
  auto decoding = decoder(bytes);
  QImage picture = co_await std::move(decoding);
  // Gone, or another picture was given meanwhile: this one is not shown.
  if (!self || self->generation_ != generation) co_return;
  self->_apply(std::move(bytes), std::move(picture));
}

void NewExamReferenceImage::_apply(std::optional<QByteArray> provider, QImage picture) {
  provider_ = std::move(provider);
  picture_ = std::move(picture);
  shownAlignment_ = alignment_;
  shownOnRightSide_ = onRightSide_;
  update();
}

QRectF NewExamReferenceImage::pictureRect(QSizeF picture, const QRectF& box, Qt::Alignment alignment) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50. Centred it sits 25 down,
  // bottom-aligned 50 down; without a left or right flag it is centred across.
  const QSizeF fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
  double x = box.left() + (box.width() - fitted.width()) / 2;
  double y = box.top() + (box.height() - fitted.height()) / 2;
  if (alignment & Qt::AlignLeft) x = box.left();
  else if (alignment & Qt::AlignRight) x = box.right() - fitted.width();
  if (alignment & Qt::AlignTop) y = box.top();
  else if (alignment & Qt::AlignBottom) y = box.bottom() - fitted.height();
  return QRectF(QPointF(x, y), fitted);
}

void NewExamReferenceImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, width() - rightMargin, height());
  if (box.width() <= 0 || box.height() <= 0) return;
  // A point on the left side shows the box turned about its vertical centre line.
  if (!shownOnRightSide_) {
    // The alignment is mirrored too: a left-aligned picture ends up at the right edge of the box.
    const double centre = box.center().x();
    painter.translate(centre, 0);
    painter.scale(-1, 1);
    painter.translate(-centre, 0);
  }
  const QRectF inner = box.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
  if (!picture_.isNull()) painter.drawImage(pictureRect(picture_.size(), inner, shownAlignment_), picture_);
  painter.setPen(QPen(Qt::black, borderWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2));
}

}  // namespace vx::views
