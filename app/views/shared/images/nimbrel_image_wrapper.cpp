/*
 * Picks the source of a picture from its address and paints the current look. A sample is read
 * from the assets in the constructor and settles the look at once; other addresses get a skeleton
 * and are loaded through the shared memory cache when the widget is first shown. The load runs as
 * a detached coroutine that reports back through setLook(), which also removes the skeleton and
 * triggers the repaint.
 */
#include "views/shared/images/nimbrel_image_wrapper.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shared/loading/skeleton_loader.h"

namespace vx::views {

std::optional<QString> NimbrelImageWrapper::sampleAsset(const QString& address) {
  // The word may stand anywhere in the address: "sample_1.png" gives "assets/images/sample_1.png",
  // while "../sample.png" gives none.
  if (!address.contains(QLatin1String("sample"))) return std::nullopt;
  if (address.contains(QLatin1Char('/')) || address.contains(QLatin1Char('\\')) ||
      address.contains(QLatin1String("..")))
    return std::nullopt;
  return QStringLiteral("assets/images/") + address;
}

NimbrelImageWrapper::NimbrelImageWrapper(const QString& address, std::optional<double> width, bool onReportPage,
                                         QWidget* parent)
    : QWidget(parent), address_(address), width_(width), onReportPage_(onReportPage) {
  setObjectName(QStringLiteral("nimbrelImage"));
  setAccessibleName(tr("Image"));
  setFixedHeight(int(kHeight));
  if (width_) setFixedWidth(int(*width_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const bool sample = address_.contains(QLatin1String("sample"));
  if (sample) {
    // A sample never goes to the network; one that names a path shows the error look.
    if (const auto asset = sampleAsset(address_)) image_ = QImage(assetFilePath(*asset));
    look_ = image_.isNull() ? Look::error : Look::image;
    // Keeps showEvent() from starting a cloud load for a sample.
    started_ = true;
    return;
  }
  skeleton_ = new SkeletonLoader(SkeletonLoader::Options{SkeletonType::image, {}, width_, kHeight}, this);
  layout->addWidget(skeleton_);
}

QSize NimbrelImageWrapper::sizeHint() const { return QSize(width_ ? int(*width_) : 300, int(kHeight)); }

void NimbrelImageWrapper::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Hiding and showing again does not load a second time, whatever came of the first load.
  if (started_) return;
  started_ = true;
  // The bounds are computed at the first show, with the pixel ratio the widget has then.
  spawn(load(QPointer<NimbrelImageWrapper>(this), address_, sizedDecodeBounds(width_, kHeight, devicePixelRatioF())));
}

void NimbrelImageWrapper::setLook(Look look) {
  look_ = look;
  if (skeleton_ && look != Look::loading) {
    // Cleared right after the deferred deletion is requested, so that a later call does not touch
    // the skeleton again.
    skeleton_->deleteLater();
    skeleton_ = nullptr;
  }
  update();
}

// Static, with a guarded pointer and its arguments by value, because the widget may be destroyed
// while the load is suspended. After the wait, self must be checked before each use.
QCoro::Task<> NimbrelImageWrapper::load(QPointer<NimbrelImageWrapper> self, QString address, QSize bounds) {
  try {
    auto loading = CloudImageMemoryCache::instance().loadWithUploadHeaders(address, bounds);
    const std::optional<QImage> image = co_await loading;
    if (!self) co_return;
    // No image means that the request headers could not be made, which the cache has already
    // logged; failed_ stays false here and is set only for an exception.
    if (!image) {
      self->setLook(Look::error);
      co_return;
    }
    self->image_ = *image;
    self->setLook(Look::image);
  } catch (const std::exception& e) {
    if (!self || !self->isVisible()) co_return;
    Logger::error(QStringLiteral("Image couldn't be load ") + QString::fromUtf8(e.what()),
                  ErrorOptions{LogType::local});
    self->failed_ = true;
    self->setLook(Look::error);
  }
}

void NimbrelImageWrapper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (look_ == Look::error) {
    p.fillRect(rect(), lightGreyColor);
    // A width of 200 gives an icon of 100 in a box at (50, 100); without a width the icon is 40.
    const double s = errorIconSize(width_);
    const QRectF box((width() - s) / 2, (height() - s) / 2, s, s);
    // A picture frame crossed out.
    QPen pen(Qt::white, std::max(1.5, s / 14));
    p.setPen(pen);
    p.drawRoundedRect(box.adjusted(s * 0.1, s * 0.18, -s * 0.1, -s * 0.18), s * 0.06, s * 0.06);
    p.drawLine(QPointF(box.left() + s * 0.12, box.bottom() - s * 0.12),
               QPointF(box.right() - s * 0.12, box.top() + s * 0.12));
    return;
  }
  if (look_ != Look::image || image_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Fits in both directions, so small pictures are enlarged. A 600 x 300 picture in a 300 x 300
  // box becomes 300 x 150 and starts at y 75, or at 0 on a report page.
  const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
  const int y = onReportPage_ ? 0 : (height() - fitted.height()) / 2;
  p.drawImage(QRect(QPoint(0, y), fitted), image_);
}

}  // namespace vx::views
