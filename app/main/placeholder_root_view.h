#pragma once

#include <QWidget>

namespace vx::platform {
class PlatformServices;
}

namespace vx {

// The root view until the application's screens exist: the product name and version.
class PlaceholderRootView : public QWidget {
  Q_OBJECT
public:
  PlaceholderRootView(const QString& versionText, QWidget* parent = nullptr);
};

}  // namespace vx
