#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "probe_driver/probe_gatt.h"
#include "probe_driver/simulated_ble_central.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"

namespace vx::probe {

// Reaches the manager's bridge operations.
class SorvaneT7ManagerTestAccess {
public:
  static QCoro::Task<bool> writeValue(SorvaneT7Manager& m, QString id, QString service, QString characteristic,
                                      QByteArray bytes) {
    return m._writeValue(id, service, characteristic, bytes);
  }
  static QCoro::Task<bool> power(SorvaneT7Manager& m, QString id) { return m._getPowerInformation(id); }
};

namespace test {

using namespace std::chrono_literals;

class RecordingSink final : public SorvaneT7LogSink {
public:
  void print(std::optional<SorvaneT7LogLevel>, const QString& text) override { lines.append(text); }
  QStringList lines;
};

// The driver on a simulated central, on virtual time, with a listener that records every
// published device map.
class ProbeDriverTest : public ::testing::Test {
protected:
  static inline const QString kA = QStringLiteral("AA:00:00:00:00:01");
  static inline const QString kB = QStringLiteral("BB:00:00:00:00:02");

  ProbeDriverTest() { manager = std::make_unique<SorvaneT7Manager>(central, &sink); }
  ~ProbeDriverTest() override {
    // Let whatever still runs finish, so no coroutine is left suspended.
    if (subscription) subscription->cancel();
    manager.reset();
    clock.advance(120s);
  }

  void listen() {
    subscription = manager->seededStream().listen(nullptr, [this](const DeviceMap& m) { maps.append(m); });
  }

  SimulatedProbe* addProbe(const QString& id, int rssi = -55, bool battery = true,
                           const QString& serial = QStringLiteral("T7000123")) {
    SimulatedProbe::Setup s;
    s.remoteId = id;
    s.advertisedName = QStringLiteral("Sorvane T7|") + serial;
    s.friendlyName = QStringLiteral("Room 3");
    s.serialNumber = serial;
    s.rssi = rssi;
    s.batteryService = battery;
    return central.addProbe(s);
  }

  // Runs a driver operation on virtual time until it finishes (at most `limit`, or the test fails).
  template <typename T>
  T run(QCoro::Task<T> task, std::chrono::milliseconds limit = 60s,
        const std::source_location where = std::source_location::current()) {
    return vx::test::runTask(std::move(task), vx::test::virtualTime(clock, limit), where);
  }
  // Starts an operation and leaves it running; its `value` is there once it ended.
  template <typename T>
  std::shared_ptr<vx::test::TaskState<T>> start(QCoro::Task<T> task) {
    return vx::test::startTask(std::move(task));
  }

  // Scans until the probes in range are in the map.
  void scan() {
    ASSERT_TRUE(run(manager->startScan()));
    clock.advance(10ms);
  }
  // Scans, connects to `id` and forgets what the wire and the log saw so far.
  void connectTo(const QString& id) {
    scan();
    ASSERT_TRUE(run(manager->connectDevice(id)));
    if (auto* p = central.probe(id)) p->clearLog();
  }

  SorvaneT7DevicePtr device(const QString& id) const { return manager->devices().value(id); }

  QStringList logLines() const {
    QStringList out;
    for (const auto& e : manager->logger().events()) out.append(e.message.mid(SorvaneT7Logger::kPrefix.size()));
    return out;
  }
  bool logged(const QString& line) const { return logLines().contains(line); }
  int countLogged(const QString& line) const { return logLines().count(line); }
  bool loggedStartingWith(const QString& start) const {
    for (const auto& l : logLines())
      if (l.startsWith(start)) return true;
    return false;
  }

  vx::ManualClock clock;
  vx::ManualClock::Scope scope{clock};
  RecordingSink sink;
  SimulatedBleCentral central;
  std::unique_ptr<SorvaneT7Manager> manager;
  BleSubscriptionPtr subscription;
  QList<DeviceMap> maps;
};

inline QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

}  // namespace test
}  // namespace vx::probe
