// Shrinking imported photos, and the decode bounds and asset rules of the cloud image view.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "support/event_loop.h"
#include "support/run_task.h"
#include "views/shared/files/attachment_icon.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shared/images/image_import_optimizer.h"
#include "views/shared/images/nimbrel_image_wrapper.h"

namespace vx::test {
namespace {

using views::ImageImportOptimizer;
using views::OptimizedImage;

// Test pictures are built in memory and put through the import, decode and asset functions, and
// the results are compared by size, name, bytes or pixel. `picture` makes a repeatable image,
// `encode` turns it into PNG or JPEG bytes, and `optimize` runs the import task on them and hands
// back its result. Format detection, naming and bounds are checked with small tables of inputs and
// expected values. The asset test points lookups at a temporary folder and turns the event loop
// until each future finishes.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return out;
}

// A noisy picture: its encodings differ in size as photographs do. With `transparentCorner` the
// top-left eighth is fully transparent.
QImage picture(int w, int h, QImage::Format format, bool transparentCorner = false) {
  // Drawn as 32-bit ARGB whatever `format` asks for, because the loop writes whole QRgb values
  // into the scan lines; the conversion has to come last.
  QImage image(w, h, QImage::Format_ARGB32);
  // The fixed seed gives the same pixels on each run, so tests that depend on one encoding being
  // smaller than another do not vary by chance.
  quint32 seed = 12345;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool clear = transparentCorner && x < w / 8 && y < h / 8;
      line[x] = clear ? qRgba(0, 0, 0, 0) : qRgb((seed >> 8) & 0xff, (seed >> 16) & 0xff, (x + y) & 0xff);
    }
  }
  return image.convertToFormat(format);
}

OptimizedImage optimize(const QByteArray& bytes, const char* name, const char* extension, bool scaleDown = true) {
  return runTask(
      ImageImportOptimizer::optimize(bytes, QString::fromLatin1(name), QString::fromLatin1(extension), scaleDown),
      wallClock(std::chrono::seconds(60)));
}

TEST(ImageImportOptimizer, ShrinksOnlyLargePicturesThatGetSmaller) {
  const QByteArray largePng = encode(picture(4000, 3000, QImage::Format_ARGB32, true), "png");
  const OptimizedImage shrunk = optimize(largePng, "scan.final.png", "png");
  EXPECT_EQ(shrunk.name, "scan.final.jpg");
  EXPECT_EQ(shrunk.extension, "jpg");
  QImage decoded = QImage::fromData(shrunk.bytes, "JPEG");
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.size(), QSize(2000, 1500));
  // The clear corner is 4000 / 8 = 500 by 3000 / 8 = 375 pixels, still about 250 by 187 after
  // halving, so (5, 5) lies well inside it. Asking for more than 245 instead of exactly 255 leaves
  // room for JPEG loss.
  EXPECT_GT(qGray(decoded.pixel(5, 5)), 245);  // transparency became white

  const QByteArray tall = encode(picture(1000, 3000, QImage::Format_RGB32), "png");
  // The longer side comes down to 2000 and the other follows: 1000 * 2000 / 3000 = 666.67, rounded
  // to 667.
  EXPECT_EQ(QImage::fromData(optimize(tall, "tall", "png").bytes).size(), QSize(667, 2000));
  EXPECT_EQ(optimize(tall, "tall", "png").name, "tall");  // no dot: the name stays, the extension is jpg

  // The literal is split because a hex escape takes in as many hex digits as follow, and the "f"
  // of "ftyp" is one. The length is given because the bytes start with zeros, where a C string
  // would end.
  QByteArray heic(
      "\0\0\0\x18"
      "ftypheic",
      12);
  heic += largePng;
  // Width and height are little-endian: b8 0b is 0x0BB8 = 3000 and d0 07 is 0x07D0 = 2000. That is
  // above the size limit, so it is not small dimensions that keep this picture as it is.
  QByteArray gif("GIF89a\xb8\x0b\xd0\x07\x80\0\0", 13);  // 3000 x 2000
  gif += QByteArray(64, '\0');
  // Rows that must come back with bytes, name and extension untouched. 2000 x 1500 sits exactly on
  // the limit, which still counts as small enough; the JPEG written at quality 1 is already so
  // compact that a scaled copy would take more bytes.
  struct Unchanged {
    const char* what;
    QByteArray bytes;
    bool scaleDown;
  } unchanged[] = {
      {"2000 x 1500", encode(picture(2000, 1500, QImage::Format_RGB32), "png"), true},
      {"re-encoding is larger", encode(picture(3000, 2000, QImage::Format_RGB32), "jpeg", 1), true},
      {"HEIC", heic, true},
      {"GIF", gif, true},
      {"shrinking off", largePng, false},
      {"no picture", QByteArray("not a picture at all"), true},
  };
  for (const Unchanged& u : unchanged) {
    SCOPED_TRACE(u.what);
    EXPECT_EQ(optimize(u.bytes, "photo.png", "png", u.scaleDown),
              (OptimizedImage{u.bytes, QStringLiteral("photo.png"), QStringLiteral("png")}));
  }
}

