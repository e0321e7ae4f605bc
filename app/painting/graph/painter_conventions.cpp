/*
 * Gives the graph painters one shared way to size text, measure it and place pictures. A private
 * font builder turns a size in painter units into points for a given dpi. Drawing passes it the
 * dpi of the painter's device and measuring that of a tiny in-memory image, so a layout can be
 * computed before any painter exists. Pictures are decoded from file to image in one step and
 * fitted into a box by aspect ratio in another.
 */
#include "painting/graph/painter_conventions.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "utils/constants/colors.h"
#include "utils/sqlite/database_settings.h"

namespace vx::graph {

namespace {

// Measuring happens on a 96 dpi image, where a font of p points is p x 96 / 72 pixels high.
const QImage& measuringDevice() {
  static const QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  return image;
}

QFont fontFor(double size, int weight, int dpi) {
  QFont font(QString::fromLatin1(graphFontFamily));
  // The points follow from the dpi so that the pixel height equals `size`: 12 units at 96 dpi give
  // 9 points, which is 12 pixels again. The limit of 0.01 keeps the point size positive, as Qt
  // rejects zero or less.
  font.setPointSizeF(std::max(size, 0.01) * 72.0 / dpi);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setHintingPreference(QFont::PreferNoHinting);
  // Inter's contextual alternates turn ":" and "-" between capitals into glyphs without a character
  // of their own, which a PDF reader then cannot extract; plain glyphs keep every text readable.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setKerning(true);
  return font;
}

QFontMetricsF metrics(double size, int weight) {
  const QImage& device = measuringDevice();
  return QFontMetricsF(fontFor(size, weight, device.logicalDpiY()), &device);
}

}  // namespace

QFont graphFont(double size, int weight, const QPaintDevice& device) {
  return fontFor(size, weight, device.logicalDpiY());
}

void setGraphFont(QPainter& painter, double size, int weight) {
  painter.setFont(graphFont(size, weight, *painter.device()));
}

double textWidth(const QString& text, double size, int weight) { return metrics(size, weight).horizontalAdvance(text); }

double textLineHeight(double size, int weight) { return metrics(size, weight).height(); }

double textAscent(double size, int weight) { return metrics(size, weight).ascent(); }

double wrappedTextHeight(const QString& text, double size, int weight, double width) {
  // The box is 1e6 high so that the width alone decides the wrapping.
  return metrics(size, weight).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

void drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text) {
  painter.drawText(box, static_cast<int>(alignment) | Qt::TextSingleLine | Qt::TextDontClip, text);
}

QPointF polarPoint(QPointF centre, double radius, double angle) {
  return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

QColor mixedTowardWhite(const QColor& color, double amount) {
  const auto mix = [amount](int channel) { return static_cast<int>(std::lround(channel + (255 - channel) * amount)); };
  return QColor(mix(color.red()), mix(color.green()), mix(color.blue()), color.alpha());
}

QColor withOpacity(const QColor& color, double opacity) {
  QColor c = color;
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

void drawPicture(QPainter& painter, const QImage& picture, const QRectF& box, PictureFit fit) {
  // This also keeps the divisions below from a zero height.
  if (picture.isNull() || box.width() <= 0 || box.height() <= 0) return;
  const double aspect = double(picture.width()) / picture.height();
  QSizeF size;
  // A 200 x 100 picture (aspect 2) in a 100 x 100 box becomes 100 x 50 with contain and 200 x 100
  // with cover or fitHeight; cover then clips the sideways overflow, fitHeight lets it show.
  switch (fit) {
    case PictureFit::contain:
      size = box.width() / box.height() > aspect ? QSizeF(box.height() * aspect, box.height())
                                                 : QSizeF(box.width(), box.width() / aspect);
      break;
    case PictureFit::cover:
      size = box.width() / box.height() > aspect ? QSizeF(box.width(), box.width() / aspect)
                                                 : QSizeF(box.height() * aspect, box.height());
      break;
    case PictureFit::fitHeight: size = QSizeF(box.height() * aspect, box.height()); break;
  }
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Intersecting keeps a clip the caller has already set, and restore() brings that one back.
  if (fit == PictureFit::cover) painter.setClipRect(box, Qt::IntersectClip);
  painter.drawImage(target, picture);
  painter.restore();
}

double pictureWidthAtHeight(const QImage& picture, double height) {
  if (picture.isNull()) return 0;
  return height * picture.width() / picture.height();
}

QImage decodePictureFile(const QString& file, int longSide) {
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty()) return {};
    size.scale(longSide, longSide, Qt::KeepAspectRatio);
    // A very flat drawing could round to a height of zero: 1000 x 1 with a long side of 256 scales
    // to 256 x 0.256. Each side is therefore held to at least one pixel.
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
  }
  // Other formats keep their own pixel size; `longSide` has no effect here.
  QImageReader reader(file);
  return reader.read();
}

QImage decodeAssetPicture(const QString& assetPath, int longSide) {
  return decodePictureFile(assetFilePath(assetPath), longSide);
}

QColor PrintStyle::textColor() const { return print ? QColor(Qt::black) : AppColor::graphing().text; }

}  // namespace vx::graph
