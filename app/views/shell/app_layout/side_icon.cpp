/*
 * Paints a picture with an optional caption below it, and shows a child spinner in the picture's
 * place while loading. iconRect() alone defines the square they share: setLoading() and
 * resizeEvent() give it to the spinner, and paintEvent() draws the picture into it.
 */
#include "views/shell/app_layout/side_icon.h"

#include <QPainter>

#include "utils/sqlite/database_settings.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text_style.h"

namespace vx::views {

SideIcon::SideIcon(QString imageAsset, std::optional<QString> caption, int size, std::function<void()> onTap,
                   bool loading, QString accessibleName, QWidget* parent)
    : QAbstractButton(parent),
      image_(assetFilePath(imageAsset)),
      caption_(std::move(caption)),
      size_(size),
      onTap_(std::move(onTap)) {
  installKitAccessibility();
  setAccessibleName(accessibleName.isEmpty() ? caption_.value_or(QString()) : accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  spinner_ = new LoadIndicator(spinnerStroke, this);
  // The spinner lies over the icon and would otherwise take the clicks meant for the button.
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  // Comes after the spinner is created, since setLoading() uses it without a null check.
  setLoading(loading);
}

void SideIcon::setLoading(bool loading) {
  // The button stays enabled, so a tap while loading still runs onTap_.
  loading_ = loading;
  spinner_->setVisible(loading_);
  spinner_->setGeometry(iconRect());
  update();
}

QRect SideIcon::iconRect() const { return QRect((width() - size_) / 2, 0, size_, size_); }

QSize SideIcon::sizeHint() const {
  // A size of 24 asks for a width of 26, or for the caption's width if that is larger.
  int w = size_ + 2 * sideGap;
  int h = size_;
  if (caption_) {
    const QFontMetrics metrics(AppTextStyle::body().font());
    w = std::max(w, metrics.horizontalAdvance(*caption_));
    h += metrics.height();
  }
  return QSize(w, h);
}

void SideIcon::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  spinner_->setGeometry(iconRect());
}

void SideIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A picture that could not be loaded leaves its square empty, and the caption keeps its place.
  if (!loading_ && !image_.isNull()) p.drawPixmap(iconRect(), image_);
  if (caption_) {
    const TextStyle style = AppTextStyle::body();
    p.setFont(style.font());
    p.setPen(style.resolvedColor());
    p.drawText(QRect(0, size_, width(), height() - size_), Qt::AlignHCenter | Qt::AlignTop, *caption_);
  }
}

}  // namespace vx::views
