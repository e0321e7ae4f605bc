// The Qt window service tells when the window enters and leaves full screen, whoever asked.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "platform/qt/qt_services.h"

using namespace vx::platform;

TEST(WindowManager, FullScreenEntryAndExitAreSignalledOnceEach) {
  QWidget window;
  window.show();
  auto manager = qt::createWindowManager(&window);
  QSignalSpy entered(manager.get(), &WindowManager::enteredFullScreen);
  QSignalSpy left(manager.get(), &WindowManager::leftFullScreen);

  manager->setFullScreen(true);
  EXPECT_TRUE(manager->isFullScreen());
  window.setWindowState(window.windowState() | Qt::WindowMaximized);  // another change: no signal
  window.showNormal();  // left outside the service, as the keyboard does

  EXPECT_EQ(entered.count(), 1);
  EXPECT_EQ(left.count(), 1);
  EXPECT_FALSE(manager->isFullScreen());
}
