#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/setup_wizard.h"
#include "utils/clock.h"
#include "utils/subscription.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppButton;
class AppText;
class ClockAnimation;
class LoadIndicator;
class SetupStepNameWithDots;
class SetupWizardController;
class SplashProgressBar;

// The wizard's step for a clinic moving over from the previous desktop edition: it follows the
// move, which runs on the server. While the application is in front and the move is not done it
// asks for the progress at once and then every 5 s (a failed or empty answer changes nothing);
// the bar moves to each new, higher figure in 650 ms and never goes back. When the move is done,
// "Continue" marks the clinic set up and goes to the login. It asks through the wizard's
// controller; once that is gone, nothing more is asked.
class SetupVx5Upgrade : public QWidget {
  Q_OBJECT
public:
  static constexpr milliseconds pollInterval{5000};
  static constexpr milliseconds barDuration{650};

  SetupVx5Upgrade(const ScreenContext& context, SetupWizardController* controller, QWidget* parent = nullptr);
  ~SetupVx5Upgrade() override;

  const std::optional<SetupStepResponse>& lastAnswer() const { return last_; }
  // The progress shown (0 to 1), and the one the bar draws on its way there.
  double shownProgress() const { return progress_; }
  double drawnProgress() const;
  bool isComplete() const { return last_ && last_->setupCompletedAt.has_value(); }
  bool isActive() const;
  // Whether a question about the progress is on its way.
  bool isPolling() const { return polling_; }
  AppText* heading() const { return heading_; }
  AppButton* continueButton() const { return continue_; }
  SetupStepNameWithDots* stepName() const { return stepName_; }

private:
  void follow();
  void schedulePoll(milliseconds delay);
  void answered(std::optional<SetupStepResponse> answer);
  void render();
  static QCoro::Task<> poll(QPointer<SetupVx5Upgrade> self);
  static QCoro::Task<> finish(QPointer<SetupVx5Upgrade> self);

  ScreenContext context_;
  QPointer<SetupWizardController> controller_;
  std::optional<SetupStepResponse> last_;
  double progress_ = 0.0;
  double barFrom_ = 0.0;
  std::optional<std::pair<bool, bool>> followedKey_;
  Clock::TimerId pollTimer_ = 0;
  bool polling_ = false;
  AppText* heading_ = nullptr;
  LoadIndicator* spinner_ = nullptr;
  SplashProgressBar* bar_ = nullptr;
  ClockAnimation* barAnimation_ = nullptr;
  SetupStepNameWithDots* stepName_ = nullptr;
  AppText* canLogIn_ = nullptr;
  AppButton* continue_ = nullptr;
};

}  // namespace vx::views
