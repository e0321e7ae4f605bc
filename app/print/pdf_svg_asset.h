#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "print/print_node.h"

class QSvgRenderer;

namespace vx::pdf {

// An SVG asset of the application ("assets/svg/x.svg") drawn as vectors at `width` x `height`,
// on screen and in print alike. With a colour, every "currentColor" of the SVG becomes that
// colour ("#" and six lowercase hex digits, alpha dropped), and so do its painted fills and
// strokes: the icon has one tint everywhere, as a source-in colour filter gives it.
class PdfSvgAsset : public PrintNode {
public:
  PdfSvgAsset(QString assetPath, double width, double height, std::optional<QColor> color = std::nullopt);
  ~PdfSvgAsset() override;

  const QString& assetPath() const { return assetPath_; }
  // The SVG text drawn (the asset's, tinted); empty when the asset cannot be read.
  QByteArray svgText() const;
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  QString assetPath_;
  double width_;
  double height_;
  std::optional<QColor> color_;
  mutable std::unique_ptr<QSvgRenderer> renderer_;
};

// The SVG text in `color`: "currentColor" and every painted fill, stroke and stop.
QByteArray tintedSvg(QByteArray svg, const QColor& color);

inline NodePtr svgAsset(QString assetPath, double width, double height, std::optional<QColor> color = std::nullopt) {
  return std::make_shared<PdfSvgAsset>(std::move(assetPath), width, height, color);
}

}  // namespace vx::pdf
