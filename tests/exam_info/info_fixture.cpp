#include "info_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QVBoxLayout>

#include "support/screen_test.h"
#include "views/shared/theme/theme.h"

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

}  // namespace

void InfoTest::SetUp() {
  ExamTest::SetUp();
  loadFontsOnce();
}

void InfoTest::TearDown() {
  shown.reset();
  pump();
  ExamTest::TearDown();
}

views::ScreenContext InfoTest::context() {
  return views::ScreenContext{.container = container.get(), .services = services.get(), .clock = &clock};
}

void InfoTest::pump() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void InfoTest::passTime(milliseconds time, milliseconds step) {
  for (milliseconds t{0}; t < time; t += step) {
    clock.advance(step);
    pump();
  }
}

QWidget* InfoTest::window(QWidget* content, QSize size) {
  shown = std::make_unique<QWidget>();
  views::theme::apply(shown.get());
  auto* layout = new QVBoxLayout(shown.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  shown->resize(size);
  shown->show();
  pump();
  return shown.get();
}

QImage InfoTest::screenshot(QWidget* widget, const QString& name) {
  pump();
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget->render(&image);
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/exam_info"));
  QDir().mkpath(dir.path());
  const QString file =
      dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(widget->width()).arg(widget->height()));
  EXPECT_TRUE(image.save(file)) << file.toStdString();
  return image;
}

probe::SimulatedProbe* InfoTest::connectedProbe(const QString& id, const QString& serial) {
  probe::SimulatedProbe* probe = addProbe(id, serial);
  connectDriverTo(id);
  runVirtual(manager()->startReadMode());
  pump();
  return probe;
}

QWidget* findNamed(QWidget* root, const QString& name) {
  if (root && root->objectName() == name) return root;
  QWidget* found = root ? root->findChild<QWidget*>(name) : nullptr;
  if (!found) ADD_FAILURE() << "no " << name.toStdString() << " below " << objectNamesBelow(root).toStdString();
  return found;
}

}  // namespace vx::test
