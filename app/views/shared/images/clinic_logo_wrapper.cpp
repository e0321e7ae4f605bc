#include "views/shared/images/clinic_logo_wrapper.h"

#include <QPainter>
#include <QSvgRenderer>
#include <exception>

#include "utils/constants/colors.h"
#include "utils/round_half_away.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/theme/scale_of.h"

namespace vx::views {

ClinicLogoWrapper::ClinicLogoWrapper(std::optional<QString> uri, double ratio, QWidget* parent)
    : QWidget(parent),
      uri_(std::move(uri)),
      ratio_(ratio),
      emblem_(std::make_unique<QSvgRenderer>(assetFilePath(kEmblemAsset))) {
  setObjectName(QStringLiteral("clinicLogo"));
  setAccessibleName(tr("Clinic logo"));
  if (!uri_) return;
  setLook(Look::loading);
  const int side = int(roundHalfAwayFromZero(ratio_ * std::max(devicePixelRatioF(), 2.0)));
  spawn(load(QPointer<ClinicLogoWrapper>(this), *uri_, QSize(side, side)));
}

ClinicLogoWrapper::~ClinicLogoWrapper() = default;

double ClinicLogoWrapper::displayed() const { return theme::designScaleOf(this).capped(ratio_); }

QSize ClinicLogoWrapper::sizeHint() const {
  const int s = int(roundHalfAwayFromZero(displayed()));
  return QSize(s, s);
}

void ClinicLogoWrapper::setLook(Look look) {
  look_ = look;
  if (look == Look::loading && !spinner_) {
    spinner_ = new LoadIndicator(2.0, this);
    const int s = int(displayed() * 0.45);
    spinner_->setFixedSize(s, s);
    spinner_->move((sizeHint().width() - s) / 2, (sizeHint().height() - s) / 2);
  } else if (look != Look::loading && spinner_) {
    spinner_->deleteLater();
    spinner_ = nullptr;
  }
  update();
}

QCoro::Task<> ClinicLogoWrapper::load(QPointer<ClinicLogoWrapper> self, QString uri, QSize bounds) {
  try {
    auto loading = CloudImageMemoryCache::instance().loadWithUploadHeaders(uri, bounds);
    const std::optional<QImage> image = co_await loading;
    if (!self) co_return;
    if (!image) {
      self->setLook(Look::error);
      co_return;
    }
    self->logo_ = *image;
    self->setLook(Look::logo);
  } catch (const std::exception& e) {
    Logger::error(QStringLiteral("Image couldn't be load ") + QString::fromUtf8(e.what()),
                  ErrorOptions{LogType::local});
    if (self) self->setLook(Look::error);
  }
}

void ClinicLogoWrapper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const double side = displayed();
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  if (look_ == Look::logo) {
    const QSizeF fitted = QSizeF(logo_.size()).scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), logo_);
    return;
  }
  if (look_ == Look::loading || look_ == Look::error) {
    QColor navy = primaryColor;
    navy.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawEllipse(box);
  }
  if (look_ == Look::loading) return;
  // The emblem at the given width (unadapted), centred; inside the circle it keeps a margin.
  const double emblem = look_ == Look::error ? std::min(ratio_, side) * 0.7 : std::min(ratio_, side);
  emblem_->render(&p, QRectF(box.center() - QPointF(emblem / 2, emblem / 2), QSizeF(emblem, emblem)));
}

}  // namespace vx::views
