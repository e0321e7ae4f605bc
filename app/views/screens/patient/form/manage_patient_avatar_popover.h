#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/files/file_upload_controller.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {

class AppButton;
class ClockAnimation;
class ImageUploadCanvas;

// Sets, replaces, crops or removes the open patient's photo, on a panel over the patient form
// behind a dimmed backdrop. Changes stay in the pop-over until "Save"; leaving with changes asks
// first. A save the service refuses is told as an error toast and leaves the pop-over open with
// its changes.
class ManagePatientAvatarPopover : public QWidget {
  Q_OBJECT
public:
  static constexpr int panelSide = 500;
  static constexpr int panelTop = 60;
  static constexpr int photoHeight = 350;
  static constexpr int toastSeconds = 5;

  ManagePatientAvatarPopover(ScreenContext context, QWidget* parent = nullptr);
  ~ManagePatientAvatarPopover() override;

  // Closes at once without changes; with changes asks "Unsaved Changes" first.
  void closePopover();
  // Sends the change (removal or new photo). True when nothing failed (also when there was no
  // complete photo to send); false after a refused request, with `hasChanges` kept.
  static QCoro::Task<bool> saveChanges(QPointer<ManagePatientAvatarPopover> self);
  // The "Save" button: saves the changes when there are any, then closes.
  static QCoro::Task<> saveAndClose(QPointer<ManagePatientAvatarPopover> self);

  bool hasChanges() const { return hasChanges_; }
  bool removePhoto() const { return removePhoto_; }
  bool isSaving() const { return isSaving_; }
  bool isCropping() const { return isCropping_; }
  const OptText& image() const { return image_; }
  const OptText& filename() const { return filename_; }
  const OptText& extension() const { return extension_; }
  QWidget* panel() const { return panel_; }
  ImageUploadCanvas* canvas() const { return canvas_; }

  // The upload area's callbacks.
  void takeNewPhoto(const QString& base64, const QString& name, const QString& extension);
  void takeRemoval();
  void takeCropped(const QString& base64);
  void takeCropMode(bool cropping);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void render();
  void placePanel();
  void setSaving(bool saving);
  void showButtons();
  void closeNow();

  ScreenContext context_;
  std::optional<QString> patientId_;
  OptText image_;
  OptText filename_;
  OptText extension_;
  bool hasChanges_ = false;
  bool removePhoto_ = false;
  bool isSaving_ = false;
  bool isCropping_ = false;
  bool closing_ = false;
  const void* shownRecord_ = nullptr;
  bool recordSeen_ = false;
  QWidget* panel_ = nullptr;
  QVBoxLayout* photoSlot_ = nullptr;
  QWidget* photoArea_ = nullptr;
  QString photoKey_;
  ImageUploadCanvas* canvas_ = nullptr;
  QWidget* savingCover_ = nullptr;
  QWidget* buttons_ = nullptr;
  ClockAnimation* slide_ = nullptr;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
