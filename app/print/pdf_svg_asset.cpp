/*
 * Draws an SVG asset as vectors, tinting its text first when a colour is given. The first paint
 * reads the file through svgText() and parses it into a renderer that later paints reuse. Layout
 * uses just the given width and height and does not touch the file.
 */
#include "print/pdf_svg_asset.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "utils/sqlite/database_settings.h"

namespace vx::pdf {

QByteArray tintedSvg(QByteArray svg, const QColor& color) {
  // Each channel is padded to two digits: red 255, green 128, blue 0 gives "#ff8000".
  const QByteArray hex = QStringLiteral("#%1%2%3")
                             .arg(color.red(), 2, 16, QLatin1Char('0'))
                             .arg(color.green(), 2, 16, QLatin1Char('0'))
                             .arg(color.blue(), 2, 16, QLatin1Char('0'))
                             .toLatin1();
  // The tint stands for the icon's one colour, as a source-in filter would: "currentColor", every
  // painted fill, stroke and gradient stop, and the default fill of the root.
  QString text = QString::fromUtf8(svg).replace(QStringLiteral("currentColor"), QString::fromLatin1(hex));
  // The lookahead keeps fill="none", so open outlines are not filled in. A name such as
  // stroke-width does not match, since the equals sign must follow directly or after spaces.
  static const QRegularExpression attribute(QStringLiteral(R"(\b(fill|stroke|stop-color)\s*=\s*"(?!none")[^"]*")"));
  static const QRegularExpression property(QStringLiteral(R"(\b(fill|stroke|stop-color)\s*:\s*(?!none)[^;"]+)"));
  text.replace(attribute, QStringLiteral("\\1=\"%1\"").arg(QString::fromLatin1(hex)));
  text.replace(property, QStringLiteral("\\1:%1").arg(QString::fromLatin1(hex)));
  static const QRegularExpression root(QStringLiteral(R"(<svg\b)"));
  text.replace(root, QStringLiteral("<svg fill=\"%1\"").arg(QString::fromLatin1(hex)));
  return text.toUtf8();
}

PdfSvgAsset::PdfSvgAsset(QString assetPath, double width, double height, std::optional<QColor> color)
    : assetPath_(std::move(assetPath)), width_(width), height_(height), color_(color) {}

// Defined here because destroying the unique_ptr needs the full QSvgRenderer type, which the
// header just declares.
PdfSvgAsset::~PdfSvgAsset() = default;

QByteArray PdfSvgAsset::svgText() const {
  QFile file(assetFilePath(assetPath_));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray svg = file.readAll();
  return color_ ? tintedSvg(svg, *color_) : svg;
}

QSizeF PdfSvgAsset::doLayout(Room) { return {width_, height_}; }

void PdfSvgAsset::paint(QPainter& painter, QPointF at, const PaintContext&) const {
  // An unreadable asset leaves an invalid renderer that is kept too, so the node then draws
  // nothing and does not read the file again.
  if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(svgText());
  if (!renderer_->isValid()) return;
  renderer_->render(&painter, QRectF(at, size()));
}

}  // namespace vx::pdf
