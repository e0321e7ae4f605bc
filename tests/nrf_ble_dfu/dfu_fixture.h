#pragma once

#include <QSignalSpy>
#include <memory>

#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "package_writer.h"
#include "platform/fakes/fake_platform_services.h"
#include "probe_driver/probe_fixture.h"
#include "support/hook_scope.h"
#include "support/uncaught_errors.h"
#include "utils/sqlite/logger.h"

namespace vx::dfu::test {

using namespace std::chrono_literals;
using probe::SimulatedProbe;
namespace gatt = probe::gatt;
namespace packages = vx::firmware_packages;

// The driver's simulated room with fake platform services (temporary folder, per-machine store)
// and a firmware-update client of the test's own.
class DfuTest : public probe::test::ProbeDriverTest {
protected:
  ~DfuTest() override { Logger::resetForTesting(); }

  static inline const QString kRevision = QStringLiteral("0056");

  // A probe that is already in its bootloader.
  SimulatedProbe* addBootloader(const QString& id) {
    auto* p = addProbe(id);
    p->enterBootloader();
    return p;
  }
  void connectBootloader(const QString& id) { run(central.connect(id, 10s)); }

  // The package of an image of `size` bytes with the build's 141-byte init packet.
  static QByteArray package(int size, const QString& revision = kRevision) {
    return packages::packageFor(revision, packages::makeImage(revision, size));
  }
  void extract(const QByteArray& zip) { run(dfu.extractZip(zip)); }

  // Runs the update against a connected bootloader to its end.
  vx::test::TaskState<void> update(const QString& id) {
    return vx::test::settleTask(dfu.updateFirmware(central, probe::BleDevice{id}, progress),
                                vx::test::virtualTime(clock, 120s));
  }
  static QString messageOf(const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const DfuError& e) {
      return e.message();
    } catch (const probe::BleError& e) {
      return e.typeName() + QStringLiteral(": ") + e.text();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
  }

  std::unique_ptr<platform::PlatformServices> services = platform::fakes::makeFakePlatformServices();
  vx::test::HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, services.get(),
                                                                 platform::services()};
  NrfBleDfu dfu;
  DfuProgressState progress;
};

}  // namespace vx::dfu::test
