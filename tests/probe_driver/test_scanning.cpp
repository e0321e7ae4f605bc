/*
 * Checks how advertisements become the manager's device map: which probes are admitted, when a
 * changed signal is stored, when a silent probe is dropped, and what clearing does to a running or
 * new scan. Probes are placed in a simulated central, and advancing the manual clock lets
 * advertising and ageing take place. Published maps are collected from the moment a test starts
 * listening, beginning with the map current at that time, so counts and indexes are relative to
 * it.
 */
#include "probe_fixture.h"

namespace vx::probe::test {
namespace {

class Scanning : public ProbeDriverTest {};

TEST_F(Scanning, AdmitsProbesByNameAndSignal) {
  const struct {
    const char* id;
    const char* name;
    int rssi;
    bool admitted;
  } cases[] = {
      {"01", "Sorvane T7|A1", -79, true},
      {"02", "Sorvane T7|A2", -80, true},
      {"03", "Sorvane T7|A3", -81, false},
      {"04", "Sorvane-DFU", -40, false},
      {"05", "sorvane t7|A5", -40, false},
      {"06", "Thermometer", -40, false},
      {"07", "", -40, false},
  };
  // Rows 01 to 03 differ in signal around the limit: -80 is still admitted, -81 is not. The other
  // rows have a strong -40, so their name alone keeps them out; "sorvane t7|A5" shows that case
  // matters.
  for (const auto& c : cases) {
    SimulatedProbe::Setup s;
    s.remoteId = QString::fromLatin1(c.id);
    s.advertisedName = QString::fromLatin1(c.name);
    s.rssi = c.rssi;
    central.addProbe(s);
  }
  listen();
  scan();
  for (const auto& c : cases) EXPECT_EQ(manager->devices().contains(QString::fromLatin1(c.id)), c.admitted) << c.name;
  EXPECT_EQ(manager->devices().keys(), (QStringList{"01", "02"}));
  EXPECT_TRUE(logged("Discarding device because RSSI is below -80: Sorvane T7|A3 (-81)"));
  EXPECT_TRUE(logged("New BLE Device found: 01 Sorvane T7|A1 (-79)"));
  ASSERT_FALSE(maps.isEmpty());
  EXPECT_EQ(maps.back().keys(), (QStringList{"01", "02"}));
}

TEST_F(Scanning, StoresANewSignalStrengthOnlyWhenItMovedByAtLeast16dB) {
  auto* probe = addProbe(kA, -60);
  listen();
  scan();
  const auto publications = maps.size();
  probe->setRssi(-70);
  clock.advance(1s);
  EXPECT_EQ(device(kA)->rssi, -60);
  EXPECT_EQ(maps.size(), publications);

  // The change is measured from the stored value, not from the last one heard: -76 is only 6 dB
  // from -70 but 16 dB from the stored -60, so it is taken over and published.
  probe->setRssi(-76);
  clock.advance(1s);
  EXPECT_EQ(device(kA)->rssi, -76);
  EXPECT_TRUE(logged("Re-discovered BLE Device: Sorvane T7|T7000123 (-76)"));
  EXPECT_EQ(maps.size(), publications + 1);
}

TEST_F(Scanning, ProbeThatStopsAdvertisingAgesOutAfterSixSeconds) {
  auto* a = addProbe(kA);
  addProbe(kB, -50, true, QStringLiteral("T7000456"));
  listen();
  scan();
  ASSERT_EQ(manager->devices().size(), 2);
  const auto object = device(kA);
  a->setAdvertising(false);
  clock.advance(5400ms);
  EXPECT_TRUE(manager->devices().contains(kA));
  // The two checks fall at 5.4 s and 6.5 s, on either side of the six-second limit, which leaves
  // room for the last advertisement having been heard slightly before advertising was switched
  // off.
  clock.advance(1100ms);
  EXPECT_FALSE(manager->devices().contains(kA));
  EXPECT_EQ(maps.back().keys(), QStringList{kB});
  // A probe seen again is a new device.
  a->setAdvertising(true);
  clock.advance(600ms);
  ASSERT_TRUE(manager->devices().contains(kA));
  // This compares identity, not content: a pointer held from before the probe vanished is no
  // longer the object in the map.
  EXPECT_NE(device(kA), object);
}

TEST_F(Scanning, KeepsTheConnectedProbeInTheMapAfterItStoppedAdvertising) {
  addProbe(kA);
  connectTo(kA);
  // A connected probe does not advertise, so it leaves the scan results.
  ASSERT_TRUE(run(manager->startScan()));
  // Far beyond the six seconds after which a silent probe is dropped, so the connection is what
  // keeps the entry.
  clock.advance(20s);
  ASSERT_TRUE(manager->devices().contains(kA));
  EXPECT_EQ(manager->connectedDeviceId(), kA);
}

TEST_F(Scanning, StartWithClearDisconnectsEmptiesAndPublishesBeforeScanning) {
  addProbe(kA);
  connectTo(kA);
  listen();
  ASSERT_TRUE(run(manager->startScan(true)));
  EXPECT_TRUE(sink.lines.contains("Clearing devices"));
  // The empty map went out before the scan refilled it.
  ASSERT_GE(maps.size(), 2);
  EXPECT_TRUE(maps[1].isEmpty());
  clock.advance(1s);
  EXPECT_FALSE(central.isConnected(kA));
  EXPECT_TRUE(manager->devices().contains(kA));
  // The disconnect was asked for by the clearing scan, so it must not be reported as a lost
  // connection.
  EXPECT_FALSE(loggedStartingWith("Unexpected disconnect"));
}

TEST_F(Scanning, StartWhileScanningStillClearsThenRefuses) {
  addProbe(kA);
  scan();
  listen();
  // Clearing comes before the check for a running scan, so a false result does not mean that
  // nothing changed: the map has been emptied all the same.
  EXPECT_FALSE(run(manager->startScan(true)));
  EXPECT_TRUE(logged("Cannot start a new BLE scan. Scan already in progress."));
  ASSERT_GE(maps.size(), 2);
  EXPECT_TRUE(maps[1].isEmpty());
  clock.advance(600ms);
  EXPECT_TRUE(manager->devices().contains(kA));
  // The first stop succeeds because the refused start left the earlier scan running; the second
  // finds nothing to stop.
  EXPECT_TRUE(run(manager->stopScan()));
  EXPECT_FALSE(run(manager->stopScan()));
  EXPECT_TRUE(logged("Cannot stop BLE scan. Scan is not in progress."));
}

TEST_F(Scanning, EveryListenerGetsTheCurrentMapFirstThenTheSameLaterMaps) {
  QList<QStringList> first, second;
  auto s1 = manager->seededStream().listen(nullptr, [&](const DeviceMap& m) { first.append(m.keys()); });
  EXPECT_EQ(first, QList<QStringList>{QStringList{}});
  addProbe(kA);
  scan();
  auto s2 = manager->seededStream().listen(nullptr, [&](const DeviceMap& m) { second.append(m.keys()); });
  // A late listener gets one map with the present state, not the empty map that the first listener
  // had received earlier.
  EXPECT_EQ(second, QList<QStringList>{QStringList{kA}});
  addProbe(kB, -50, true, QStringLiteral("T7000456"));
  clock.advance(600ms);
  EXPECT_EQ(first.back(), (QStringList{kA, kB}));
  EXPECT_EQ(second.back(), (QStringList{kA, kB}));
  // The callbacks write to the local lists by reference, so both subscriptions end before the
  // lists go out of scope.
  s1->cancel();
  s2->cancel();
}

}  // namespace
}  // namespace vx::probe::test