TEST(ImageImportOptimizer, RecognisesHeifAndReplacesExtensions) {
  // The first four bytes do not matter; "ftyp" must stand at offset 4 and a known brand at 8 to
  // 11, in either case. Bytes after the brand are ignored ("mif1xx"), 11 bytes are too few to hold
  // one, and "avif" is not accepted.
  struct Heif {
    QByteArray bytes;
    bool heif;
  } heifs[] = {{QByteArray("\0\0\0\0ftypHEIC", 12), true},
               {QByteArray("\0\0\0\0ftypmif1xx", 14), true},
               {QByteArray("\0\0\0\0ftypavif", 12), false},
               {QByteArray("\0\0\0\0ftyphei", 11), false},
               {QByteArray("\0\0\0\0typeheic", 12), false}};
  for (const Heif& h : heifs) EXPECT_EQ(ImageImportOptimizer::isHeif(h.bytes), h.heif) << h.bytes.toHex().constData();
  // Only the part after the last dot is replaced. A dot in first place starts a hidden name, not
  // an extension, so ".hidden" stays, and an absent name stays absent.
  struct Name {
    std::optional<QString> in, out;
  } names[] = {{".hidden", ".hidden"},
               {"scan.final.png", "scan.final.jpg"},
               {"plain", "plain"},
               {"a.b", "a.jpg"},
               {std::nullopt, std::nullopt}};
  for (const Name& n : names) EXPECT_EQ(ImageImportOptimizer::_withJpgExtension(n.in), n.out);
}

TEST(CloudImages, DecodeBoundsAndSampleAssets) {
  // The height is 300 throughout. Pixel ratios below 2 count as 2, so ratio 1 still gives 400 * 2
  // = 800 by 300 * 2 = 600. Fractions are rounded, 100.3 * 2.5 = 250.75 to 251, and an absent
  // width becomes 0.
  struct Bounds {
    std::optional<double> width;
    double ratio;
    QSize bounds;
  } bounds[] = {{400, 1, {800, 600}},
                {400, 2, {800, 600}},
                {400, 3, {1200, 900}},
                {std::nullopt, 1, {0, 600}},
                {100.3, 2.5, {251, 750}}};
  for (const Bounds& b : bounds) EXPECT_EQ(views::sizedDecodeBounds(b.width, 300, b.ratio), b.bounds);
  EXPECT_EQ(views::NimbrelImageWrapper::errorIconSize(400), 200);
  EXPECT_EQ(views::NimbrelImageWrapper::errorIconSize(std::nullopt), 40);

  // Only a bare file name is read from the assets.
  struct Sample {
    const char* address;
    std::optional<QString> asset;
  } samples[] = {{"sample_image.png", "assets/images/sample_image.png"},
                 {"../sample.png", std::nullopt},
                 {"avatars/sample_patient.png", std::nullopt},
                 {"..\\sample.png", std::nullopt},
                 {"https://cloud/patient-uploads/abc", std::nullopt}};
  for (const Sample& s : samples)
    EXPECT_EQ(views::NimbrelImageWrapper::sampleAsset(QString::fromLatin1(s.address)), s.asset);

  // Decoding keeps proportions and never enlarges.
  const QByteArray photo = encode(picture(1600, 1200, QImage::Format_RGB32), "png");
  EXPECT_EQ(views::decodeWithin(photo, {800, 600}).size(), QSize(800, 600));
  // A bound of 0 leaves that side free: the height falls from 1200 to 300, a quarter, so the width
  // becomes 1600 / 4 = 400.
  EXPECT_EQ(views::decodeWithin(photo, {0, 300}).size(), QSize(400, 300));
  EXPECT_EQ(views::decodeWithin(photo, {4000, 3000}).size(), QSize(1600, 1200));
  EXPECT_TRUE(views::decodeWithin("junk", {10, 10}).isNull());
}

