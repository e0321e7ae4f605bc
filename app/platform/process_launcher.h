#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/platform_export.h"

namespace vx::platform {

// Starts other programs as detached processes: the program and its arguments as a list, never
// one command line that a shell would split.
class VX_PLATFORM_EXPORT ProcessLauncher : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~ProcessLauncher() override = default;
  // Starts `program` with `arguments` and does not wait for it; none when it started, else the
  // system's reason.
  virtual std::optional<QString> startDetached(const QString& program, const QStringList& arguments) = 0;
};

// The installed launcher; without one, the launcher over QProcess.
VX_PLATFORM_EXPORT ProcessLauncher& processLauncher();
// Installs `launcher` (not owned; tests install a fake); nullptr goes back to the QProcess one.
VX_PLATFORM_EXPORT void setProcessLauncher(ProcessLauncher* launcher);

}  // namespace vx::platform
