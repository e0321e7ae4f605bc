// Test main: a QApplication on the offscreen platform, so widget, timer and network code runs
// on a real event loop. Started as a child of a test ("--vx-child=<name>"), it runs that child's
// entry point instead of the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>

#include "support/child_process.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (const auto code = vx::test::runChildEntry(argc, argv)) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Work a test left on the pool (a picture decode) ends, and the continuations it posts to the
  // application run, while the application still exists: a continuation bound to it that is
  // only released at exit would find it gone.
  QThreadPool::globalInstance()->waitForDone(10000);
  for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
  return result;
}