TEST(AttachmentIcon, ChoosesThePictureByTheExactLastPiece) {
  // The piece after the last dot is matched case-sensitively, so "JPG" and "PDF" fall back to the
  // generic picture. Text without a dot is itself the last piece, which is why plain "pdf" finds
  // its picture.
  struct Case {
    const char* text;
    const char* picture;
  } cases[] = {{"photo.JPG", "file_generic"}, {"backup.7zip", "file_archive"},     {"pdf", "file_pdf"},
               {"PDF", "file_generic"},       {"notes.final.md", "file_document"}, {"song.flac", "file_audio"},
               {"clip.mov", "file_movie"},    {"x.avif", "file_picture"},          {"", "file_generic"}};
  for (const Case& c : cases)
    EXPECT_EQ(views::AttachmentIcon::assetFor(QString::fromLatin1(c.text)),
              QStringLiteral("assets/images/file_types/%1.png").arg(QString::fromLatin1(c.picture)))
        << c.text;
}

}  // namespace
}  // namespace vx::test

#include <QDir>
#include <QTemporaryDir>

#include <qcoro/qcorofuture.h>

#include "support/hook_scope.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/images/image_painter.h"

namespace vx::test {
namespace {

TEST(AssetImages, CachesDecodesScalesAndConvertsTaps) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("assets/images");
  // Declared after `root`, so it is destroyed first, while the folder still exists.
  HookScope<std::optional<QString>> assets(&setAssetBundleRoot, root.path(), std::nullopt);
  // The odd sides make rounding visible: with a divisor of 3, 403 / 3 = 134.33 gives 134, while
  // 201 / 3 is exactly 67.
  QImage figure(403, 201, QImage::Format_RGB32);
  figure.fill(Qt::white);
  ASSERT_TRUE(figure.save(root.filePath("assets/images/figure.png")));

  const auto wait = [](auto future) {
    // EXPECT and not ASSERT, since a fatal assertion can only be used where nothing is returned. A
    // failed load also counts as finished; its exception comes out later, when the caller asks for
    // `result()`.
    EXPECT_TRUE(spinUntil([&] { return future.isFinished(); }, 10000));
    return future;
  };
  EXPECT_EQ(wait(views::getCachedAssetImage("assets/images/figure.png")).result().size(), QSize(403, 201));
  const auto scaled = wait(views::getDownscaledAssetImage("assets/images/figure.png", 3)).result();
  EXPECT_EQ(scaled.fullSize, QSize(403, 201));
  EXPECT_EQ(scaled.image.size(), QSize(134, 67));
  EXPECT_EQ(wait(views::getImageForCurrentView(figure)).result().size(), QSize(100, 50));

  // A missing asset fails and is tried again on the next call; the downscaled cache keeps it.
  auto missing = wait(views::getCachedAssetImage("assets/images/later.png"));
  EXPECT_ANY_THROW(missing.result());
  auto missingScaled = wait(views::getDownscaledAssetImage("assets/images/later.png", 2));
  EXPECT_ANY_THROW(missingScaled.result());
  flushPostedEvents();  // the failed load leaves the cache
  ASSERT_TRUE(figure.save(root.filePath("assets/images/later.png")));
  EXPECT_EQ(wait(views::getCachedAssetImage("assets/images/later.png")).result().size(), QSize(403, 201));
  // Same path and divisor as the failed call above, so the remembered failure answers although the
  // file now exists.
  EXPECT_ANY_THROW(wait(views::getDownscaledAssetImage("assets/images/later.png", 2)).result());

  // A tap is scaled from the shown size to the full size and then multiplied by 2.5. In the first
  // row x is 100 * 400 / 200 = 200, stored as 500, and y is 200 * 800 / 400 = 400, stored as 1000.
  // Heights come before widths in the arguments, but x before y.
  struct Tap {
    double shownH, shownW, fullH, fullW, x, y;
    QPointF stored;
  } taps[] = {{400, 200, 800, 400, 100, 200, {500, 1000}}, {300, 300, 300, 300, 0, 300, {0, 750}}};
  for (const Tap& t : taps)
    EXPECT_EQ(views::calculateCoordsForDatabase(t.shownH, t.shownW, t.fullH, t.fullW, t.x, t.y), t.stored);
}

}  // namespace
}  // namespace vx::test
