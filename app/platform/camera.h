#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "platform/platform_export.h"

namespace vx::platform {

// One camera attached to the computer: the name shown to the user and the system's own id.
struct CameraDescription {
  QString name;
  QString id;
  bool operator==(const CameraDescription&) const = default;
};

enum class ResolutionPreset { low, medium, high, max };

struct MediaSettings {
  ResolutionPreset resolutionPreset = ResolutionPreset::medium;
  bool enableAudio = false;
};

// The camera service itself failed (listing the cameras).
class VX_PLATFORM_EXPORT CameraPlatformError : public std::runtime_error {
public:
  CameraPlatformError(QString code, QString message)
      : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
        code(std::move(code)),
        message(std::move(message)) {}
  QString code;
  QString message;
};

// One camera failed (creating, opening, taking a picture, closing).
class VX_PLATFORM_EXPORT CameraError : public std::runtime_error {
public:
  CameraError(QString code, QString description)
      : std::runtime_error((code + QStringLiteral(": ") + description).toStdString()),
        code(std::move(code)),
        description(std::move(description)) {}
  QString code;
  QString description;
};

// The machine's cameras. Each camera made with createCamera has an id (0, 1, ...) until it is
// disposed; its events carry that id. A machine without cameras lists none.
class VX_PLATFORM_EXPORT Camera : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~Camera() override = default;
  // Throws CameraPlatformError when the service cannot list them.
  virtual QCoro::Task<QList<CameraDescription>> availableCameras() = 0;
  // The id of a new, not yet opened camera. Throws CameraError.
  virtual QCoro::Task<int> createCamera(CameraDescription camera, MediaSettings settings) = 0;
  // Opens the camera; cameraInitialized tells its picture size before this completes, and
  // frameReady then brings its pictures. Throws CameraError.
  virtual QCoro::Task<> initializeCamera(int cameraId) = 0;
  // Saves one picture and gives its file. Throws CameraError.
  virtual QCoro::Task<QString> takePicture(int cameraId) = 0;
  // Closes the camera and forgets its id. Throws CameraError.
  virtual QCoro::Task<> dispose(int cameraId) = 0;

signals:
  void cameraInitialized(int cameraId, QSize previewSize);
  // A running camera failed.
  void cameraError(int cameraId, const QString& description);
  // The system is closing the camera (it was unplugged or taken by another program).
  void cameraClosing(int cameraId);
  // The camera's live picture, as the camera sees it (not mirrored).
  void frameReady(int cameraId, const QImage& frame);
};

}  // namespace vx::platform
