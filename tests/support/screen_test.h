#pragma once

// The gtest fixture base of widget and screenshot tests that need nothing else: a screen harness
// of its own (fake platform services, virtual time on a manual clock, the bundled Inter faces,
// UTC, no animations), with its helpers at hand. An error that reaches the error handler of
// spawned work fails the test (the uncaught-error environment).

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <chrono>
#include <memory>
#include <source_location>

#include "support/screen_harness.h"

namespace vx::test {

class ScreenTest : public ::testing::Test {
protected:
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(root, name, where);
  }
  void advance(std::chrono::milliseconds by) { harness.advance(by); }
  void processEvents() { harness.processEvents(); }
  void showAt(QWidget* window, QSize size) { harness.showAt(window, size); }
  QImage screenshot(QWidget* widget, const QString& area, const QString& name) {
    return harness.screenshot(widget, area, name);
  }
  platform::fakes::FakeWindowManager& windowManager() { return harness.windowManager(); }
  platform::fakes::FakeKeyValueStore& keyValueStore() { return harness.keyValueStore(); }

  ScreenHarness harness;
  std::unique_ptr<platform::PlatformServices>& services = harness.services;
  ManualClock& clock = harness.clock();
};

}  // namespace vx::test
