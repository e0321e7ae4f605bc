#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "state/provider_watcher.h"
#include "exam_flow/exam_ui.h"
#include "exam_flow/probe_picker_controller.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/overlays/card.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class ModalHost;

// One probe of the picker's lists: the probe picture (greyed out unless the probe can be
// connected or is connected), its name, and for the clinic's own probes the status word in its
// colour at the right; a thin divider under it. The whole row is one button.
class ExamProbeEntry : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int iconSize = 25;
  static constexpr const char* iconAsset = "assets/svg/probe_icon.svg";

  // `status` none: an entry of "Other devices", without a status word.
  ExamProbeEntry(exam::ProbePickerController::Entry entry, std::optional<exam::ProbePickerController::Status> status,
                 QWidget* parent = nullptr);
  const exam::ProbePickerController::Entry& entry() const { return entry_; }
  // The status lines as shown (empty for "Other devices").
  QStringList statusLines() const { return status_ ? status_->lines : QStringList(); }
  // Whether the name and picture are drawn in full (available or connected) or greyed out.
  bool active() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  exam::ProbePickerController::Entry entry_;
  std::optional<exam::ProbePickerController::Status> status_;
};

// The overlay that answers a tap on a clinic's probe out of range: "Probe not found!" and a line
// of advice in a card 400 wide, without buttons; a click anywhere or Escape closes it.
class ProbeNotFoundDialog : public Card {
  Q_OBJECT
public:
  static constexpr int cardWidth = 400;
  explicit ProbeNotFoundDialog(QWidget* parent = nullptr);
  // Opens it on the dialog layer; a click on the barrier closes it too.
  static ProbeNotFoundDialog* open(ModalHost& host);

signals:
  void closeRequested();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The probe picker: the clinic's probes under "My devices" and the other probes in range under
// "Other devices", in a white panel 420 wide that scrolls inside and is at most the window's height
// less 230, over a background dimmed to 5 %. Embedded in place of the exam screen's body (with a
// header that says the probe is missing and a way back) the panel is centred; as the pop-over over
// the exam it sits at the top right, 80 below the top, and a tap on the dimmed background closes
// it. While the adapter, the device map, the clinic's probes or the settings are not there, or
// the devices settings own the probe, their status view takes the list's place. The panel slides
// in when it first shows and slides back out before the pop-over's page closes.
//
// Every decision is the picker controller's; the view shows its lists and hands it the taps.
class ExamProbesListPopover : public QWidget {
  Q_OBJECT
public:
  static constexpr int panelWidth = 420;
  static constexpr int popoverTop = 80;
  static constexpr int heightReserve = 230;
  static constexpr std::chrono::milliseconds slide{250};
  static constexpr int slideOffset = 40;

  // `newExam`: the exam screen has no saved exam to re-measure.
  // `shared`: the picker logic of the exam screen's flow, when the list is embedded in it (one
  // controller, so one auto-connect); otherwise the list makes its own.
  ExamProbesListPopover(const ScreenContext& context, exam::ExamUi ui, bool isPopover, bool newExam,
                        QWidget* parent = nullptr, exam::ProbePickerController* shared = nullptr);
  ~ExamProbesListPopover() override;

  exam::ProbePickerController& controller() { return *controller_; }
  bool isPopover() const { return isPopover_; }
  exam::ProbePickerController::View shownView() const { return shown_; }
  QWidget* panel() const { return panel_; }
  // The panel's place when it has slid in.
  QRect panelRect() const;
  // 0 while out of sight, 1 when in.
  double slideValue() const { return slide_.value(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class SlidingNavigator;
  void rebuild();
  void showState(QWidget* state);
  void showList();
  void place();
  QWidget* header();
  // The panel slides out, then `after` runs (at once without animations).
  void slideOut(std::function<void()> after);

  ScreenContext context_;
  bool isPopover_;
  std::unique_ptr<SlidingNavigator> navigator_;
  exam::ProbePickerController* controller_ = nullptr;
  state::ProviderWatcher watcher_;
  ClockAnimation slide_;
  std::function<void()> afterSlide_;
  bool pressedOutside_ = false;

  exam::ProbePickerController::View shown_ = exam::ProbePickerController::View::bluetoothLoading;
  QString shownKey_;
  QPointer<QWidget> state_;  // a status view in place of the list
  QPointer<QWidget> header_;
  QWidget* panel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* listContent_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace vx::views
