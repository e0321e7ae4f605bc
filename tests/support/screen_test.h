#pragma once

// The one fixture of widget and screenshot tests: the offscreen platform, fake platform services,
// virtual time on a manual clock, the bundled Inter faces and UTC. find<T>(root, name) fails the
// test with the names that are there when the name is missing; an error that reaches the error
// handler of spawned work fails the test (the uncaught-error environment).

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/fakes/fake_platform_services.h"
#include "support/zone_scope.h"
#include "utils/manual_clock.h"
#include "views/shared/theme/motion.h"

namespace vx::test {

// The objectNames below `root`, sorted, one per line.
QString objectNamesBelow(const QObject* root);

class ScreenTest : public ::testing::Test {
protected:
  ScreenTest();
  ~ScreenTest() override;

  // The widget of that objectName below `root` (root itself included); fails the test, listing
  // the names present, when there is none.
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name) {
    if (root && root->objectName() == name)
      if (auto* self = qobject_cast<T*>(root)) return self;
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found) ADD_FAILURE() << "no " << name.toStdString() << " below " << objectNamesBelow(root).toStdString();
    return found;
  }
  // Moves virtual time and lets the event loop deliver what became due.
  void advance(std::chrono::milliseconds by);
  void processEvents();
  // Shows `window` at `size` and lets it lay itself out and paint.
  void showAt(QWidget* window, QSize size);
  // Renders `widget` and writes it into the build's screens/<area>/<name>_<w>x<h>.png; returns the
  // image.
  QImage screenshot(QWidget* widget, const QString& area, const QString& name);

  platform::fakes::FakeWindowManager& windowManager();
  platform::fakes::FakeKeyValueStore& keyValueStore();

  std::unique_ptr<platform::PlatformServices> services;
  ManualClock clock;

private:
  ManualClock::Scope clockScope_{clock};
  ZoneScope zone_{"UTC"};
  // Screens are looked at in their end state: no page fades in, no toast slides in.
  views::motion::Scope motion_{false};
  platform::PlatformServices* previousServices_;
};

}  // namespace vx::test
