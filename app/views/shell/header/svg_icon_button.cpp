/*
 * Paints a round, flat icon button from an image tinted ahead of time. The constructor makes that
 * image, setLook and setAsset make it again when the asset or the colour changes, and paintEvent
 * lays it over the fill or the hover wash, so a repaint never tints anything.
 */
#include "views/shell/header/svg_icon_button.h"

#include <QPainter>

#include "utils/constants/colors.h"
#include "views/shared/buttons/stacked_icon_button.h"

namespace vx::views {

QImage tintedSvg(const QString& asset, int side, const QColor& color) {
  return tintedSvgIcon(asset, side, color, true);
}

SvgIconButton::SvgIconButton(QString asset, int iconSide, QColor color, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), asset_(std::move(asset)), side_(iconSide), color_(color) {
  // The parameter `asset` was moved from in the initializer list, so the member is read here.
  icon_ = tintedSvg(asset_, side_, color_);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void SvgIconButton::setLook(QColor color, std::optional<QColor> fill) {
  // Compared before color_ is overwritten: a change of the fill alone keeps the image.
  if (color != color_) icon_ = tintedSvg(asset_, side_, color);
  color_ = color;
  fill_ = fill;
  update();
}

void SvgIconButton::setAsset(const QString& asset, QColor color) {
  if (asset == asset_ && color == color_) return;
  asset_ = asset;
  color_ = color;
  icon_ = tintedSvg(asset_, side_, color_);
  update();
}

QSize SvgIconButton::sizeHint() const { return QSize(side_ + 8, side_ + 8); }

void SvgIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  if (!isEnabled()) p.setOpacity(0.4);
  else if (isDown()) p.setOpacity(0.6);
  const QRectF all = QRectF(rect());
  if (fill_) {
    p.setPen(Qt::NoPen);
    p.setBrush(*fill_);
    p.drawEllipse(all);
  } else if (isEnabled() && (underMouse() || hasFocus())) {
    // The hover and focus wash of a flat icon button.
    p.setPen(Qt::NoPen);
    p.setBrush(hoverWashColor);
    p.drawEllipse(all);
  }
  // A side of 20 gives a size hint of 28, whose centre is 14, so the icon starts 4 pixels in.
  const QRectF box(all.center().x() - side_ / 2.0, all.center().y() - side_ / 2.0, side_, side_);
  if (!icon_.isNull()) p.drawImage(box, icon_);
}

}  // namespace vx::views
