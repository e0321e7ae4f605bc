#pragma once

// The screen harness any widget or screenshot fixture holds as a member (also one on the cloud
// stand-in, which has its own base class): the bundled Inter faces, UTC, no animations, virtual
// time on a manual clock, and fake platform services unless the fixture brings its own.
// find<T>(root, name) fails the test with the names that are there when the name is missing;
// settle() waits for the event loop (and what the fixture says it waits for, such as the
// stand-in's answers) instead of sleeping; screenshot() writes into the build's screens/ folder;
// expectEveryFocusableNamed(root) fails the test with each widget a keyboard user can reach that
// has no accessible name.

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>

#include "platform/fakes/fake_platform_services.h"
#include "support/zone_scope.h"
#include "utils/manual_clock.h"
#include "views/shared/theme/motion.h"

namespace vx::test {

// The objectNames below `root`, sorted, one per line.
QString objectNamesBelow(const QObject* root);

// What a capture shows, for checks on a screenshot: the bounding box of the pixels inside `area`
// that differ from `background` by more than `tolerance` in a colour channel (empty when none
// does), and how many pixels inside `area` lie within `tolerance` of `color`.
QRect inkBounds(const QImage& image, QRect area, QColor background = Qt::white, int tolerance = 24);
int pixelsNear(const QImage& image, QRect area, QColor color, int tolerance = 24);
// `widget`'s rectangle in the coordinates of `window` (a capture of `window`).
QRect rectIn(const QWidget* widget, const QWidget* window);

// The widgets below `root` (root included) that take the focus by Tab, are shown, and have no
// accessible name, as "Class:objectName". Scroll areas and their bars are left out: they take
// the focus for scrolling and a screen reader announces their content.
QStringList unnamedFocusables(QWidget* root);

struct ScreenHarnessOptions {
  // Screens are looked at in their end state: no page fades in, no toast slides in.
  bool animations = false;
};

class ScreenHarness {
public:
  using Options = ScreenHarnessOptions;

  // With fake platform services and a manual clock of its own, installed while it lives.
  ScreenHarness();
  explicit ScreenHarness(Options options);
  // On the manual clock and platform services a fixture installs itself (the stand-in's).
  explicit ScreenHarness(ManualClock& clock, Options options = {});
  ~ScreenHarness();
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  ManualClock& clock() { return *clock_; }
  platform::fakes::FakeWindowManager& windowManager();
  platform::fakes::FakeKeyValueStore& keyValueStore();

  // The widget find<T>(name) looks below.
  void setRoot(QWidget* root) { root_ = root; }
  QWidget* root() const { return root_; }

  // The widget of that objectName below `root` (root itself included); fails the test, listing
  // the names present, when there is none.
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name,
          const std::source_location where = std::source_location::current()) const {
    if (root && root->objectName() == name)
      if (auto* self = qobject_cast<T*>(root)) return self;
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found)
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "no " << name.toStdString() << " below " << objectNamesBelow(root).toStdString();
    return found;
  }
  template <class T = QWidget>
  T* find(const QString& name, const std::source_location where = std::source_location::current()) const {
    return find<T>(root_.data(), name, where);
  }

  // Lets the event loop deliver what is posted (queued rebuilds, deferred deletes); time stays.
  void processEvents();
  // Something outside the event loop that settling waits for, such as the stand-in answering on
  // its own threads: `wait` runs the event loop until it has arrived (or its own time-out).
  void awaitAlso(std::function<void()> wait);
  // Delivers what is posted and waits for what the fixture awaits; virtual time stays.
  void settle();
  // Settles until `done` holds, moving virtual time to the next timer due each time nothing else
  // is left to deliver (at most `limit` of it), and after that gives the event loop up to 10 s of
  // wall time for work on other threads. Returns whether `done` holds.
  bool settle(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Settles until `done` holds without moving virtual time (work on other threads, the
  // stand-in's answers), at most `wall` of wall time.
  bool settleNow(const std::function<bool()>& done, std::chrono::milliseconds wall = std::chrono::seconds(10));
  // Waits until the workers of the global thread pool (picture decoding) have finished what they
  // were given, and settles so that their results land (a landed result may start more work).
  void settleWorkers();
  // Moves virtual time and lets the event loop deliver what became due.
  void advance(std::chrono::milliseconds by);

  // Shows `window` at `size` and lets it lay itself out and paint.
  void showAt(QWidget* window, QSize size);
  // Renders `widget` and writes it into the build's screens/<area>/<name>_<w>x<h>.png; returns the
  // image.
  QImage screenshot(QWidget* widget, const QString& area, const QString& name);
  // Fails the test with the focusable widgets below `root` that have no accessible name.
  void expectEveryFocusableNamed(QWidget* root,
                                 const std::source_location where = std::source_location::current()) const;

  // The fake platform services the harness made (null when the fixture brought its own).
  std::unique_ptr<platform::PlatformServices> services;

private:
  void init();

  Options options_;
  std::unique_ptr<ManualClock> ownClock_;
  ManualClock* clock_;
  std::optional<ManualClock::Scope> clockScope_;
  platform::PlatformServices* previousServices_ = nullptr;
  ZoneScope zone_{"UTC"};
  views::motion::Scope motion_;
  QPointer<QWidget> root_;
  std::vector<std::function<void()>> awaited_;
};

}  // namespace vx::test
