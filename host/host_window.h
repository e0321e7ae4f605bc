#pragma once

#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "host_platform.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"

namespace vx::host {

// What the host starts the application on: the folder holding libapp.so and its assets, and
// the arguments handed to the application.
struct EngineProject {
  QString dataDir;
  std::vector<std::string> arguments;
};

// Registers every platform service, in the order the application expects them, on `window`.
std::unique_ptr<platform::PlatformServices> registerPlugins(QWidget* window);

// The main window. It stays hidden until the application has drawn its first frame.
class HostWindow : public QWidget {
  Q_OBJECT
public:
  HostWindow(EngineProject project, HostPlatform& platform);
  ~HostWindow() override;

  // Places the hidden window and starts the application in it. False (and nothing shown) when
  // the library, its entry point or its root view is missing.
  bool openWindow(const QString& title, QPoint origin, QSize size);
  void showWindow();
  // Releases the application and hides the window.
  void closeWindow();
  void setContent(QWidget* content);
  QRect clientArea() const { return contentsRect(); }
  void setQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
  QWidget* content() const { return content_; }
  const QString& loadError() const { return loadError_; }

signals:
  // The first frame drawn while the window is on screen.
  void firstFrameShown();

protected:
  bool onCreated();
  void onDestroyed();
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void applyTitleBarTheme();
  void requestFirstFrame();

  EngineProject project_;
  HostPlatform& platform_;
  QLibrary library_;
  std::unique_ptr<platform::PlatformServices> services_;
  platform::AppLaunch* launch_ = nullptr;
  QPointer<QWidget> content_;
  QString loadError_;
  bool quitWhenClosed_ = false;
  bool framePainted_ = false;
  bool shownFramePainted_ = false;
};

}  // namespace vx::host
