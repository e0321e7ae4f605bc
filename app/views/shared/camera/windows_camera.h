#pragma once

// The full page on which the user takes one photo with a camera attached to the computer: it
// lists the cameras, opens one (medium resolution, no sound), shows its live picture mirrored like
// a looking glass, switches to the next camera and takes the picture. It closes with the picture
// file, or with nothing when the user goes back.
//
// A camera that fails to open, or fails while running, is opened again after a pause of one second
// (on the application's clock), so a broken camera is retried each second instead of in a tight
// loop.

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

#include "platform/camera.h"
#include "utils/clock.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace vx::views {

class CameraPreview;

class WindowsCamera : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds retryPause{1000};
  static constexpr std::chrono::milliseconds messageTime{4000};  // the message area's standard time
  static constexpr std::chrono::milliseconds shortMessageTime{1000};
  static constexpr int maxPreviewHeight = 500;

  // `camera` may be null: the page then finds no camera.
  explicit WindowsCamera(platform::Camera* camera, QWidget* parent = nullptr);
  ~WindowsCamera() override;

  // Shows the page over the whole window of `over` and completes when it closes: with the
  // picture's file, or none.
  static QCoro::Task<std::optional<QString>> push(QWidget* over, platform::Camera* camera);

  const QList<platform::CameraDescription>& cameras() const { return cameras_; }
  int cameraIndex() const { return cameraIndex_; }
  int cameraId() const { return cameraId_; }
  bool isInitialized() const { return isInitialized_; }
  std::optional<QSize> previewSize() const { return previewSize_; }
  // The message shown in the page's message area, empty when none.
  QString message() const;

  // Closes the page with `picture` (none: the user went back). Only the first call counts.
  void closeCamera(std::optional<QString> picture);

signals:
  void closed(std::optional<QString> picture);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static QCoro::Task<> fetchCameras(QPointer<WindowsCamera> self);
  static QCoro::Task<> initializeCamera(QPointer<WindowsCamera> self);
  static QCoro::Task<> disposeCurrentCamera(QPointer<WindowsCamera> self);
  static QCoro::Task<> switchCamera(QPointer<WindowsCamera> self);
  static QCoro::Task<> takePicture(QPointer<WindowsCamera> self);
  static QCoro::Task<> disposeQuietly(QPointer<platform::Camera> camera, int cameraId);

  void render();
  void subscribe(int cameraId);
  void unsubscribe();
  void onCameraError(const QString& description);
  void onCameraClosing();
  void pauseBeforeReopening();
  void showInSnackBar(const QString& text, std::chrono::milliseconds time);
  void layoutPreview();

  QPointer<platform::Camera> camera_;
  QList<platform::CameraDescription> cameras_;
  int cameraIndex_ = 0;
  int cameraId_ = -1;
  bool isInitialized_ = false;
  std::optional<QSize> previewSize_;
  bool opening_ = false;
  bool pausing_ = false;
  bool switching_ = false;
  bool closed_ = false;
  Clock::TimerId pauseTimer_ = 0;
  Clock::TimerId messageTimer_ = 0;
  QMetaObject::Connection errorSubscription_, closingSubscription_, frames_;

  QScrollArea* scroll_;
  QPushButton* back_;
  QWidget* previewBox_;
  CameraPreview* preview_;
  QPushButton* recheck_;
  QWidget* actions_;
  QPushButton* take_;
  QPushButton* switch_;
  QLabel* snackBar_;
};

// The live picture, mirrored left to right, drawn over its whole area.
class CameraPreview : public QWidget {
  Q_OBJECT
public:
  explicit CameraPreview(QWidget* parent = nullptr);
  void setFrame(const QImage& frame);
  const QImage& frame() const { return frame_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage frame_;
};

}  // namespace vx::views
