/*
 * Takes a photo from a drop, the file dialog or the camera and sends all three through
 * importImage(), which optimizes it, offers it to the owner and shows it when accepted. setShown()
 * is the one place that changes the photo; it keeps the Base64 text, the decoded image and the
 * buttons in step. A non-null crop_ means crop mode: the CropArea then covers the canvas, and
 * clicks and drops on the canvas are ignored. The imports are coroutines that can outlive the
 * canvas, so they watch it through a QPointer.
 */
#include "views/shared/upload/image_upload_canvas.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/files/custom_file_picker.h"
#include "views/shared/images/image_import_optimizer.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/upload/canvas_glyphs.h"
#include "views/shared/upload/crop_area.h"
#include "views/shared/upload/file_upload_canvas.h"

namespace vx::views {
namespace {
constexpr int kIconSide = 20;
constexpr int kInset = 10;
}  // namespace

ImageUploadCanvas::ImageUploadCanvas(ImageUploadCanvasOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("imageUploadCanvas"));
  setAccessibleName(strings::dropPhotosHere);
  setAcceptDrops(true);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(theme::sizes::upload::imageCanvasMinHeight);
  auto make = [this](CanvasGlyph glyph, const QString& name, const QString& accessible) {
    auto* b = new CanvasIconButton(glyph, kIconSide, accessible, this);
    b->setObjectName(QStringLiteral("imageUploadCanvas.") + name);
    return b;
  };
  camera_ = make(CanvasGlyph::camera, QStringLiteral("camera"), tr("Take a photo"));
  cropButton_ = make(CanvasGlyph::crop, QStringLiteral("crop"), tr("Crop photo"));
  delete_ = make(CanvasGlyph::trash, QStringLiteral("delete"), tr("Delete photo"));
  window_ = make(CanvasGlyph::window, QStringLiteral("browse"), tr("Choose a photo file"));
  cancelCrop_ = make(CanvasGlyph::cancel, QStringLiteral("cancelCrop"), tr("Cancel cropping"));
  applyCrop_ = make(CanvasGlyph::apply, QStringLiteral("applyCrop"), tr("Apply crop"));
  connect(camera_, &QAbstractButton::clicked, this, [this] { spawn(cameraAndImport(this)); });
  connect(window_, &QAbstractButton::clicked, this, [this] { spawn(pickAndImport(this)); });
  connect(cropButton_, &QAbstractButton::clicked, this, [this] { setCropMode(true); });
  connect(delete_, &QAbstractButton::clicked, this, [this] {
    setShown(std::nullopt);
    if (options_.onImageRemoved) options_.onImageRemoved();
  });
  connect(cancelCrop_, &QAbstractButton::clicked, this, [this] { setCropMode(false); });
  connect(applyCrop_, &QAbstractButton::clicked, this, &ImageUploadCanvas::applyCrop);
  // Has to come last: setShown() runs layoutButtons(), which uses all six button pointers.
  setShown(options_.image);
}

// Passing the photo already shown skips a second decoding, and passing none leaves the shown one
// in place. Only the delete button empties the canvas.
void ImageUploadCanvas::setImage(OptText image) {
  options_.image = image;
  if (image && image != shown_) setShown(std::move(image));
}

// Text that does not decode to an image leaves decoded_ null while shown_ is set. The canvas then
// paints just its frame, without the help text, and still offers the delete button.
void ImageUploadCanvas::setShown(OptText image) {
  shown_ = std::move(image);
  decoded_ = shown_ ? QImage::fromData(QByteArray::fromBase64(shown_->toLatin1())) : QImage();
  layoutButtons();
  update();
}

// Depends on crop_, shown_ and the width, so it must run after a change to any of them. Cancel and
// apply take the places of camera and crop, as the two sets are never visible together.
void ImageUploadCanvas::layoutButtons() {
  const bool cropping = crop_ != nullptr;
  const bool photo = shown_.has_value();
  const bool canCrop = photo && bool(options_.onImageCropped);
  camera_->setVisible(!cropping);
  window_->setVisible(!cropping);
  cropButton_->setVisible(!cropping && canCrop);
  delete_->setVisible(!cropping && photo);
  cancelCrop_->setVisible(cropping);
  applyCrop_->setVisible(cropping);
  camera_->move(kInset, kInset);
  cropButton_->move(60, kInset);
  // Delete moves up when there is no crop button: x is 110 beside one and 60 without.
  delete_->move(canCrop ? 110 : 60, kInset);
  window_->move(width() - kInset - window_->width(), kInset);
  cancelCrop_->move(kInset, kInset);
  applyCrop_->move(60, kInset);
  // The CropArea is created after the buttons and would lie over them; raising them keeps cancel
  // and apply clickable.
  for (QWidget* b :
       {static_cast<QWidget*>(camera_), static_cast<QWidget*>(cropButton_), static_cast<QWidget*>(delete_),
        static_cast<QWidget*>(window_), static_cast<QWidget*>(cancelCrop_), static_cast<QWidget*>(applyCrop_)})
    b->raise();
}

void ImageUploadCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // One pixel is left free on each side so that the canvas's frame stays visible around the crop
  // view.
  if (crop_) crop_->setGeometry(rect().adjusted(1, 1, -1, -1));
  layoutButtons();
}

// Asking for the current mode does nothing, so the owner hears of real changes only. The callback
// comes last, when cropMode() and the buttons already show the new state.
void ImageUploadCanvas::setCropMode(bool on) {
  if (on == cropMode()) return;
  if (on) {
    crop_ = new CropArea(decoded_, this);
    crop_->setGeometry(rect().adjusted(1, 1, -1, -1));
    crop_->show();
  } else {
    crop_->deleteLater();
    crop_ = nullptr;
  }
  layoutButtons();
  update();
  if (options_.onCropModeChanged) options_.onCropModeChanged(on);
}

void ImageUploadCanvas::applyCrop() {
  if (!crop_) return;
  try {
    // The bytes must be taken before setCropMode(false), which lets go of crop_.
    const QString base64 = QString::fromLatin1(crop_->crop().toBase64());
    setCropMode(false);
    setShown(base64);
    if (options_.onImageCropped) options_.onImageCropped(base64);
  } catch (const std::exception& e) {
    // A failed crop leaves the old photo in place. An exception from onImageCropped also ends
    // here, but by then the cropped photo is shown and crop mode is off, so the call below does
    // nothing.
    Logger::error(QString::fromUtf8(e.what()));
    setCropMode(false);
  }
}

// Each reason for having no value is thrown, so they all meet in the one handler that logs a
// warning and answers true. A stored value shrinks only when it is exactly "true"; "True" or "1"
// gives false.
bool ImageUploadCanvas::shrinkSetting() const {
  try {
    if (!options_.tenantPreferences) throw std::runtime_error("no tenant settings");
    const auto prefs = options_.tenantPreferences();
    if (!prefs) throw std::runtime_error("the tenant settings are not loaded");
    const auto& value = NimbrelTenantPreferences::storedValue(strings::scaleDownImportedImages, *prefs);
    if (!value) throw std::runtime_error("the setting is missing");
    return *value == QLatin1String("true");
  } catch (const std::exception& e) {
    Logger::warn(QStringLiteral("Could not read \"%1\" preference, using default. %2")
                     .arg(strings::scaleDownImportedImages, QString::fromUtf8(e.what())));
    return true;
  }
}

// The arguments are taken by value because they must live on in the coroutine while it is
// suspended. The canvas and the overlay may each be destroyed during the wait, so each has its own
// QPointer, and after the wait members are reached only through self.
QCoro::Task<> ImageUploadCanvas::importImage(QByteArray bytes, QString name, QString extension) {
  QPointer<ImageUploadCanvas> self(this);
  const bool shrink = shrinkSetting();
  QPointer<LoadingOverlay> loading(options_.loading);
  if (loading) loading->show(strings::processingImage);
  OptimizedImage result;
  try {
    auto optimizing = ImageImportOptimizer::optimize(bytes, name, extension, shrink);
    result = co_await optimizing;
  } catch (...) {
    // Without this a failed import would leave the blocking overlay up. The exception then goes on
    // to whoever awaits the import.
    if (loading) loading->hide();
    throw;
  }
  if (loading) loading->hide();
  if (!self) co_return;
  const QString base64 = QString::fromLatin1(result.bytes.toBase64());
  // A missing callback or a false answer leaves the canvas as it was.
  if (self->options_.onImageUploaded &&
      self->options_.onImageUploaded(base64, result.name.value_or(QString()), result.extension.value_or(QString())))
    self->setShown(base64);
}

