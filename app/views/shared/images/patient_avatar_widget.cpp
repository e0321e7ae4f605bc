/*
 * Chooses a patient's picture in the constructor and paints it in a circle. A record without an id
 * shows the spinner, one without a photo in the cloud gets the placeholder or a built-in picture,
 * and the others start a coroutine that fetches the photo through the shared memory cache. That
 * coroutine ends in the photo or the warning look by way of setLook(), which keeps spinner,
 * picture and look in step.
 */
#include "views/shared/images/patient_avatar_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <exception>

#include "utils/constants/colors.h"
#include "utils/round_half_away.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shared/loading/load_indicator.h"

namespace vx::views {
namespace {
const QString kWarningPicture = QStringLiteral("assets/images/avatars/user_warning_avatar.png");
}

PatientAvatarWidget::PatientAvatarWidget(const Patient& patient, double size, QWidget* placeholder, QWidget* parent)
    : QWidget(parent), size_(size) {
  setObjectName(QStringLiteral("patientAvatar"));
  setAccessibleName(tr("Patient photo"));
  setFixedSize(sizeHint());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!patient.id) {
    // No load is started here, so the spinner stays for the life of this widget.
    setLook(Look::loading);
    return;
  }
  // Both are needed for a download: a photo id in the record and the mark that its file is in the
  // cloud.
  if (!patient.mugshotUuid || patient.mugshotFileExistsOnCloud != true) {
    if (placeholder) {
      // Only this branch takes the placeholder over as a child; in the others it stays with the
      // caller.
      placeholder->setParent(this);
      layout->addWidget(placeholder);
      look_ = Look::placeholder;
      return;
    }
    // The sample patient's picture is painted like a photo, filling the circle.
    sample_ = patient.id == QLatin1String(kSamplePatientId);
    asset_ = patient.avatar();
    picture_ = QImage(assetFilePath(asset_));
    look_ = Look::builtIn;
    return;
  }
  setLook(Look::loading);
  // Decoded for at least two pixels per logical pixel: size 40 at ratio 1 asks for 80 x 80.
  const int side = int(roundHalfAwayFromZero(size * std::max(devicePixelRatioF(), 2.0)));
  spawn(load(QPointer<PatientAvatarWidget>(this), patient, QSize(side, side)));
}

QSize PatientAvatarWidget::sizeHint() const {
  const int s = int(roundHalfAwayFromZero(size_));
  return QSize(s, s);
}

void PatientAvatarWidget::setLook(Look look) {
  look_ = look;
  if (look == Look::loading && !spinner_) {
    spinner_ = new LoadIndicator(2.0, this);
    const int s = int(size_ * 0.5);
    spinner_->setFixedSize(s, s);
    // Relies on the constructor having installed the layout before the first setLook() call.
    static_cast<QVBoxLayout*>(layout())->addWidget(spinner_, 0, Qt::AlignCenter);
  } else if (look != Look::loading && spinner_) {
    spinner_->deleteLater();
    spinner_ = nullptr;
  }
  if (look == Look::warning) {
    asset_ = kWarningPicture;
    picture_ = QImage(assetFilePath(asset_));
  }
  update();
}

// Takes the patient by value, since the caller's record may be gone while the load is suspended.
// The widget may go too, hence the checks of self.
QCoro::Task<> PatientAvatarWidget::load(QPointer<PatientAvatarWidget> self, Patient patient, QSize bounds) {
  data::HttpHeaders headers;
  try {
    headers = patient.buildJsonApiHeaders();
  } catch (const std::exception& e) {
    Logger::error(QString::fromUtf8(e.what()));
    // Without headers no request is made, and the warning picture appears at once.
    if (self) self->setLook(Look::warning);
    co_return;
  }
  try {
    auto loading = CloudImageMemoryCache::instance().load(patient.avatar(), headers, bounds);
    const QImage image = co_await loading;
    if (!self) co_return;
    self->picture_ = image;
    self->setLook(Look::photo);
  } catch (const std::exception& e) {
    Logger::error(QStringLiteral("Image couldn't be load ") + QString::fromUtf8(e.what()),
                  ErrorOptions{LogType::local});
    if (self) self->setLook(Look::warning);
  }
}

void PatientAvatarWidget::paintEvent(QPaintEvent*) {
  // The placeholder is a child widget and paints itself.
  if (look_ == Look::placeholder) return;
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, width(), height());
  QPainterPath circle;
  circle.addEllipse(box);
  const bool fillsCircle = look_ == Look::photo || (look_ == Look::builtIn && sample_);
  if (fillsCircle && !picture_.isNull()) {
    // Cropped to cover the circle.
    p.setClipPath(circle);
    // The shorter side fills the box and the excess is clipped: 200 x 100 in a 50 x 50 box becomes
    // 100 x 50, drawn from x -25.
    const QSizeF cover = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(box.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), picture_);
    return;
  }
  p.fillPath(circle, lighterGreyColor);
  // An asset that could not be read leaves just the grey disc.
  if (look_ == Look::loading || picture_.isNull()) return;
  // An inset of 8 percent on each side: a box of 100 leaves 84, into which the whole picture is
  // fitted without cropping to cover.
  const QRectF inner = box.adjusted(box.width() * 0.08, box.height() * 0.08, -box.width() * 0.08, -box.height() * 0.08);
  const QSizeF fitted = QSizeF(picture_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
  p.drawImage(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), picture_);
}

}  // namespace vx::views
