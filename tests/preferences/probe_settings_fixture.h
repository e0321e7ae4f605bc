#pragma once

// The settings panel's probe sections on the simulated probe: the panel's fixture with the
// application's probe driver on the simulated central (its own automatic probe "5E:00:00:00:00:01",
// serial SIM00001, firmware "2.3.0"), the firmware dialog opening on the window's dialog layer,
// and helpers to add probes and clinic records and to let virtual time run.

#include <QAbstractButton>
#include <memory>

#include "preferences_fixture.h"
#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "probe_driver/simulated_ble_central.h"
#include "support/hook_scope.h"
#include "views/screens/patient/exam/kit_firmware_alert_host.h"

namespace vx::probe {
class SorvaneT7Manager;
}

namespace vx::test {

class ProbeSettingsTest : public PreferencesTest {
protected:
  static inline const QString simulatedId = QStringLiteral("5E:00:00:00:00:01");

  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<probe::SorvaneT7Manager> manager();
  probe::SimulatedBleCentral& central();
  probe::SimulatedProbe* simulated() { return central().probe(simulatedId); }
  // A probe in range that advertises "Sorvane T7|" + `serial`, without a friendly name.
  probe::SimulatedProbe* addProbe(const QString& id, const QString& serial, int rssi = -55);
  // A clinic record of a probe; `lastUsedDaysAgo` < 0: never used.
  std::string clinicProbe(const std::string& name, const std::string& serial, std::optional<std::string> firmware,
                          int lastUsedDaysAgo = -1);
  // Lets virtual time run (at most `limit`) until `done`.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Opens the devices section and waits until its first scan has started.
  void openDevices();
  // The buttons of that name below `root`, in order.
  QList<QAbstractButton*> buttons(const QString& name, QWidget* root = nullptr);
  QAbstractButton* buttonNamed(const QString& accessibleName);
  QString alertTitle() const;
  QString alertMessage() const;
  void closeAlert();
  // How often the simulated probe was set to full volume (each find-me tone starts so), and when.
  std::vector<std::chrono::milliseconds> fullVolumeWrites(probe::SimulatedProbe& probe) const;

  std::unique_ptr<exam::KitProbeFirmwareAlertHost> firmwareHost;
  // The firmware-update client the application installs at start.
  dfu::NrfBleDfu dfuClient;
  std::optional<HookScope<probe::FirmwareUpdateClient*>> dfuScope;
};

}  // namespace vx::test
