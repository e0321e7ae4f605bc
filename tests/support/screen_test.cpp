/*
 * Swaps fake platform services in for the length of a test and puts the earlier ones back
 * afterwards. Showing a window, moving the clock and taking a screenshot go through
 * processEvents(), so a test sees widgets after their queued work has run. Captures are written to
 * disk and also returned for pixel checks.
 */
#include "support/screen_test.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>

#include "platform/platform_services.h"

namespace vx::test {
namespace {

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
  // Recurses into unnamed and non-widget children too, since named widgets may sit below them.
  for (const QObject* child : o->children()) {
    if (child->isWidgetType() && !child->objectName().isEmpty()) names << child->objectName();
    collectNames(child, names);
  }
}

}  // namespace

QString objectNamesBelow(const QObject* root) {
  if (!root) return QStringLiteral("(no root)");
  QStringList names;
  collectNames(root, names);
  names.sort();
  return QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

ScreenTest::ScreenTest()
    : services(platform::fakes::makeFakePlatformServices()), previousServices_(platform::services()) {
  platform::setServices(services.get());
  loadFontsOnce();
  // The pointer stays away from every window unless a test moves it: a toast under it would pause.
  QCursor::setPos(QPoint(-10000, -10000));
}

// The body runs before the members are destroyed, so the fakes are still alive when the global
// pointer leaves them.
ScreenTest::~ScreenTest() { platform::setServices(previousServices_); }

void ScreenTest::processEvents() {
  // Handlers may post further events, so delivery is repeated, but a fixed number of times so that
  // a widget that keeps posting cannot hang the test. Deferred deletes are sent explicitly because
  // processEvents() alone does not deliver them here.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void ScreenTest::advance(std::chrono::milliseconds by) {
  clock.advance(by);
  processEvents();
}

void ScreenTest::showAt(QWidget* window, QSize size) {
  window->resize(size);
  window->show();
  processEvents();
}

QImage ScreenTest::screenshot(QWidget* widget, const QString& area, const QString& name) {
  processEvents();
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget->render(&image);
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/") + area);
  QDir().mkpath(dir.path());
  const QString file =
      dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(widget->width()).arg(widget->height()));
  EXPECT_TRUE(image.save(file)) << file.toStdString();
  return image;
}

platform::fakes::FakeWindowManager& ScreenTest::windowManager() {
  // Reads the fixture's own services, not the installed ones, so the cast matches what the
  // constructor made.
  return static_cast<platform::fakes::FakeWindowManager&>(*services->windowManager());
}

platform::fakes::FakeKeyValueStore& ScreenTest::keyValueStore() {
  return static_cast<platform::fakes::FakeKeyValueStore&>(*services->keyValueStore());
}

}  // namespace vx::test