// Static, with the canvas as a QPointer, so that nothing touches a canvas destroyed while the
// dialog was open. The picker lives in the coroutine, which keeps its fileName and fileExtension
// readable after the wait.
QCoro::Task<> ImageUploadCanvas::pickAndImport(QPointer<ImageUploadCanvas> self) {
  CustomFilePicker picker;
  auto picking = picker.pickFile(PickFileType::image);
  const OptText content = co_await picking;
  if (!content || !self) co_return;
  auto importing = self->importImage(QByteArray::fromBase64(content->toLatin1()),
                                     lastPathComponent(picker.fileName.value_or(QString())),
                                     picker.fileExtension.value_or(QString()));
  co_await importing;
}

QCoro::Task<> ImageUploadCanvas::cameraAndImport(QPointer<ImageUploadCanvas> self) {
  if (!self || !self->options_.takePicture) co_return;
  auto taking = self->options_.takePicture();
  const OptText path = co_await taking;
  if (!path || !self) co_return;
  QFile file(*path);
  // An unreadable picture raises an error here, whereas takeDroppedFiles() passes over an
  // unreadable file in silence.
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Cannot read the picture %1").arg(*path).toStdString());
  const QString name = lastPathComponent(*path);
  auto importing = self->importImage(file.readAll(), name, extensionOf(name));
  co_await importing;
}

// Imports the first local file and ignores the others; if it cannot be opened, no other is tried.
// The import runs on after this method returns.
void ImageUploadCanvas::takeDroppedFiles(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    spawn(importImage(file.readAll(), lastPathComponent(path), extensionOf(path)));
    return;
  }
}

void ImageUploadCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (crop_ || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  spawn(pickAndImport(this));
}

void ImageUploadCanvas::dragEnterEvent(QDragEnterEvent* event) {
  if (crop_ || !event->mimeData()->hasUrls()) return;
  setHover(true);
  event->acceptProposedAction();
}

void ImageUploadCanvas::dragLeaveEvent(QDragLeaveEvent*) { setHover(false); }

void ImageUploadCanvas::dropEvent(QDropEvent* event) {
  setHover(false);
  if (crop_) return;
  takeDroppedFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

void ImageUploadCanvas::setHover(bool on) {
  if (hover_ == on) return;
  hover_ = on;
  update();
}

void ImageUploadCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QColor frame = FileUploadCanvas::kFrameColor;
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (!crop_ && !decoded_.isNull()) {
    const QSizeF fitted = QSizeF(decoded_.size()).scaled(box.size(), Qt::KeepAspectRatio);
    // The photo is faded under the hover tint. The opacity is set back afterwards, or the tint and
    // the frame would be faded too.
    p.setOpacity(hover_ ? 0.5 : 1.0);
    p.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), decoded_);
    p.setOpacity(1.0);
  }
  if (hover_) {
    QColor tint = frame;
    tint.setAlphaF(0.5);
    p.fillRect(box, tint);
  }
  p.setPen(QPen(frame, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 2, 2);
  // From here on only an empty canvas is painted. In crop mode the CropArea draws the photo
  // itself.
  if (crop_ || shown_) return;
  // The empty look: an image icon, 20 of space and the two lines of help.
  QFont font = p.font();
  const TextStyle h3 = AppTextStyle::h3({.fontWeight = 600});
  font.setPixelSize(int(h3.resolvedFontSize()));
  font.setWeight(QFont::Weight(h3.resolvedFontWeight()));
  // Set before measuring, because boundingRect() uses the painter's current font.
  p.setFont(font);
  const QRectF textBox = p.boundingRect(rect(), Qt::AlignHCenter | Qt::AlignTop, strings::dropPhotosHere);
  // Icon, gap and text are centred as one block: with a height of 300 and text 40 high, total is
  // 110 and top is 95, so the icon ends at 145 and the text starts at 165. The 70 used for the
  // text is the same 50 + 20 and must change with them.
  const double total = 50 + 20 + textBox.height();
  const double top = (height() - total) / 2;
  paintCanvasGlyph(p, CanvasGlyph::image, QRectF((width() - 50) / 2.0, top, 50, 50), frame);
  p.setPen(h3.color.value_or(AppTextStyle::defaultColor));
  p.drawText(QRectF(0, top + 70, width(), textBox.height()), Qt::AlignHCenter | Qt::AlignTop, strings::dropPhotosHere);
}

}  // namespace vx::views
