/*
 * Decides whether an imported picture is worth re-encoding and, if so, replaces its bytes, name
 * and extension together. optimize() passes HEIF content and calls without scaling straight
 * through, and hands the rest to _downscaleToJpeg() on a worker. An empty result, a result that is
 * not smaller or a caught exception all lead back to the untouched original.
 */
#include "views/shared/images/image_import_optimizer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include <qcoro/qcorofuture.h>

#include "utils/sqlite/logger.h"

namespace vx::views {

bool ImageImportOptimizer::isHeif(const QByteArray& bytes) {
  // The container's type box has "ftyp" at bytes 4 to 7 and its major brand at 8 to 11, so fewer
  // than 12 bytes cannot match. Compatible brands listed later are not looked at.
  if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp") return false;
  static const QByteArrayList brands{"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"};
  return brands.contains(bytes.mid(8, 4).toLower());
}

std::optional<QString> ImageImportOptimizer::_withJpgExtension(const std::optional<QString>& name) {
  if (!name) return name;
  // Only the last extension is replaced: "scan.final.png" becomes "scan.final.jpg", while "photo"
  // stays as it is.
  const qsizetype dot = name->lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return name;  // no dot, or only a leading one (".hidden")
  return name->left(dot) + QStringLiteral(".jpg");
}

std::optional<QByteArray> ImageImportOptimizer::_downscaleToJpeg(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format.isEmpty() || format == "gif") return std::nullopt;
  const QSize size = reader.size();
  // Judged from the header, before any pixels are decoded. Exactly 2000 x 2000 counts as small.
  // Both sides have the same limit, so a rotation still to be applied makes no difference.
  if (!size.isValid() || (size.width() <= kMaxSide && size.height() <= kMaxSide)) return std::nullopt;
  reader.setAutoTransform(true);  // the EXIF orientation, so that the pixels stand upright
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  // JPEG stores no transparency, so such pictures are first painted onto white; palette pictures
  // take the same path to become plain RGB.
  if (image.hasAlphaChannel() || image.format() == QImage::Format_Indexed8 || image.colorCount() > 0) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    image = opaque;
  }
  // The other side follows the proportions: 4000 x 3000 becomes 2000 x 1500, and 3000 x 4000
  // becomes 1500 x 2000.
  image = image.width() >= image.height() ? image.scaledToWidth(kMaxSide, Qt::SmoothTransformation)
                                          : image.scaledToHeight(kMaxSide, Qt::SmoothTransformation);
  QByteArray out;
  QBuffer sink(&out);
  sink.open(QIODevice::WriteOnly);
  QImageWriter writer(&sink, "jpeg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(image)) return std::nullopt;
  return out;
}

QCoro::Task<OptimizedImage> ImageImportOptimizer::optimize(QByteArray content, std::optional<QString> name,
                                                           std::optional<QString> extension, bool scaleDown) {
  OptimizedImage original{content, name, extension};
  try {
    if (isHeif(content) || !scaleDown) co_return original;
    // The worker gets its own copy of the bytes.
    QFuture<std::optional<QByteArray>> work =
        QtConcurrent::run([copy = QByteArray(content.constData(), content.size())] { return _downscaleToJpeg(copy); });
    const std::optional<QByteArray> smaller = co_await work;
    // An equal size keeps the original too. Name and extension change only along with the bytes,
    // so they keep describing the same format.
    if (smaller && smaller->size() < content.size())
      co_return OptimizedImage{*smaller, _withJpgExtension(name), QStringLiteral("jpg")};
  } catch (const std::exception& e) {
    Logger::warn(QStringLiteral("Could not optimize imported image \"%1\", uploading the original. %2\n")
                     .arg(name.value_or(QString()), QString::fromUtf8(e.what())),
                 WarnOptions{LogType::local, LogLocalType::both, true});
  }
  co_return original;
}

}  // namespace vx::views
