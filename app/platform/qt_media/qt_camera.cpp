#include <QCameraDevice>
#include <QMediaDevices>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

class QtCamera final : public Camera {
public:
  QStringList availableCameras() const override {
    QStringList names;
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) names << d.description();
    return names;
  }
};

}  // namespace

std::unique_ptr<Camera> createCamera() { return std::make_unique<QtCamera>(); }

}  // namespace vx::platform::qt_media
