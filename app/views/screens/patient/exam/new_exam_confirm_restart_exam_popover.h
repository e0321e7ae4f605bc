#pragma once

#include <QWidget>

#include "views/shared/overlays/card.h"

namespace vx::state {
class ProviderContainer;
}

namespace vx::views {
class AppButton;
}

namespace vx::exam {

// Asks before the exam starts over, which empties the form: "Restart Graph" restarts it
// (`submit`), "Continue Graph" and the close cross only close. A white card 420 wide.
class NewExamConfirmRestartExamPopover : public views::Card {
  Q_OBJECT
public:
  explicit NewExamConfirmRestartExamPopover(state::ProviderContainer& container, QWidget* parent = nullptr);

  // Restarts the exam, then closes.
  void submit();
  void dismiss();

  views::AppButton* restartButton() const { return restart_; }
  views::AppButton* continueButton() const { return continue_; }
  QWidget* closeButton() const { return close_; }

  QSize sizeHint() const override;

private:
  state::ProviderContainer& container_;
  views::AppButton* restart_;
  views::AppButton* continue_;
  QWidget* close_;
};

// Opens the confirmation over the dialog layer of `context`'s window, over a barrier that a click
// does not close; nothing when the window has none.
void showRestartConfirmation(const QWidget* context, state::ProviderContainer& container);

}  // namespace vx::exam
