#pragma once

// The fixture of the exam screen's widget suites: the exam fixture (the stand-in with the built-in
// tenant settings, the probe driver on the simulated central, virtual time, recording fakes of the
// exam's user interface) with the screen harness on its clock, the views' screen context and
// screenshots into the build's screens/exam_info/ folder.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>

#include "exam_fixture.h"
#include "support/screen_harness.h"
#include "views/shared/context/screen_context.h"

namespace vx::test {

class InfoTest : public ExamTest {
protected:
  void SetUp() override;
  void TearDown() override;

  views::ScreenContext context();
  // Lets the event loop deliver what is queued (the watchers' passes, deferred deletes).
  void pump();
  // Moves virtual time in steps, delivering the event loop after each.
  void passTime(milliseconds time, milliseconds step = milliseconds(50));
  // A window of `size` holding `content` in a layout, shown.
  QWidget* window(QWidget* content, QSize size);
  // Checks that every focusable widget of `widget` has a name, renders `widget` into
  // screens/exam_info/<name>_<w>x<h>.png and returns the picture.
  QImage screenshot(QWidget* widget, const QString& name);
  // A probe in range, connected and in read mode.
  probe::SimulatedProbe* connectedProbe(const QString& id = QStringLiteral("AA:00:00:00:00:21"),
                                        const QString& serial = QStringLiteral("T7000321"));

  // The widget of that objectName below `root` (root included), or null; the names present are
  // printed when it is missing.
  QWidget* findNamed(QWidget* root, const QString& name,
                     const std::source_location where = std::source_location::current()) {
    return harness.find(root, name, where);
  }

  // The popover's slide is looked at as it moves.
  ScreenHarness harness{clock, {.animations = true}};
  std::unique_ptr<QWidget> shown;

private:
  QString previousAssetRoot_;
};

}  // namespace vx::test
