/*
 * Follows pictures on their way into a PDF: encoded bytes or a drawing callback become a QImage,
 * and drawLosslessImage places that image on a page. The first tests check size, format and pixels
 * of the QImage alone, on small generated pictures. The last one writes five images to a file and
 * reads its image list back. QImage's format links the two halves: RGB32 stands for an opaque
 * picture and ARGB32 for one with transparency, and only the latter may bring a soft mask.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <vector>

#include "pdf_tools.h"
#include "print/pdf_images.h"

namespace vx::pdf {
namespace {

// ASSERT macros need a function returning void, so a failed save is recorded with EXPECT_TRUE and
// the bytes written so far, perhaps none, still go back to the caller.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// Both colours are opaque, so even an ARGB32 picture has alpha 255 everywhere until a test changes
// a pixel.
QImage picture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(QColor(0x45, 0x6E, 0xB5));
  QPainter p(&image);
  p.fillRect(QRect(0, 0, width / 2, height / 2), QColor(0xE2, 0x4C, 0x43));
  return image;
}

// A capture's content: a card with a border, opaque or on a transparent ground.
void drawCard(QPainter& p, QSizeF size, bool opaque) {
  if (opaque) p.fillRect(QRectF(QPointF(), size), Qt::white);
  p.setPen(QPen(QColor(0xC8, 0xC7, 0xCC), 1));
  p.setBrush(QColor(0x5B, 0x8C, 0x5E));
  p.drawRoundedRect(QRectF(QPointF(5, 5), size - QSizeF(10, 10)), 10, 10);
}

TEST(PdfImages, EncodedPicturesDecodeWithTheShorterSideAtMost180) {
  struct Case {
    const char* name;
    QSize source;
    const char* format;
    QSize decoded;
  };
  // Only the shorter side counts. 600 x 300 shrinks by 180 / 300 = 0.6 to 360 x 180, while 150 x
  // 900 stays as it is because 150 is within the limit, however long the other side. For 1000 x
  // 700 the width is 1000 * 180 / 700 = 257.14, hence 257.
  const Case cases[] = {
      {"wide PNG logo", {600, 300}, "PNG", {360, 180}},
      {"tall PNG kept", {150, 900}, "PNG", {150, 900}},
      {"tall JPEG", {400, 1000}, "JPEG", {180, 450}},
      {"shorter side exactly 180 kept", {180, 500}, "PNG", {180, 500}},
      {"shorter side 181", {181, 362}, "PNG", {180, 360}},
      {"odd ratio rounds", {1000, 700}, "PNG", {257, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = pdfImageFromEncoded(encoded(picture(c.source.width(), c.source.height()), c.format));
    EXPECT_EQ(image.size(), c.decoded);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
  }
}

TEST(PdfImages, AnEncodedPictureWithTransparencyKeepsItsAlpha) {
  QImage logo = picture(600, 300, QImage::Format_ARGB32);
  // One clear pixel among 180,000 is enough to expect ARGB32, even after the reduction to 360 x
  // 180.
  logo.setPixelColor(0, 0, QColor(0, 0, 0, 0));
  const QImage decoded = pdfImageFromEncoded(encoded(logo, "PNG"));
  EXPECT_EQ(decoded.size(), QSize(360, 180));
  EXPECT_EQ(decoded.format(), QImage::Format_ARGB32);
  // A PNG with an alpha channel whose pixels are all opaque needs none.
  EXPECT_EQ(pdfImageFromEncoded(encoded(picture(600, 300, QImage::Format_ARGB32), "PNG")).format(),
            QImage::Format_RGB32);
}

// Failure is an exception, not a null QImage, and empty input counts as a failure too.
TEST(PdfImages, BytesThatAreNoPictureFail) {
  EXPECT_THROW(pdfImageFromEncoded(QByteArray("not a picture")), std::runtime_error);
  EXPECT_THROW(pdfImageFromEncoded(QByteArray()), std::runtime_error);
}

TEST(PdfImages, ACaptureIsItsSizeTimesTheRatioOpaqueOnlyWhenEveryPixelIs) {
  struct Case {
    const char* name;
    QSizeF size;
    double ratio;
    bool opaque;
    // Read as a flag: any non-zero value makes the callback paint the same single pixel.
    int alpha254Pixels;
    QSize pixels;
    QImage::Format format;
  };
  // Pixel sizes are rounded to the nearest whole number: 100.3 * 4 = 401.2 gives 401 columns, all
  // fully covered by the content, so the image stays RGB32.
  const Case cases[] = {
      {"ratio 4, opaque", {100, 50}, 4, true, 0, {400, 200}, QImage::Format_RGB32},
      {"ratio 2, opaque", {100, 50}, 2, true, 0, {200, 100}, QImage::Format_RGB32},
      {"one pixel at alpha 254", {100, 50}, 4, true, 1, {400, 200}, QImage::Format_ARGB32},
      {"transparent ground", {100, 50}, 2, false, 0, {200, 100}, QImage::Format_ARGB32},
      {"fractional size rounds down", {100.3, 50.3}, 4, true, 0, {401, 201}, QImage::Format_RGB32},
      // 200.8 pixels round up to 201: the last column is only partly covered by the content.
      {"fractional size rounds up", {100.4, 50.4}, 2, true, 0, {201, 101}, QImage::Format_ARGB32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = buildCaptureImage(c.size, c.ratio, [&](QPainter& p) {
      drawCard(p, c.size, c.opaque);
      if (c.alpha254Pixels) {
        // Source mode replaces the pixel. The default mode would blend the colour over the opaque
        // card and leave alpha at 255.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The painter works in points, so one raster pixel is 1 / ratio wide. At ratio 4 the
        // square starts at 99.75 points, which is column 399 of 400, in the top row.
        p.fillRect(QRectF(c.size.width() - 1 / c.ratio, 0, 1 / c.ratio, 1 / c.ratio), QColor(255, 255, 255, 254));
      }
    });
    EXPECT_EQ(image.size(), c.pixels);
    EXPECT_EQ(image.format(), c.format);
    EXPECT_EQ(image.devicePixelRatio(), c.ratio);
    // The content was drawn in points: the card's fill reaches the middle of the raster.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0x5B, 0x8C, 0x5E));
    if (c.alpha254Pixels) {
      EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 0)), 254);
    }
  }
}

// Rasters and decoded pictures in a written PDF: their own pixel sizes, never JPEG, a soft mask
// only for the ones with transparency.
TEST(PdfImages, AWrittenPdfEmbedsThemLosslessWithASoftMaskOnlyWhenNeeded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("images.pdf"));
  const QSizeF card(100, 50);
  const QImage ratio4 = buildCaptureImage(card, 4, [&](QPainter& p) { drawCard(p, card, true); });
  const QImage ratio2 = buildCaptureImage(card, 2, [&](QPainter& p) { drawCard(p, card, true); });
  const QImage almostOpaque = buildCaptureImage(card, 4, [&](QPainter& p) {
    drawCard(p, card, true);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // A quarter point at ratio 4 is exactly one pixel, here the top left one.
    p.fillRect(QRectF(0, 0, 0.25, 0.25), QColor(0, 0, 0, 254));
  });
  const QImage wideLogo = pdfImageFromEncoded(encoded(picture(600, 300), "PNG"));
  const QImage tallLogo = pdfImageFromEncoded(encoded(picture(150, 900), "JPEG"));
  {
    // The inner scope matters: the painter is destroyed before the writer, and both before
    // pdfImageList opens the file, so the PDF is complete when it is read.
    QPdfWriter writer(file);
    // At 72 dpi one painter unit is one point.
    writer.setResolution(72);
    QPainter painter(&writer);
    double y = 20;
    for (const QImage* image : {&ratio4, &ratio2, &almostOpaque, &wideLogo, &tallLogo}) {
      // Dividing by the device pixel ratio brings a capture back to points: 400 x 200 at ratio 4
      // is 100 x 50. Fitted into 200 x 120 it is placed at 200 x 100, yet the file must still hold
      // 400 x 200 pixels.
      const QSizeF size = QSizeF(image->size()) / image->devicePixelRatio();
      const QSizeF placed = size.scaled(QSizeF(200, 120), Qt::KeepAspectRatio);
      drawLosslessImage(painter, QRectF(QPointF(20, y), placed), *image);
      y += placed.height() + 10;
    }
  }
  const std::vector<test::PdfImageEntry> entries = test::pdfImageList(file);
  struct Want {
    QSize size;
    bool smask;
  };
  const Want wants[] = {
      {{400, 200}, false}, {{200, 100}, false}, {{400, 200}, true}, {{360, 180}, false}, {{150, 900}, false}};
  // Walks the list in drawing order. An image with transparency takes two entries, itself and then
  // a mask of equal size, so the five images need six entries.
  std::size_t at = 0;
  for (const Want& want : wants) {
    SCOPED_TRACE(testing::Message() << "image " << want.size.width() << " x " << want.size.height());
    ASSERT_LT(at, entries.size());
    EXPECT_EQ(entries[at].type, QStringLiteral("image"));
    EXPECT_EQ(QSize(entries[at].width, entries[at].height), want.size);
    EXPECT_EQ(entries[at].color, QStringLiteral("rgb"));
    ++at;
    if (want.smask) {
      ASSERT_LT(at, entries.size());
      EXPECT_EQ(entries[at].type, QStringLiteral("smask"));
      EXPECT_EQ(QSize(entries[at].width, entries[at].height), want.size);
      ++at;
    }
  }
  // Catches surplus entries, such as a mask after the last opaque image.
  EXPECT_EQ(at, entries.size());
  for (const test::PdfImageEntry& e : entries) EXPECT_NE(e.encoding, QStringLiteral("jpeg"));
}

}  // namespace
}  // namespace vx::pdf
