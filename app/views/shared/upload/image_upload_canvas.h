#pragma once

// The input area for a photo: dropped, chosen in the file dialog or taken with the camera page,
// shrunk when large (the tenant setting "scale_down_imported_images") while "Processing image..."
// blocks the window, then handed (Base64, name, extension) to the owner, who accepts it or not.
// Offers cropping when the owner takes cropped photos.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/preference.h"
#include "views/shared/files/file_upload_controller.h"

namespace vx::views {

class CanvasIconButton;
class CropArea;
class LoadingOverlay;

struct ImageUploadCanvasOptions {
  OptText image;
  FileAcceptor onImageUploaded;  // required
  std::function<void()> onImageRemoved;
  std::function<void(const QString& base64)> onImageCropped;  // none: no cropping
  std::function<void(bool)> onCropModeChanged;  // required
  // What the canvas uses of the application: the loaded tenant settings (throws when they cannot
  // be read), the blocking loading view, and the camera page, pushed and awaited (the picture's
  // path, or none when the user went back).
  std::function<std::shared_ptr<const TenantPreferences>()> tenantPreferences;
  LoadingOverlay* loading = nullptr;
  std::function<QCoro::Task<std::optional<QString>>()> takePicture;
};

class ImageUploadCanvas : public QWidget {
  Q_OBJECT
public:
  explicit ImageUploadCanvas(ImageUploadCanvasOptions options, QWidget* parent = nullptr);

  // The owner's photo given anew: a new non-empty photo replaces the shown one; none clears nothing.
  void setImage(OptText image);
  const OptText& shownImage() const { return shown_; }
  bool hovering() const { return hover_; }
  bool cropMode() const { return crop_ != nullptr; }

  // Shrinks (when set) and offers the photo to the owner; shows it when accepted.
  QCoro::Task<> importImage(QByteArray bytes, QString name, QString extension);
  void takeDroppedFiles(const QList<QUrl>& urls);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  static QCoro::Task<> pickAndImport(QPointer<ImageUploadCanvas> self);
  static QCoro::Task<> cameraAndImport(QPointer<ImageUploadCanvas> self);
  bool shrinkSetting() const;
  void setShown(OptText image);
  void setCropMode(bool on);
  void applyCrop();
  void layoutButtons();
  void setHover(bool on);

  ImageUploadCanvasOptions options_;
  OptText shown_;
  QImage decoded_;
  bool hover_ = false;
  CanvasIconButton* camera_;
  CanvasIconButton* cropButton_;
  CanvasIconButton* delete_;
  CanvasIconButton* window_;
  CanvasIconButton* cancelCrop_;
  CanvasIconButton* applyCrop_;
  CropArea* crop_ = nullptr;
};

}  // namespace vx::views
