#pragma once

// An icon button of the header: one SVG asset drawn in one colour, centred in the button, with an
// optional round fill behind it, under the hand cursor.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

namespace vx::views {

// The asset drawn `side` logical pixels square in `color`, antialiased (sharp on scaled screens,
// each drawn once: tintedSvgIcon); empty when the asset cannot be read.
QImage tintedSvg(const QString& asset, int side, const QColor& color);

class SvgIconButton : public QAbstractButton {
  Q_OBJECT
public:
  // `accessibleName` is what a screen reader says (and the tooltip unless another is set).
  SvgIconButton(QString asset, int iconSide, QColor color, const QString& accessibleName, QWidget* parent = nullptr);

  const QString& asset() const { return asset_; }
  QColor iconColor() const { return color_; }
  const std::optional<QColor>& fill() const { return fill_; }
  // A new icon colour and round fill (none: no background).
  void setLook(QColor color, std::optional<QColor> fill);
  // Another asset in another colour, drawn at the same size.
  void setAsset(const QString& asset, QColor color);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString asset_;
  int side_;
  QColor color_;
  std::optional<QColor> fill_;
  QImage icon_;
};

}  // namespace vx::views
