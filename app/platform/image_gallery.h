#pragma once

#include <QObject>
#include <QStringList>

#include "platform/platform_export.h"

namespace vx::platform {

// Picks images from the user's pictures. An empty answer means the user cancelled.
class VX_PLATFORM_EXPORT ImageGallery : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~ImageGallery() override = default;
  virtual QStringList pickImages(bool multiple) = 0;
};

}  // namespace vx::platform
