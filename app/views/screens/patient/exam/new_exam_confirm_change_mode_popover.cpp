/*
 * Builds the question asked before the exam changes its mode or point set, and opens it on the
 * dialog layer of the caller's window. The switch itself is a callback that travels through the
 * options to the alert's confirm button; the dialog changes no exam state and merely keeps the
 * mode and the flag for its accessors.
 */
#include "views/screens/patient/exam/new_exam_confirm_change_mode_popover.h"

#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"

namespace vx::exam {

using providers::ExamMode;

namespace {

views::AppAlertOptions optionsFor(std::function<void()> onSwitch) {
  views::AppAlertOptions options;
  options.barrierDismissible = false;
  options.cancelButtonText = screenStrings::continueGraph;
  options.cancelButtonType = views::ButtonType::secondary;
  options.confirmButtonText = screenStrings::switchType;
  options.confirmButtonType = views::ButtonType::destructive;
  options.maxWidth = 400;
  options.textAlign = Qt::AlignLeading;
  // The callback is tied to the confirm button alone; no cancel action is set here.
  options.onConfirm = std::move(onSwitch);
  return options;
}

}  // namespace

QString NewExamConfirmChangeModePopover::modeWord(ExamMode mode) {
  switch (mode) {
    case ExamMode::source: return screenStrings::source;
    case ExamMode::jingWell: return screenStrings::jingWell;
    case ExamMode::screening: return screenStrings::screening;
  }
  // Reached by a value that no case names. The switch has no default, so a compiler can warn when
  // a new mode lacks its word.
  return {};
}

// The message is made before mode_ is set, so it uses the parameter, and modeWord() can be called
// this early because it is static.
NewExamConfirmChangeModePopover::NewExamConfirmChangeModePopover(ExamMode mode, bool keepScreeningMode,
                                                                 std::function<void()> onSwitch, QWidget* parent)
    : views::AppAlertDialog(screenStrings::switchGraphType, screenStrings::switchGraphMessage(modeWord(mode)),
                            optionsFor(std::move(onSwitch)), parent),
      mode_(mode),
      keepScreeningMode_(keepScreeningMode) {
  setObjectName(QStringLiteral("newExam.changeModeDialog"));
  cancelButton()->setObjectName(QStringLiteral("changeMode.continue"));
  cancelButton()->setAccessibleName(screenStrings::continueGraph);
  confirmButton()->setObjectName(QStringLiteral("changeMode.switch"));
  confirmButton()->setAccessibleName(screenStrings::switchType);
}

void showChangeModeConfirmation(const QWidget* context, ExamMode mode, bool keepScreeningMode,
                                std::function<void()> onSwitch) {
  views::ModalHost* host = views::modalHostOf(context);
  // Without a host, onSwitch is dropped uncalled and the exam keeps its mode.
  if (!host) return;
  host->open(new NewExamConfirmChangeModePopover(mode, keepScreeningMode, std::move(onSwitch)),
             views::ModalOptions{.barrierDismissible = false});
}

}  // namespace vx::exam
