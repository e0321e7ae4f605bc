#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "probe_driver/sorvane_t7_device.h"
#include "state/provider_watcher.h"
#include "exam_flow/exam_ui.h"
#include "painting/exam/exam_spring_painter.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::exam {
class ReadingCapture;
}

namespace vx::views {

class AppButton;
class AppText;
class NewExamMeasurementGraph;
class NewExamMeasurementTimer;

// The box of the pressure spring: 110 wide and 50 high, the spring lying in it on its side (its
// upright canvas of 50 x 110 turned a quarter turn clockwise), framed in green while the pressure
// lies in the window and by an invisible frame of the same width otherwise.
class ExamSpringBox : public QWidget {
  Q_OBJECT
public:
  static constexpr int boxWidth = 110;
  static constexpr int boxHeight = 50;
  static constexpr double frameWidth = 3.5;
  static constexpr double frameRadius = 5;

  explicit ExamSpringBox(QWidget* parent = nullptr);
  void setInputs(const exam::ExamSpringPainter::Inputs& inputs);
  const exam::ExamSpringPainter::Inputs& inputs() const { return inputs_; }
  bool framed() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  exam::ExamSpringPainter::Inputs inputs_;
};

// The warning that lies over the info bar while the probe's Bluetooth signal is weak: a white card
// with a red frame, a red signal mark and two lines. Taps pass through it to the bar.
class LowRssiWarningBubble : public QWidget {
  Q_OBJECT
public:
  static constexpr int maxWidth = 240;
  static constexpr int inset = 8;  // from the bar's top and right edges
  explicit LowRssiWarningBubble(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The narrow column beside the reference image on the exam screen: from the top, the status of
// the exam's probe (its name, connection and battery), then, at the bottom, the reading capture
// (digits and countdown dial), the pressure spring and the live chart; the weak-signal warning
// over its top right corner. A tap anywhere on the column, or on the probe's name, opens the probe
// picker over the exam with read mode stopped.
class NewEamInfoContainer : public QWidget {
  Q_OBJECT
public:
  static constexpr int columnWidth = 200;
  static constexpr int captureGap = 15;
  static constexpr int springGap = 5;

  // `saveExam` is handed on to the reading capture.
  // `capture`: the exam screen's reading capture, shown by the digits and dial (one of their own
  // without it).
  NewEamInfoContainer(const ScreenContext& context, exam::ExamUi ui, std::function<void()> saveExam,
                      QWidget* parent = nullptr, exam::ReadingCapture* capture = nullptr);
  ~NewEamInfoContainer() override;

  // Sets the exam state for the picker's pop-over, stops read mode (not waiting) and opens the
  // picker over the exam.
  void openProbesListPopover();

  // What is shown, for the tests and the accessibility tree.
  enum class Stage { devicesLoading, devicesError, listsLoading, listsError, missingSetting, measuring };
  Stage stage() const { return stage_; }
  NewExamMeasurementTimer* timer() const { return timer_; }
  ExamSpringBox* springBox() const { return spring_; }
  NewExamMeasurementGraph* chart() const { return chart_; }
  LowRssiWarningBubble* bubble() const { return bubble_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void probeStatus(const probe::SorvaneT7DevicePtr& probe);
  void showWhole(QWidget* state);
  void showContent(QWidget* state);
  void ensureMeasuring();
  void dropMeasuring();
  void placeBubble();

  ScreenContext context_;
  exam::ExamUi ui_;
  std::function<void()> saveExam_;
  QPointer<exam::ReadingCapture> capture_;
  state::ProviderWatcher watcher_;
  Stage stage_ = Stage::devicesLoading;
  bool pressed_ = false;

  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> whole_;  // the load indicator or error in place of the whole view
  QWidget* column_ = nullptr;
  QWidget* status_ = nullptr;
  QVBoxLayout* statusLayout_ = nullptr;
  QString shownStatus_;
  QVBoxLayout* contentLayout_ = nullptr;
  QPointer<QWidget> contentState_;  // the load indicator, error or missing-setting text
  QWidget* measuring_ = nullptr;
  NewExamMeasurementTimer* timer_ = nullptr;
  QString missingName_;
  ExamSpringBox* spring_ = nullptr;
  NewExamMeasurementGraph* chart_ = nullptr;
  LowRssiWarningBubble* bubble_ = nullptr;
};

}  // namespace vx::views
