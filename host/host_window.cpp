#include "host_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "host_application.h"
#include "host_decisions.h"
#include "platform/app_entry.h"
#include "platform/qt/qt_services.h"

namespace vx::host {

std::unique_ptr<platform::PlatformServices> registerPlugins(QWidget* window) {
  namespace q = platform::qt;
  auto s = std::make_unique<platform::PlatformServices>();
  s->registerAudioPlayback(q::createAudioPlayback());
  s->registerCamera(q::createCamera());
  s->registerClipboard(q::createClipboard());
  s->registerNetworkConnectivity(q::createNetworkConnectivity());
  s->registerFileDrop(q::createFileDrop(window));
  s->registerFileSelection(q::createFileSelection(window));
  s->registerImageGallery(q::createImageGallery(window));
  s->registerPermissions(q::createPermissions());
  s->registerPrinting(q::createPrinting(window));
  s->registerScreenInformation(q::createScreenInformation());
  s->registerPdfViewing(q::createPdfViewing());
  s->registerUrlLauncher(q::createUrlLauncher());
  s->registerVideoPlayback(q::createVideoPlayback());
  s->registerWindowManager(q::createWindowManager(window));
  s->registerDeviceInfo(q::createDeviceInfo());
  s->registerPackageInfo(q::createPackageInfo());
  auto paths = q::createPathProvider();
  const QString store = QDir(paths->applicationSupportPath()).filePath(QStringLiteral("preferences.ini"));
  s->registerPathProvider(std::move(paths));
  s->registerKeyValueStore(q::createKeyValueStore(store));
  s->registerProtectedStore(q::createProtectedStore());
  return s;
}

HostWindow::HostWindow(EngineProject project, HostPlatform& platform)
    : project_(std::move(project)), platform_(platform) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

HostWindow::~HostWindow() { onDestroyed(); }

bool HostWindow::openWindow(const QString& title, QPoint origin, QSize size) {
  closeWindow();
  QScreen* screen = QGuiApplication::screenAt(origin);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(96 * screen->devicePixelRatio()) : 96;
  // Qt places the window in logical pixels and applies the monitor's scale itself; this is the
  // physical placement that results.
  const QRect physical = scaleForDpi(origin, size, dpi);
  qDebug("veltrix_cs: window at (%d, %d) %d x %d physical pixels", physical.x(), physical.y(), physical.width(),
         physical.height());
  setWindowTitle(title);
  setGeometry(QRect(origin, size));
  applyTitleBarTheme();
  return onCreated();
}

bool HostWindow::onCreated() {
  const QString path = QDir(project_.dataDir).filePath(QStringLiteral("libapp.so"));
  library_.setFileName(path);
  if (!library_.load()) {
    loadError_ = QStringLiteral("cannot load %1: %2").arg(path, library_.errorString());
    return false;
  }
  auto entry = reinterpret_cast<platform::AppEntryFunction>(library_.resolve(platform::kAppEntrySymbol));
  if (!entry) {
    loadError_ = QStringLiteral("%1 has no entry point %2").arg(path, QLatin1String(platform::kAppEntrySymbol));
    return false;
  }
  // What escapes an event handler goes to the application's error handler, where it has one.
  if (auto* app = HostApplication::instance())
    app->setEventErrorFunction(
        reinterpret_cast<HostApplication::EventErrorFunction>(library_.resolve(HostApplication::eventErrorSymbol)));
  services_ = registerPlugins(this);
  launch_ = new platform::AppLaunch{project_.arguments, services_.get(), this};
  QWidget* root = entry(launch_);
  if (!root) {
    loadError_ = QStringLiteral("the application created no root view");
    onDestroyed();
    return false;
  }
  setContent(root);
  requestFirstFrame();
  return true;
}

void HostWindow::requestFirstFrame() {
  framePainted_ = false;
  // Any widget of the application painting counts as a frame: an opaque page that covers the
  // whole content paints in its place.
  qApp->installEventFilter(this);
  // Draw one frame off screen even if the application schedules nothing; the paint it receives
  // shows the window. One pixel of it delivers that paint; the window's own first frame paints
  // everything again right after.
  QTimer::singleShot(0, this, [this] {
    if (!content_ || framePainted_) return;
    if (layout()) layout()->activate();
    QImage frame(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    content_->render(&frame, QPoint(), QRegion(0, 0, 1, 1));
  });
}

void HostWindow::setContent(QWidget* content) {
  if (content_ == content) return;
  if (content_) {
    layout()->removeWidget(content_);
    delete content_;
  }
  content_ = content;
  if (!content_) return;
  content_->setParent(this);
  layout()->addWidget(content_);
  content_->resize(clientArea().size());
  content_->setFocus();
}

void HostWindow::showWindow() {
  show();
  qInfo("veltrix_cs: window shown");
}

void HostWindow::closeWindow() {
  onDestroyed();
  hide();
}

void HostWindow::onDestroyed() {
  // The application's views go first: they may still use the services and their code lives in
  // the library.
  qApp->removeEventFilter(this);
  if (content_) delete content_;
  if (auto* app = HostApplication::instance()) app->setEventErrorFunction(nullptr);
  services_.reset();
  delete launch_;
  launch_ = nullptr;
}

void HostWindow::applyTitleBarTheme() {
  if (const auto dark = darkTitleBarFor(platform_.appsUseLightTheme())) platform_.setDarkTitleBar(this, *dark);
}

bool HostWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ThemeChange: applyTitleBarTheme(); break;
    case QEvent::Close:
      closeWindow();
      if (quitWhenClosed_) QCoreApplication::exit(0);
      break;
    case QEvent::WindowActivate:
      if (content_) content_->setFocus();
      break;
    default: break;
  }
  return QWidget::event(e);
}

bool HostWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Paint && content_ && watched->isWidgetType() &&
      (watched == content_ || content_->isAncestorOf(static_cast<QWidget*>(watched)))) {
    if (!framePainted_) {
      framePainted_ = true;
      QMetaObject::invokeMethod(this, &HostWindow::showWindow, Qt::QueuedConnection);
    } else if (isVisible() && !shownFramePainted_) {
      shownFramePainted_ = true;
      // Nothing more to watch: the filter sees every event of the application.
      qApp->removeEventFilter(this);
      QMetaObject::invokeMethod(this, &HostWindow::firstFrameShown, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace vx::host
