/*
 * Renders SVG assets as one-colour images, kept in a cache shared by all callers, and draws a
 * button with such an image above its label. The button fetches its image once, when constructed.
 * sizeHint() measures icon and label as one block, and paintEvent() centres that same block
 * vertically, so both have to use the same font and text.
 */
#include "views/shared/buttons/stacked_icon_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSvgRenderer>
#include <unordered_map>

#include "views/shared/accessibility/kit_accessible.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// Drawn at twice the size so that it stays sharp on a scaled screen.
constexpr int kIconScale = 2;

}  // namespace

QImage tintedSvgIcon(const QString& asset, int side, const QColor& color, bool smooth) {
  // A screen draws the same few icons in a few tints many times over (every row of a table):
  // each is read and drawn once. Views draw on the GUI thread only.
  struct Key {
    QString asset;
    int side;
    QRgb color;
    bool smooth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return qHashMulti(0, k.asset, k.side, k.color, k.smooth); }
  };
  // A failed read is kept too, as a null image, so a bad asset is not read again on each call.
  static std::unordered_map<Key, QImage, KeyHash> drawn;
  const Key key{asset, side, color.rgba(), smooth};
  if (const auto found = drawn.find(key); found != drawn.end()) return found->second;
  // Keeps the cache bounded by dropping it whole. Images already handed out stay valid, since
  // QImage shares its data by reference count.
  if (drawn.size() >= 512) drawn.clear();
  QImage image;
  QSvgRenderer svg(assetFilePath(asset));
  if (svg.isValid()) {
    image = QImage(side * kIconScale, side * kIconScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (smooth) p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    // Keeps the alpha of what was drawn and replaces its colours, so the asset's own colours do
    // not matter.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    p.end();
    // A side of 23 was drawn as 46 x 46 pixels; the ratio of 2 makes it count as 23 logical pixels
    // again.
    image.setDevicePixelRatio(kIconScale);
  }
  drawn.emplace(key, image);
  return image;
}

namespace {

QFont labelFont(int weight) { return theme::font(AppTextStyle::body().resolvedFontSize(), weight); }

}  // namespace

StackedIconButton::StackedIconButton(StackedIconButtonLook look, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
  installKitAccessibility();
  icon_ = tintedSvgIcon(look_.iconAsset, look_.iconSide, look_.iconColor);
  setText(look_.text);
  // The label's line breaks become spaces in the spoken name.
  setAccessibleName(QString(look_.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  setCursor(Qt::PointingHandCursor);
  setFont(labelFont(look_.textWeight));
}

QSize StackedIconButton::sizeHint() const {
  const QFontMetrics m(font());
  // The large box is only room to measure in: without a word wrap flag, lines break only where the
  // text does.
  const QRect text = m.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignHCenter | Qt::AlignTop, look_.text);
  return QSize(std::max(look_.iconSide, text.width()), look_.iconSide + text.height());
}

void StackedIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  if (isDown() || underMouse()) p.setOpacity(isDown() ? 0.6 : 0.85);
  const QSize hint = sizeHint();
  // In a button 80 high with a block of 60, the icon starts at 10.
  const int top = (height() - hint.height()) / 2;
  const QRectF iconBox((width() - look_.iconSide) / 2.0, top, look_.iconSide, look_.iconSide);
  if (!icon_.isNull()) p.drawImage(iconBox, icon_);
  p.setFont(font());
  p.setPen(look_.textColor);
  p.drawText(QRect(0, top + look_.iconSide, width(), height() - top - look_.iconSide), Qt::AlignHCenter | Qt::AlignTop,
             look_.text);
}

}  // namespace vx::views
