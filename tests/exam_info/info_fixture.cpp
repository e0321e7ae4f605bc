/*
 * Hosts exam widgets in a top-level window that works on the fixture's container, services and
 * virtual clock, and puts back the previous asset root after each test.
 */
#include "info_fixture.h"

#include <QVBoxLayout>

#include "utils/sqlite/database_settings.h"
#include "views/shared/theme/theme.h"

namespace vx::test {

void InfoTest::SetUp() {
  ExamTest::SetUp();
  previousAssetRoot_ = assetBundleRoot();
  setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
}

void InfoTest::TearDown() {
  // The widgets hold pointers to the container, services and clock, so they go first, and the pump
  // runs their deferred deletes before the base tears down.
  shown.reset();
  pump();
  ExamTest::TearDown();
  setAssetBundleRoot(previousAssetRoot_);
}

views::ScreenContext InfoTest::context() {
  return views::ScreenContext{.container = container.get(), .services = services.get(), .clock = &clock};
}

void InfoTest::pump() { harness.processEvents(); }

// Time moves in whole steps, so 16 ms at the default step advances 50; a zero step would never
// end.
void InfoTest::passTime(milliseconds time, milliseconds step) {
  for (milliseconds t{0}; t < time; t += step) {
    clock.advance(step);
    pump();
  }
}

QWidget* InfoTest::window(QWidget* content, QSize size) {
  // Replacing the window deletes the previous one along with its content.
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
  harness.expectEveryFocusableNamed(widget);
  return harness.screenshot(widget, QStringLiteral("exam_info"), name);
}

probe::SimulatedProbe* InfoTest::connectedProbe(const QString& id, const QString& serial) {
  probe::SimulatedProbe* probe = addProbe(id, serial);
  connectDriverTo(id);
  runVirtual(manager()->startReadMode());
  pump();
  return probe;
}

}  // namespace vx::test
