// The reference image view: only the newest picture is shown however the decodes end, a point
// without a picture clears the box at once, and a left-side point shows the picture mirrored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <map>
#include <memory>

#include "probe_driver/completion.h"
#include "support/event_loop.h"
#include "views/screens/patient/exam/new_exam_reference_image.h"

using vx::ReferenceImage;
using vx::views::NewExamReferenceImage;

namespace {

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A picture of one colour, or of two halves: `left` on the left, `right` on the right.
QByteArray picture(QColor left, QColor right, QSize size = QSize(40, 20)) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(left);
  QPainter painter(&image);
  painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
  painter.end();
  return png(image);
}

std::shared_ptr<const ReferenceImage> image(const QString& name, std::optional<QByteArray> bytes) {
  ReferenceImage r;
  r.name = name;
  r.extension = QStringLiteral("png");
  r.image = std::move(bytes);
  return std::make_shared<const ReferenceImage>(std::move(r));
}

using Pending = std::shared_ptr<vx::probe::Completion<QImage>>;

QCoro::Task<QImage> awaitDecode(Pending pending) {
  QImage decoded = co_await pending->wait();
  co_return decoded;
}

// Decodes end when the test says so, in any order.
struct HeldDecoder {
  std::map<QByteArray, Pending> pending;
  NewExamReferenceImage::Decoder decoder() {
    return [this](QByteArray bytes) {
      Pending& p = pending[bytes];
      if (!p) p = vx::probe::makeCompletion<QImage>();
      return awaitDecode(p);
    };
  }
  void finish(const QByteArray& bytes) { pending.at(bytes)->resolve(QImage::fromData(bytes)); }
};

QColor shownColour(const NewExamReferenceImage& view) {
  const QImage& p = view.shownPicture();
  return p.isNull() ? QColor() : p.pixelColor(p.width() / 2, p.height() / 2);
}

}  // namespace

TEST(ReferenceImage, OnlyTheNewestPictureIsShownWhateverOrderTheDecodesEnd) {
  HeldDecoder decodes;
  const QByteArray a = picture(Qt::red, Qt::red), b = picture(Qt::green, Qt::green), c = picture(Qt::blue, Qt::blue);
  const auto A = image("A", a), B = image("B", b), C = image("C", c);
  NewExamReferenceImage view(nullptr, Qt::AlignRight | Qt::AlignVCenter, true, nullptr, decodes.decoder());
  EXPECT_FALSE(view.hasProvider());

  view.setValues(A, Qt::AlignTop | Qt::AlignHCenter, false);
  view.setValues(B, Qt::AlignLeft | Qt::AlignVCenter, true);
  decodes.finish(a);  // A ends after B was asked for: dropped
  EXPECT_TRUE(view.shownPicture().isNull());
  EXPECT_FALSE(view.hasProvider());
  // Until a result is applied the earlier alignment and side stay.
  EXPECT_EQ(view.shownAlignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_TRUE(view.shownOnRightSide());

  view.setValues(C, Qt::AlignTop | Qt::AlignLeft, false);
  decodes.finish(c);
  EXPECT_EQ(shownColour(view), QColor(Qt::blue));
  EXPECT_EQ(view.shownAlignment(), Qt::AlignTop | Qt::AlignLeft);
  EXPECT_FALSE(view.shownOnRightSide());
  decodes.finish(b);  // later than C: C stays
  EXPECT_EQ(shownColour(view), QColor(Qt::blue));
}

TEST(ReferenceImage, APointWithoutAPictureClearsTheBoxAtOnceAndTheSamePictureChangesNothing) {
  HeldDecoder decodes;
  const QByteArray a = picture(Qt::red, Qt::red);
  const auto A = image("A", a);
  NewExamReferenceImage view(A, Qt::AlignRight | Qt::AlignVCenter, true, nullptr, decodes.decoder());
  decodes.finish(a);
  EXPECT_EQ(shownColour(view), QColor(Qt::red));

  // The same picture with another alignment and side: nothing on screen changes, nothing decodes.
  decodes.pending.clear();
  view.setValues(A, Qt::AlignTop | Qt::AlignHCenter, false);
  EXPECT_TRUE(decodes.pending.empty());
  EXPECT_EQ(view.shownAlignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_TRUE(view.shownOnRightSide());

  // An image record without bytes, and no image at all, both empty the box without a decode.
  for (const auto& none : {image("empty", std::nullopt), std::shared_ptr<const ReferenceImage>()}) {
    view.setValues(A, Qt::AlignRight | Qt::AlignVCenter, true);
    if (decodes.pending.count(a)) decodes.finish(a);
    decodes.pending.clear();
    view.setValues(none, Qt::AlignTop | Qt::AlignHCenter, false);
    EXPECT_TRUE(decodes.pending.empty());
    EXPECT_FALSE(view.hasProvider());
    EXPECT_TRUE(view.shownPicture().isNull());
    EXPECT_EQ(view.shownAlignment(), Qt::AlignTop | Qt::AlignHCenter);
  }
}

TEST(ReferenceImage, ALeftPointShowsThePictureMirroredOnAWorkerDecode) {
  // Red on the left half, blue on the right; the picture fills a box of its own shape.
  const QByteArray halves = picture(Qt::red, Qt::blue, QSize(100, 50));
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right side" : "left side");
    NewExamReferenceImage view(image("halves", halves), Qt::AlignCenter, right);
    view.resize(100 + NewExamReferenceImage::rightMargin, 50);
    ASSERT_TRUE(vx::test::spinUntil([&] { return !view.shownPicture().isNull(); }, 5000));
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view.render(&shot);
    const QColor leftSide = shot.pixelColor(25, 25), rightSide = shot.pixelColor(75, 25);
    EXPECT_EQ(leftSide, right ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(rightSide, right ? QColor(Qt::blue) : QColor(Qt::red));
    // Nothing of the picture in the right margin.
    EXPECT_NE(shot.pixelColor(105, 25), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(105, 25), QColor(Qt::blue));
  }
}

TEST(ReferenceImage, ThePictureFitsItsBoxAtTheAlignmentWithoutCropping) {
  const QRectF box(0, 0, 200, 100);
  struct Case {
    Qt::Alignment alignment;
    QRectF expected;
  };
  // A square picture in a wide box is 100 x 100 and slides along the width.
  const Case cases[] = {
      {Qt::AlignRight | Qt::AlignVCenter, QRectF(100, 0, 100, 100)},
      {Qt::AlignLeft | Qt::AlignVCenter, QRectF(0, 0, 100, 100)},
      {Qt::AlignTop | Qt::AlignHCenter, QRectF(50, 0, 100, 100)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewExamReferenceImage::pictureRect(QSizeF(30, 30), box, c.alignment), c.expected);
  // A tall picture in the same box is 50 x 100; at the top left it keeps to the left.
  EXPECT_EQ(NewExamReferenceImage::pictureRect(QSizeF(10, 20), box, Qt::AlignTop | Qt::AlignLeft),
            QRectF(0, 0, 50, 100));
}
