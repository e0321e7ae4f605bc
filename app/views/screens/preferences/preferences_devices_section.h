#pragma once

// The devices section: the clinic's probes with their live signal (connect, test tone, firmware
// update or downgrade from the firmware cell) and the other probes nearby, any of which can be
// connected and named. The decisions are the controller's (devices_section_controller.h).

#include <QPointer>

#include "providers/probes_list_provider.h"
#include "state/provider_watcher.h"
#include "views/screens/preferences/devices_section_controller.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class StateSlot;

class PreferencesDevicesSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesDevicesSection(const ScreenContext& context, QWidget* parent = nullptr);

  devices::DevicesSectionController* controller() const { return controller_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void rebuild();
  QWidget* buildContent(const providers::ProbeList& probes, const probe::DeviceMap& devices, bool tone,
                        const QString& dateFormat);
  QWidget* buildTable(const providers::ProbeList& probes, const probe::DeviceMap& devices, bool tone,
                      const QString& dateFormat, QWidget* parent);
  QWidget* buildNearby(const providers::ProbeList& probes, const probe::DeviceMap& devices, QWidget* parent);

  StateSlot* slot_ = nullptr;
  devices::DevicesSectionController* controller_ = nullptr;
  QString contentKey_;
  bool shown_ = false;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
