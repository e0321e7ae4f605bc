#pragma once

// The fixture of the probe, settings, window and audio provider suites: the login-wide fixture
// (the stand-in, a container per test) with the probe driver on the simulated central and on
// virtual time.

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "login_provider_test.h"
#include "probe_driver/probe_central_factory.h"
#include "probe_driver/simulated_ble_central.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "support/run_task.h"
#include "utils/json.h"

namespace vx::test {

class ProbeProviderTest : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    store().values.insert(probe::kUseSimulatedProbeKey, true);
  }
  void TearDown() override {
    container.reset();
    // Whatever the driver still runs ends on virtual time, so no coroutine is left suspended.
    clock.advance(std::chrono::seconds(120));
    LoginProviderTest::TearDown();
  }

  // Runs a task on virtual time (the driver and the simulated probe) until it ends.
  template <class T>
  T runVirtual(QCoro::Task<T> task, const std::source_location where = std::source_location::current()) {
    return runTask(std::move(task), virtualTime(clock), where);
  }
  // Ends this event-loop turn: the container's release check posted before it runs.
  static void endTurn() { QCoreApplication::processEvents(); }

  std::shared_ptr<probe::SorvaneT7Manager> manager() { return container->read(providers::sorvaneT7ManagerProvider); }
  probe::SimulatedBleCentral& central() { return dynamic_cast<probe::SimulatedBleCentral&>(manager()->central()); }
  probe::SimulatedProbe* addProbe(const QString& id, const QString& serial) {
    probe::SimulatedProbe::Setup setup;
    setup.remoteId = id;
    setup.advertisedName = QStringLiteral("Sorvane T7|") + serial;
    setup.friendlyName = QStringLiteral("Room 3");
    setup.serialNumber = serial;
    return central().addProbe(setup);
  }
  // Scans until the probes in range are known, then connects the driver to `id`.
  probe::SorvaneT7DevicePtr connectDriverTo(const QString& id) {
    EXPECT_TRUE(runVirtual(manager()->startScan()));
    clock.advance(std::chrono::milliseconds(10));
    EXPECT_TRUE(runVirtual(manager()->connectDevice(id)));
    return manager()->devices().value(id);
  }
  // The tenant setting `name` with `value` (null for none) on the stand-in.
  std::string preference(const char* name, const Json& value) {
    return standin->put("api/v1", "preferences", Json{{"name", name}, {"value", value}, {"default_value", ""}});
  }
};

}  // namespace vx::test
