#pragma once

// The exam screen shown whole in a window of its own, as the root view lays it out (the page,
// the dialog layer, the toasts and the loading overlay), over the exam suites' fixture: the
// stand-in, the simulated probe on virtual time and the recording fakes. Alerts and dialogs open
// on the window's real dialog layer.

#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <optional>

#include "flow_fixture.h"
#include "views/screens/patient/exam/new_exam_screen.h"
#include "support/screen_harness.h"
#include "views/router/kit_ports.h"

namespace vx::views {
class ModalHost;
class LoadingOverlay;
class ToastLayer;
}  // namespace vx::views

namespace vx::test {

class ExamScreenTest : public FlowTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the exam screen as the shell does (a fresh exam state), shown at `size`.
  void openScreen(std::optional<QString> examId = std::nullopt, QSize size = QSize(1280, 720));
  // The screen measures with the form focused (the probe connected and set up).
  bool untilMeasuring(milliseconds limit = milliseconds(30000));
  exam::MeasurementFormModel* screenForm() const;
  QLineEdit* editor(const QString& key) const;
  // The widget of that objectName below the window; fails with the names present when missing.
  template <class T = QWidget>
  T* find(const QString& name, const std::source_location where = std::source_location::current()) const {
    return harness.find<T>(window.get(), name, where);
  }
  // The dialog on top of the dialog layer, or nullptr.
  QWidget* topDialog() const;
  // Lets the event loop deliver what is due, without moving time.
  void pump();
  // Checks that every focusable widget of the window has a name, writes the window into the
  // build's screens/exam/<name>_<w>x<h>.png and returns it.
  QImage screenshot(const QString& name);

  exam::ExamUi screenUi();

  ScreenHarness harness{clock};
  // The screen's toasts on the window's toast layer instead of the recorder (set before
  // openScreen), so that screenshots show them.
  bool toastsOnWindow = false;
  std::unique_ptr<QWidget> window;
  QWidget* base = nullptr;
  views::ModalHost* dialogs = nullptr;
  views::ToastLayer* toastLayer = nullptr;
  views::LoadingOverlay* loading = nullptr;
  exam::NewExamScreen* screen = nullptr;
  // The kit's alerts over the window (no router: the moves are recorded).
  std::unique_ptr<views::KitPorts> kitPorts;
};

}  // namespace vx::test
