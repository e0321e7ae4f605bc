#pragma once

#include <QPointer>
#include <QWidget>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QStackedLayout;

namespace vx::views {

class SetupCloseButton;
class SetupWizardController;

// The set-up wizard ("setup-wizard"): asks the cloud service where the clinic's first-run set-up
// stands and shows the step it is at: the first user's form for a new clinic, the progress of a
// move from the previous desktop edition, or a message. Ends on the login once the set-up is
// done. A close icon at the top right closes the application.
class SetupWizardScreen : public QWidget {
  Q_OBJECT
public:
  SetupWizardScreen(const ScreenContext& context, QWidget* parent = nullptr);

  SetupWizardController* controller() const { return controller_; }
  // The view of the current mode (or of the tenant record's loading or failure).
  QWidget* content() const { return content_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void showContent(QWidget* content);
  void showMode();
  void decideAfterFrame();

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  SetupWizardController* controller_;
  QStackedLayout* stack_;
  QPointer<QWidget> content_;
  SetupCloseButton* close_;
  QString shownState_;
};

}  // namespace vx::views
