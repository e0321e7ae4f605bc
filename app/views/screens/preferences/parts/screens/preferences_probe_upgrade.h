#pragma once

// The probe firmware dialog as the practitioner sees it: the title ("Update" or "Downgrade",
// " Probe: " and the probe's name) with its close cross, the sentence naming the two versions,
// the paragraph on what the probe does meanwhile, and "Cancel" with the main button, or, while
// the update runs, the progress bar with its text. Bluetooth off shows the status view instead.
// The decisions are the controller's (probe_upgrade_controller.h).

#include <QPointer>

#include "state/provider_watcher.h"
#include "views/screens/preferences/parts/screens/probe_upgrade_controller.h"
#include "views/shared/overlays/card.h"

class QProgressBar;
class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppText;
class PreferenceIconButton;
class StateSlot;

class PreferencesProbeUpgrade : public Card {
  Q_OBJECT
public:
  // `closeDialog` removes the dialog from its layer.
  PreferencesProbeUpgrade(state::ProviderContainer& container, providers::UiPorts ports,
                          providers::ProbeFirmwareUpgradeDialogRequest request, std::function<void()> closeDialog,
                          QWidget* parent = nullptr);

  ProbeUpgradeController* controller() const { return controller_; }
  QSize sizeHint() const override;

private:
  void render();
  QWidget* buildBody();

  ProbeUpgradeController* controller_ = nullptr;
  StateSlot* slot_ = nullptr;
  QPointer<PreferenceIconButton> close_;
  QPointer<QWidget> buttons_;
  QPointer<QWidget> progressBox_;
  QPointer<QProgressBar> bar_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
