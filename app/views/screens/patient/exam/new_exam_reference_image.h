#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/body_reference/reference_image.h"

namespace vx::views {

// The body picture of the point being measured, in a box with a thin black border that takes the
// full width less a right margin of 10. The picture is scaled to fit the box (never cropped) at
// the alignment the exam screen chose for the point, and the whole box is mirrored for a point on
// the left side.
//
// A new picture is decoded on a worker before it is shown; meanwhile the previous picture, its
// alignment and its side stay on screen. Only the newest picture is ever shown: a decode that
// ends after another picture was given is dropped. A new point without a picture clears the box
// at once. Handing the same picture again with another alignment or side changes nothing.
class NewExamReferenceImage : public QWidget {
  Q_OBJECT
public:
  using ImagePtr = std::shared_ptr<const ReferenceImage>;
  // Decodes encoded bytes; a null image when they are not a picture.
  using Decoder = std::function<QCoro::Task<QImage>(QByteArray)>;

  static constexpr int rightMargin = 10;
  static constexpr double borderWidth = 1;

  // `decoder` empty: decoded on a worker thread (decodeOnWorker).
  NewExamReferenceImage(ImagePtr image, Qt::Alignment alignment, bool onRightSide, QWidget* parent = nullptr,
                        Decoder decoder = {});

  // The exam screen's new values for the view.
  void setValues(ImagePtr image, Qt::Alignment alignment, bool onRightSide);

  // What is on screen: the decoded picture (null while none), its alignment and side.
  const QImage& shownPicture() const { return picture_; }
  Qt::Alignment shownAlignment() const { return shownAlignment_; }
  bool shownOnRightSide() const { return shownOnRightSide_; }
  // Whether a picture is in the box (its bytes), decoded or not.
  bool hasProvider() const { return provider_.has_value(); }

  // The encoded picture of a reference image; none without an image or without bytes.
  static std::optional<QByteArray> _providerFor(const ImagePtr& image);
  static QCoro::Task<QImage> decodeOnWorker(QByteArray bytes);

  // The picture's place in `box` (scaled to fit, aspect kept, at `alignment`).
  static QRectF pictureRect(QSizeF picture, const QRectF& box, Qt::Alignment alignment);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void _apply(std::optional<QByteArray> provider, QImage picture);
  void decode(QByteArray bytes);
  static QCoro::Task<> decodeAndApply(QPointer<NewExamReferenceImage> self, Decoder decoder, QByteArray bytes,
                                      quint64 generation);

  Decoder decoder_;
  // The exam screen's latest values.
  ImagePtr lastImage_;
  Qt::Alignment alignment_;
  bool onRightSide_;
  quint64 generation_ = 0;
  // On screen.
  std::optional<QByteArray> provider_;
  QImage picture_;
  Qt::Alignment shownAlignment_;
  bool shownOnRightSide_;
};

}  // namespace vx::views
