#pragma once

#include <functional>

#include "providers/data/new_exam_provider_data.h"
#include "views/shared/alerts/app_alert_dialog.h"

namespace vx::exam {

// Asks before the exam switches to another mode or point set, which empties the form: "Continue
// Graph" only closes, "Switch Type" runs the switch (`submit`) and closes. Opened only while the
// form holds values, over a barrier that a click does not close.
class NewExamConfirmChangeModePopover : public views::AppAlertDialog {
  Q_OBJECT
public:
  // `keepScreeningMode`: the switch changes the point set of a screening exam (the point-set
  // switch) rather than the exam's mode (the mode buttons). `onSwitch` makes the switch.
  NewExamConfirmChangeModePopover(providers::ExamMode mode, bool keepScreeningMode, std::function<void()> onSwitch,
                                  QWidget* parent = nullptr);

  providers::ExamMode mode() const { return mode_; }
  bool keepScreeningMode() const { return keepScreeningMode_; }

  // "Source", "Jing-Well" or "Screening".
  static QString modeWord(providers::ExamMode mode);

private:
  providers::ExamMode mode_;
  bool keepScreeningMode_;
};

// Opens the confirmation over the dialog layer of `context`'s window; nothing when it has none.
void showChangeModeConfirmation(const QWidget* context, providers::ExamMode mode, bool keepScreeningMode,
                                std::function<void()> onSwitch);

}  // namespace vx::exam
