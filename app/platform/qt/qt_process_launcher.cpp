/*
 * Starts a program detached through QProcess and turns a failed start into its error text.
 */
#include <QFileInfo>
#include <QProcess>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtProcessLauncher final : public ProcessLauncher {
public:
  std::optional<QString> startDetached(const QString& program, const QStringList& arguments) override {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // "/opt/app/run" starts in "/opt/app"; a bare name such as "run" has no folder and starts in
    // this process's current one.
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    if (process.startDetached()) return std::nullopt;
    return process.errorString();
  }
};

}  // namespace

std::unique_ptr<ProcessLauncher> createProcessLauncher() { return std::make_unique<QtProcessLauncher>(); }

}  // namespace vx::platform::qt
