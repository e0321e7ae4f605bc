#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include "platform/platform_export.h"

namespace vx::platform {

// Files dragged from the desktop onto the main window.
class VX_PLATFORM_EXPORT FileDrop : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~FileDrop() override = default;
signals:
  void dragEntered(QPoint position);
  void dragExited();
  // Local paths of the dropped files, in the order the system gave them.
  void filesDropped(const QStringList& paths, QPoint position);
};

}  // namespace vx::platform
