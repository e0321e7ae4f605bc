#include "views/shell/header/svg_icon_button.h"

#include <QPainter>
#include <QSvgRenderer>
#include <unordered_map>

#include "utils/sqlite/database_settings.h"

namespace vx::views {
namespace {

// Drawn at twice the size so that it stays sharp on a scaled screen.
constexpr int kIconScale = 2;

QImage drawTintedSvg(const QString& asset, int side, const QColor& color) {
  QSvgRenderer svg(assetFilePath(asset));
  if (!svg.isValid()) return QImage();
  QImage image(side * kIconScale, side * kIconScale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(image.rect(), color);
  p.end();
  image.setDevicePixelRatio(kIconScale);
  return image;
}

}  // namespace

QImage tintedSvg(const QString& asset, int side, const QColor& color) {
  // A screen draws the same few icons in a few tints many times over (every row of a table):
  // each is read and drawn once. Views draw on the GUI thread only.
  struct Key {
    QString asset;
    int side;
    QRgb color;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return qHashMulti(0, k.asset, k.side, k.color); }
  };
  static std::unordered_map<Key, QImage, KeyHash> drawn;
  const Key key{asset, side, color.rgba()};
  if (const auto found = drawn.find(key); found != drawn.end()) return found->second;
  if (drawn.size() >= 512) drawn.clear();
  QImage image = drawTintedSvg(asset, side, color);
  drawn.emplace(key, image);
  return image;
}

SvgIconButton::SvgIconButton(QString asset, int iconSide, QColor color, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), asset_(std::move(asset)), side_(iconSide), color_(color) {
  icon_ = tintedSvg(asset_, side_, color_);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void SvgIconButton::setLook(QColor color, std::optional<QColor> fill) {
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
    p.setBrush(QColor(0, 0, 0, 20));
    p.drawEllipse(all);
  }
  const QRectF box(all.center().x() - side_ / 2.0, all.center().y() - side_ / 2.0, side_, side_);
  if (!icon_.isNull()) p.drawImage(box, icon_);
}

}  // namespace vx::views
