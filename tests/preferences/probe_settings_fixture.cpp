#include "probe_settings_fixture.h"

#include <QTest>

#include "probe_driver/probe_central_factory.h"
#include "utils/timestamp.h"
#include "probe_driver/probe_gatt.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "views/screens/preferences/preferences_devices_section.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::test {

namespace {

// On the test's clock, which the dates shown are compared with.
std::string daysAgo(int days) {
  // Counts in steps of 24 hours back from now: 1 gives the same time of day yesterday, in UTC.
  return Timestamp::utc(vx::clock().now() - std::chrono::hours(24 * days)).toIsoString();
}

}  // namespace

void ProbeSettingsTest::SetUp() {
  PreferencesTest::SetUp();
  // The last argument is read before the scope is made, so it is the client that was installed
  // until now.
  dfuScope.emplace(&probe::setFirmwareUpdateClient, &dfuClient, probe::firmwareUpdateClient());
  // central() relies on this setting, because its cast needs the simulated central.
  store().values.insert(probe::kUseSimulatedProbeKey, true);
  putSetting("probe_volume", "7");
  putSetting("persistent_probe_connection", "true");
  // The provider gets a bare pointer while the fixture owns the host, so TearDown sets the
  // provider to null before it destroys the host.
  firmwareHost = std::make_unique<exam::KitProbeFirmwareAlertHost>(&window, context.ui, container.get());
  container->notifier(providers::probeFirmwareAlertHostProvider).set(firmwareHost.get());
  // The automatic probe measures by itself only while reading; here it stays still.
  simulated()->setAutoReadings(false);
}

// The order matters: time runs out while the driver and the window still exist, the base takes the
// screens down, and the host and the update client go last, when nothing on screen can use them.
void ProbeSettingsTest::TearDown() {
  // Whatever the driver still runs ends on virtual time.
  clock.advance(std::chrono::seconds(60));
  pump();
  if (container) container->notifier(providers::probeFirmwareAlertHostProvider).set(nullptr);
  PreferencesTest::TearDown();
  firmwareHost.reset();
  dfuScope.reset();
}

std::shared_ptr<probe::SorvaneT7Manager> ProbeSettingsTest::manager() {
  return container->read(providers::sorvaneT7ManagerProvider);
}

probe::SimulatedBleCentral& ProbeSettingsTest::central() {
  // Casting to a reference throws std::bad_cast if the manager runs on another central, so a wrong
  // setup shows at once.
  return dynamic_cast<probe::SimulatedBleCentral&>(manager()->central());
}

probe::SimulatedProbe* ProbeSettingsTest::addProbe(const QString& id, const QString& serial, int rssi) {
  probe::SimulatedProbe::Setup setup;
  setup.remoteId = id;
  setup.advertisedName = QStringLiteral("Sorvane T7|") + serial;
  setup.serialNumber = serial;
  setup.rssi = rssi;
  return central().addProbe(setup);
}

// A missing firmware and a probe never used are stored as JSON nulls. With lastUsedDaysAgo, 0
// means now, 1 means yesterday and -1 means never.
std::string ProbeSettingsTest::clinicProbe(const std::string& name, const std::string& serial,
                                           std::optional<std::string> firmware, int lastUsedDaysAgo) {
  Json record{{"friendly_name", name}, {"serial_number", serial}};
  record["firmware_version"] = firmware ? Json(*firmware) : Json();
  record["last_used_at"] = lastUsedDaysAgo < 0 ? Json() : Json(daysAgo(lastUsedDaysAgo));
  return standin->put("api/v1", "probes", record);
}

bool ProbeSettingsTest::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return harness.settle(done, limit);
}

void ProbeSettingsTest::openDevices() {
  open(QStringLiteral("devices"));
  ASSERT_TRUE(runUntil([&] {
    // The panel or its devices section may not be there yet; the null checks turn that into "not
    // done" and the wait goes on.
    auto* section = panel() ? qobject_cast<views::PreferencesDevicesSection*>(panel()->sectionView()) : nullptr;
    return section && section->controller()->scanStarted();
  })) << "the first scan did not start";
  // The probes in range have advertised.
  clock.advance(std::chrono::milliseconds(600));
  pump();
}

QList<QAbstractButton*> ProbeSettingsTest::buttons(const QString& name, QWidget* root) {
  QList<QAbstractButton*> out;
  // Hidden buttons are left out, so the size of the result is the number of buttons a user can
  // see.
  for (auto* b : (root ? root : &window)->findChildren<QAbstractButton*>(name))
    if (b->isVisible()) out << b;
  return out;
}

// Without a match the failure is recorded, but the test goes on and the caller gets null.
QAbstractButton* ProbeSettingsTest::buttonNamed(const QString& accessibleName) {
  for (auto* b : window.findChildren<QAbstractButton*>())
    if (b->isVisible() && b->accessibleName() == accessibleName) return b;
  ADD_FAILURE() << "no button " << accessibleName.toStdString();
  return nullptr;
}

QString ProbeSettingsTest::alertTitle() const {
  auto* alert = topAlert();
  return alert && alert->titleView() ? alert->titleView()->text() : QString();
}

QString ProbeSettingsTest::alertMessage() const {
  auto* alert = topAlert();
  return alert ? alert->messageView()->markdown() : QString();
}

// Without an alert this only processes events, so it may be called at any time.
void ProbeSettingsTest::closeAlert() {
  if (auto* alert = topAlert()) alert->cancelButton()->click();
  pump();
}

std::vector<std::chrono::milliseconds> ProbeSettingsTest::fullVolumeWrites(probe::SimulatedProbe& probe) const {
  std::vector<std::chrono::milliseconds> at;
  // Both bytes are compared, so a write of the same command with another value does not count.
  for (const auto& write : probe.writes())
    if (write.bytes == QByteArray("N\x0A", 2)) at.push_back(write.at);
  return at;
}

}  // namespace vx::test
