/*
 * Builds a controlled setting for widget tests and drives it: construction puts in fake services,
 * a manual clock and fonts, and destruction puts the former services back. The settling methods
 * build on one another. settle() delivers events and runs the registered waits; the overload with
 * a condition repeats that while stepping virtual time from timer to timer, then hands over to
 * settleNow(), which spends wall time instead. The free functions measure captured pixels and walk
 * widget trees for names.
 */
#include "support/screen_harness.h"

#include <QScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QScrollBar>
#include <QThreadPool>
#include <cstdlib>

#include "platform/platform_services.h"
#include "support/event_loop.h"

namespace vx::test {
namespace {

using std::chrono::milliseconds;

void loadFontsOnce() {
  static const bool loaded = [] {
    const QDir dir(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
    for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    return true;
  }();
  (void)loaded;
}

void collectNames(const QObject* o, QStringList& names) {
  for (const QObject* child : o->children()) {
    if (child->isWidgetType() && !child->objectName().isEmpty()) names << child->objectName();
    collectNames(child, names);
  }
}

// Whether the widget is a keyboard user's stop that needs a name of its own.
bool needsName(QWidget* w, QWidget* root) {
  if (!(w->focusPolicy() & Qt::TabFocus)) return false;
  // Visibility is judged relative to root, so a child counts even while root itself is hidden,
  // whereas root on its own must really be visible.
  if (w != root && !w->isVisibleTo(root)) return false;
  if (w == root && !w->isVisible()) return false;
  return !qobject_cast<QScrollBar*>(w) && !qobject_cast<QScrollArea*>(w);
}

// Compares red, green and blue separately and ignores alpha; the limit is inclusive. Against white
// with a tolerance of 24, a channel of 231 is still near and 230 is not.
bool near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

QString objectNamesBelow(const QObject* root) {
  if (!root) return QStringLiteral("(no root)");
  QStringList names;
  collectNames(root, names);
  names.sort();
  return QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

QRect inkBounds(const QImage& image, QRect area, QColor background, int tolerance) {
  QRect ink;
  // Clipping keeps pixelColor() inside the image. An area wholly outside becomes empty, the loops
  // do not run and a null rectangle comes back. Ink at (3, 4) and (7, 6) alone gives x 3, y 4,
  // width 5, height 3.
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (!near(image.pixelColor(x, y), background, tolerance)) ink |= QRect(x, y, 1, 1);
  return ink;
}

int pixelsNear(const QImage& image, QRect area, QColor color, int tolerance) {
  int n = 0;
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (near(image.pixelColor(x, y), color, tolerance)) ++n;
  return n;
}

QRect rectIn(const QWidget* widget, const QWidget* window) {
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QStringList unnamedFocusables(QWidget* root) {
  QStringList unnamed;
  if (!root) return unnamed;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets)
    if (needsName(w, root) && w->accessibleName().isEmpty())
      unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
  return unnamed;
}

ScreenHarness::ScreenHarness() : ScreenHarness(Options{}) {}

ScreenHarness::ScreenHarness(Options options)
    : services(platform::fakes::makeFakePlatformServices()),
      options_(options),
      ownClock_(std::make_unique<ManualClock>()),
      clock_(ownClock_.get()),
      previousServices_(platform::services()),
      motion_(options.animations) {
  clockScope_.emplace(*clock_);
  platform::setServices(services.get());
  init();
}

ScreenHarness::ScreenHarness(ManualClock& clock, Options options)
    : options_(options), clock_(&clock), motion_(options.animations) {
  init();
}

ScreenHarness::~ScreenHarness() {
  // services is null when the fixture brought its own, and then nothing was replaced. The restore
  // runs before the members are destroyed, so the global pointer does not outlive the fakes.
  if (services) platform::setServices(previousServices_);
}

void ScreenHarness::init() {
  loadFontsOnce();
  // The pointer stays away from every window unless a test moves it: a toast under it would pause.
  QCursor::setPos(QPoint(-10000, -10000));
}

platform::fakes::FakeWindowManager& ScreenHarness::windowManager() {
  // Goes through the installed services, so it also serves a fixture that brought its own; the
  // cast is unchecked, so those must be the fake kind.
  return static_cast<platform::fakes::FakeWindowManager&>(*platform::services()->windowManager());
}

platform::fakes::FakeKeyValueStore& ScreenHarness::keyValueStore() {
  return static_cast<platform::fakes::FakeKeyValueStore&>(*platform::services()->keyValueStore());
}

void ScreenHarness::processEvents() { flushPostedEvents(); }

void ScreenHarness::awaitAlso(std::function<void()> wait) { awaited_.push_back(std::move(wait)); }

void ScreenHarness::settle() {
  processEvents();
  for (const auto& wait : awaited_) wait();
  processEvents();
}

bool ScreenHarness::settle(const std::function<bool()>& done, milliseconds limit) {
  // The limit becomes an absolute end on the virtual clock. Started at 2 s with a limit of 10 s,
  // the end is 12 s: a timer due at 5 s moves time by 3 s, while one due at 13 s ends the loop
  // without moving it.
  const milliseconds end = clock_->elapsed() + limit;
  for (;;) {
    settle();
    if (done()) return true;
    const std::optional<milliseconds> due = clock_->nextDue();
    if (!due || *due > end) break;
    // An overdue timer would give a negative step; it is raised to zero so that time never runs
    // backwards.
    clock_->advance(std::max(*due - clock_->elapsed(), milliseconds(0)));
  }
  return settleNow(done);
}

bool ScreenHarness::settleNow(const std::function<bool()>& done, milliseconds wall) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    settle();
    if (done()) return true;
    if (timer.elapsed() > wall.count()) return false;
    waitForEvents();
  }
}

void ScreenHarness::settleWorkers() {
  for (int round = 0; round < 3; ++round) {
    QThreadPool::globalInstance()->waitForDone(10000);
    settle();
  }
}

void ScreenHarness::advance(milliseconds by) {
  clock_->advance(by);
  processEvents();
}

void ScreenHarness::showAt(QWidget* window, QSize size) {
  window->resize(size);
  window->show();
  processEvents();
}

QImage ScreenHarness::screenshot(QWidget* widget, const QString& area, const QString& name) {
  processEvents();
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so parts the widget does not paint would otherwise hold
  // garbage.
  image.fill(Qt::white);
  widget->render(&image);
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/") + area);
  QDir().mkpath(dir.path());
  const QString file =
      dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(widget->width()).arg(widget->height()));
  EXPECT_TRUE(image.save(file)) << file.toStdString();
  return image;
}

void ScreenHarness::expectEveryFocusableNamed(QWidget* root, const std::source_location where) const {
  if (!root) {
    // unnamedFocusables() returns an empty list for a null root, so without this check a missing
    // screen would pass.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no screen to look at";
    return;
  }
  const QStringList unnamed = unnamedFocusables(root);
  if (!unnamed.isEmpty())
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "focusable widgets without an accessible name below " << root->metaObject()->className() << ":"
        << root->objectName().toStdString() << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
}

}  // namespace vx::test
