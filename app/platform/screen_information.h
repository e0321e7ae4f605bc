#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include "platform/platform_export.h"

namespace vx::platform {

// The monitors: logical geometry and the scale of each.
class VX_PLATFORM_EXPORT ScreenInformation : public QObject {
  Q_OBJECT
public:
  struct Screen {
    QRect geometry;  // logical pixels
    QRect availableGeometry;
    double scaleFactor = 1.0;
    bool primary = false;
  };
  using QObject::QObject;
  ~ScreenInformation() override = default;
  virtual QList<Screen> screens() const = 0;
  Screen primary() const {
    const auto all = screens();
    for (const auto& s : all)
      if (s.primary) return s;
    return all.isEmpty() ? Screen{} : all.front();
  }
};

}  // namespace vx::platform
