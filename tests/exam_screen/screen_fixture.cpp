/*
 * Puts the exam screen on a real window above the simulated exam flow, so that tests can look at
 * focus, dialogs and pictures. SetUp builds the window and the ports that draw on it, openScreen
 * starts an exam and lays its screen on the page, and TearDown takes them down again. Alerts and
 * dialogs appear on the window, while other calls to the interface stay with the recording
 * fixture. Qt's events are delivered only when pump() runs, so the helpers that wait or take
 * pictures call it themselves.
 */
#include "screen_fixture.h"

#include <QApplication>

#include "views/screens/patient/exam/exam_screen_ui.h"
#include "exam_flow/exam_navigation.h"
#include "exam_flow/measurement_bar_controller.h"
#include "exam_flow/new_exam_flow.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

namespace {

// The window of the root view: the page layer, the dialog layer, the toasts and the overlay.
class TestWindow : public QWidget {
public:
  QWidget* base;
  views::ModalHost* dialogs;
  views::ToastLayer* toasts;
  views::LoadingOverlay* loading;
  TestWindow() {
    views::theme::apply(this);
    setAutoFillBackground(true);
    base = new QWidget(this);
    auto* page = new QWidget(base);
    page->setObjectName(QStringLiteral("page"));
    dialogs = new views::ModalHost(page, base);
    // Qt stacks later siblings above earlier ones, so the order of creation puts the toasts over
    // the base.
    toasts = new views::ToastLayer(this);
    loading = new views::LoadingOverlay(base, this);
  }
  // The page is found by the object name given in the constructor; the two must stay the same, as
  // the result is used unchecked.
  QWidget* page() const { return base->findChild<QWidget*>(QStringLiteral("page")); }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // No layout manages the layers, so each is stretched over the window here, and so are the
    // screens on the page.
    for (QWidget* w :
         {base, page(), static_cast<QWidget*>(dialogs), static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
      w->setGeometry(rect());
    for (QObject* child : page()->children())
      if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(rect());
    views::theme::publishDesignScale(this, views::DesignScale(size()));
  }
};

}  // namespace

void ExamScreenTest::SetUp() {
  FlowTest::SetUp();
  auto* w = new TestWindow;
  window.reset(w);
  base = w->page();
  dialogs = w->dialogs;
  toastLayer = w->toasts;
  loading = w->loading;
  kitPorts = std::make_unique<views::KitPorts>(nullptr, window.get(), loading, exam::showExamAppAlert);
}

void ExamScreenTest::TearDown() {
  // The screen uses the ports and the window, so it goes first. Setting it to null keeps the
  // helpers from following a dead pointer.
  delete screen;
  screen = nullptr;
  kitPorts.reset();
  window.reset();
  pump();
  FlowTest::TearDown();
}

exam::ExamUi ExamScreenTest::screenUi() {
  exam::ExamUi recording = ui();
  // The alerts and dialogs open on the window's dialog layer; the rest is recorded.
  const views::ScreenContext context{
      .container = container.get(), .loading = loading, .dialogs = dialogs, .ui = kitPorts->ports()};
  recording.alerts = kitPorts->ports().alerts;
  if (toastsOnWindow) recording.toasts = kitPorts->ports().toasts;
  recording.dialogs = exam::KitExamUi::of(context, window.get()).ui().dialogs;
  return recording;
}

void ExamScreenTest::openScreen(std::optional<QString> examId, QSize size) {
  delete screen;
  QObject caller;
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_TRUE(exam::openNewExam(&caller, ui(), *container, examId));
  navigator.query.clear();
  if (examId) navigator.query.append({QStringLiteral("examId"), *examId});
  const views::ScreenContext context{.container = container.get(), .loading = loading, .dialogs = dialogs};
  screen = new exam::NewExamScreen(context, screenUi(), examId, base);
  window->resize(size);
  // A hidden window gets its resize event only when shown, so the screen is sized directly.
  screen->setGeometry(QRect(QPoint(0, 0), size));
  screen->show();
  window->show();
  pump();
}

bool ExamScreenTest::untilMeasuring(milliseconds limit) {
  return runUntil(
      [&] {
        // Focus moves through Qt events, which the virtual clock does not deliver.
        pump();
        return screenForm() && screenForm()->focusedKey() && screen->bottomBar() &&
               QApplication::focusWidget() == editor(*screenForm()->focusedKey());
      },
      limit);
}

// Null until the flow has a measurement bar, so callers check it first.
exam::MeasurementFormModel* ExamScreenTest::screenForm() const {
  return screen && screen->flow().bar() ? &screen->flow().bar()->form() : nullptr;
}

QLineEdit* ExamScreenTest::editor(const QString& key) const {
  return screen && screen->bottomBar() ? screen->bottomBar()->editor(key) : nullptr;
}

QWidget* ExamScreenTest::topDialog() const { return dialogs->top(); }

void ExamScreenTest::pump() { harness.processEvents(); }

QImage ExamScreenTest::screenshot(const QString& name) {
  pump();
  // Each picture also checks that everything that can take focus has a name.
  harness.expectEveryFocusableNamed(window.get());
  return harness.screenshot(window.get(), QStringLiteral("exam"), name);
}

}  // namespace vx::test
