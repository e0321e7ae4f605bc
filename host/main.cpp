// veltrix_cs: creates the main window, starts the application library in it and runs the event
// loop until the window closes.

#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

#include "host_application.h"
#include "host_decisions.h"
#include "host_platform.h"
#include "host_window.h"
#include "vx_version.h"

int main(int argc, char* argv[]) {
  auto platform = vx::host::createHostPlatform();
  platform->attachConsole();
  platform->initialiseCom();

  // Taken before QApplication removes the toolkit's own options from argv.
  vx::host::EngineProject project{QString(), vx::host::argumentsAsUtf8(argc, argv)};

  vx::host::HostApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral(VX_COMPANY));
  QApplication::setApplicationName(QStringLiteral(VX_PRODUCT));
  QApplication::setApplicationVersion(QStringLiteral(VX_VERSION_FULL));
  QApplication::setQuitOnLastWindowClosed(false);
  project.dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));

  int code = 1;
  {
    vx::host::HostWindow window(project, *platform);
    // For start-up measurements: leave as soon as the first frame is on screen, saying when it
    // was (wall-clock microseconds, so that a benchmark can subtract its own start time).
    if (qEnvironmentVariableIntValue("VX_QUIT_AFTER_FIRST_FRAME") == 1)
      QObject::connect(&window, &vx::host::HostWindow::firstFrameShown, &app, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "veltrix_cs: first frame on screen at %lld us\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        QCoreApplication::exit(0);
      });
    if (window.openWindow(QStringLiteral(VX_WINDOW_TITLE), QPoint(10, 10), QSize(1280, 720))) {
      window.setQuitWhenClosed(true);
      code = app.exec();
    } else {
      std::fprintf(stderr, "veltrix_cs: %s\n", qPrintable(window.loadError()));
    }
  }
  platform->uninitialiseCom();
  return code;
}
