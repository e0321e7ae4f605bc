/*
 * Exercises the life of a connection on a simulated central: discovery and the first reads, signal
 * polling, reconnecting after a lost link and a requested disconnect. A probe has to be scanned
 * before it can be connected, because connecting looks the id up among the known devices. Results
 * are judged from the probe's record of reads and writes, the device state, the published maps and
 * the log. Tests that loop over cases build a central and a manager for each case, while the clock
 * and the log sink stay shared.
 */
#include "probe_fixture.h"

namespace vx::probe::test {
namespace {

class Connection : public ProbeDriverTest {};

TEST_F(Connection, ReadsDeviceInformationCalibrationAndPowerInOrderAndSubscribesToBattery) {
  auto* probe = addProbe(kA);
  probe->setValue(gatt::firmwareRevision, "2.4.1");
  scan();
  listen();
  ASSERT_TRUE(run(manager->connectDevice(kA)));
  // The comparison covers order and count, so an added, repeated or moved read fails here.
  EXPECT_EQ(probe->reads(),
            (QStringList{gatt::softwareRevision, gatt::modelNumber, gatt::hardwareRevision, gatt::firmwareRevision,
                         gatt::serialNumber, gatt::calibrationCharacteristic, gatt::powerCharacteristic}));
  EXPECT_TRUE(probe->isNotifying(gatt::batteryLevel));
  const auto d = device(kA);
  // The friendly name comes from the software revision characteristic, the first one read.
  EXPECT_EQ(d->friendlyName, QStringLiteral("Room 3"));
  EXPECT_EQ(d->firmwareRevision, QStringLiteral("2.4.1"));
  EXPECT_EQ(d->serialNumber, QStringLiteral("T7000123"));
  EXPECT_EQ(d->batteryLevel, 0x55);
  EXPECT_FALSE(d->isCharging);
  EXPECT_TRUE(d->batterySubscription);
  EXPECT_EQ(manager->connectedDeviceId(), kA);
  EXPECT_FALSE(central.isScanning());
  // Six services are found but only the three handled ones are listed by UUID.
  EXPECT_TRUE(
      logged("6 services discovered (3 handled): 0000180a-0000-1000-8000-00805f9b34fb, "
             "e5f5f000-c0ec-46ba-bd1f-b4c9f0da4208, 0000180f-0000-1000-8000-00805f9b34fb"));
  EXPECT_TRUE(logged("Discovered service `180a` for device `AA:00:00:00:00:01`"));
  ASSERT_FALSE(maps.isEmpty());
  EXPECT_TRUE(maps.back().value(kA)->connected());

  // Each battery notification is only the cue to read the power characteristic.
  probe->clearLog();
  probe->setPower(40, true);
  clock.advance(50ms);
  EXPECT_EQ(probe->reads(), QStringList{gatt::powerCharacteristic});
  EXPECT_EQ(d->batteryLevel, 40);
  EXPECT_TRUE(d->isCharging);
}

// The power characteristic does not depend on the battery service, so the level is still read once
// on connecting. Only the subscription is absent, and both service counts drop by one.
TEST_F(Connection, ProbeWithoutBatteryServiceStillConnectsAndReportsItsPower) {
  auto* probe = addProbe(kA, -55, false);
  scan();
  ASSERT_TRUE(run(manager->connectDevice(kA)));
  EXPECT_FALSE(device(kA)->batterySubscription);
  EXPECT_EQ(device(kA)->batteryLevel, 0x55);
  EXPECT_TRUE(probe->reads().contains(gatt::powerCharacteristic));
  EXPECT_TRUE(loggedStartingWith("5 services discovered (2 handled): "));
}

TEST_F(Connection, MalformedTextIsDecodedWithReplacementsAndAFailedReadStoresNone) {
  auto* probe = addProbe(kA);
  // 0xC3 opens a two-byte sequence but 0x28 is a plain "(", so the decoder puts U+FFFD in place of
  // 0xC3 and keeps the bracket.
  probe->setValue(gatt::softwareRevision, QByteArray("Ro\xC3\x28m"));
  probe->setReadFails(gatt::serialNumber, true);
  scan();
  ASSERT_TRUE(run(manager->connectDevice(kA)));
  EXPECT_EQ(device(kA)->friendlyName, QString::fromUtf8("Ro\xC3\x28m"));
  EXPECT_TRUE(device(kA)->friendlyName->contains(QChar(0xFFFD)));
  // A failed read leaves the field unset, which is distinct from an empty text, and does not make
  // the connect fail.
  EXPECT_FALSE(device(kA)->serialNumber.has_value());
  EXPECT_TRUE(
      loggedStartingWith("Warning: Error reading value on readValue for 2a25 on 180a, device AA:00:00:00:00:01. "
                         "type=BleGattError code=0x0002"));
}

TEST_F(Connection, FailedConnectsAnswerFalseAndSayWhy) {
  enum class Fault { refuse, hang, slowDiscovery, failingDiscovery, unknownId };
  const struct {
    Fault fault;
    const char* expected;  // start of an error line
    // Upper bound, in virtual time, on how long connectDevice may take to answer.
    std::chrono::milliseconds within;
  } cases[] = {
      {Fault::refuse,
       "Connect failed for AA:00:00:00:00:01 (rssi=-55, waitForConnection=true). type=BleConnectionError code=0x003e",
       1s},
      {Fault::hang, "Connect failed for AA:00:00:00:00:01 (rssi=-55, waitForConnection=true). type=BleTimeoutError",
       11s},
      {Fault::slowDiscovery, "Timed out discovering services for AA:00:00:00:00:01 after 10s.", 21s},
      {Fault::failingDiscovery, "Service discovery FAILED for AA:00:00:00:00:01 after 50 ms. connected=true rssi=-55. ",
       1s},
      {Fault::unknownId, "Device CC:00 not found, ignoring connectDevice.", 1s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // A new central and manager for each fault, so neither the probe's faulty behaviour nor old
    // log lines reach the next case.
    SimulatedBleCentral room;
    SorvaneT7Manager driver(room, &sink);
    SimulatedProbe::Setup s{kA, QStringLiteral("Sorvane T7|1"), {}, QStringLiteral("1")};
    auto* probe = room.addProbe(s);
    ASSERT_TRUE(run(driver.startScan()));
    clock.advance(10ms);
    switch (c.fault) {
      case Fault::refuse: probe->setConnectBehaviour(SimulatedProbe::ConnectBehaviour::refuse); break;
      case Fault::hang: probe->setConnectBehaviour(SimulatedProbe::ConnectBehaviour::hang); break;
      // 15 s is longer than the 10 s discovery limit named in the expected line, so the manager
      // gives up first.
      case Fault::slowDiscovery: probe->setDiscoveryDelay(15s); break;
      case Fault::failingDiscovery: probe->setDiscoveryFails(true); break;
      case Fault::unknownId: break;
    }
    const auto start = clock.elapsed();
    EXPECT_FALSE(run(driver.connectDevice(c.fault == Fault::unknownId ? QStringLiteral("CC:00") : kA)));
    EXPECT_LE(clock.elapsed() - start, c.within);
    bool found = false;
    for (const auto& e : driver.logger().events())
      found = found || e.message.startsWith(SorvaneT7Logger::kPrefix + QString::fromLatin1(c.expected));
    EXPECT_TRUE(found);
    // In these two cases the link itself came up, so the manager must also report that it abandons
    // the connect.
    if (c.fault == Fault::slowDiscovery || c.fault == Fault::failingDiscovery) {
      bool aborted = false;
      for (const auto& e : driver.logger().events())
        aborted = aborted ||
                  e.message.contains("Aborting connect for AA:00:00:00:00:01: service discovery did not complete.");
      EXPECT_TRUE(aborted);
    }
    // At the 10 s timeout a 15 s discovery still has 5 s to go. It has to end before `driver` and
    // `room` leave scope at the end of this pass.
    clock.advance(20s);  // the abandoned discovery finishes
  }
}

// All three calls are made before time moves, so the first is still pending when the others
// arrive. The second call for A joins that pending connect instead of queueing behind B, so the
// log shows two connects rather than three and B ends up as the connected probe.
TEST_F(Connection, ConnectForAnotherProbeWaitsForThePendingOneThenConnectsItsOwn) {
  addProbe(kA);
  addProbe(kB, -50, true, QStringLiteral("T7000456"));
  scan();
  auto a = start(manager->connectDevice(kA));
  auto b = start(manager->connectDevice(kB));
  auto a2 = start(manager->connectDevice(kA));
  clock.advance(100ms);
  EXPECT_FALSE(b->done);
  ASSERT_TRUE(vx::test::waitUntil([&] { return a->done && b->done && a2->done; }, vx::test::virtualTime(clock, 5s)));
  EXPECT_TRUE(a->value.value_or(false));
  EXPECT_TRUE(b->value.value_or(false));
  // The second call for A shared A's connect, which B's connect then replaced.
  EXPECT_TRUE(a2->value.value_or(false));
  EXPECT_EQ(countLogged("This is an T7. Connecting..."), 2);
  EXPECT_EQ(manager->connectedDeviceId(), kB);
  EXPECT_FALSE(central.isConnected(kA));
  // Replacing A's link with B's is deliberate, so it must not set off the reconnect logic for A.
  EXPECT_FALSE(loggedStartingWith("Unexpected disconnect"));
}

TEST_F(Connection, ConnectingTheConnectedProbeAgainKeepsItsLink) {
  addProbe(kA);
  connectTo(kA);
  int drops = 0;
  // Watching starts after the first connect, so a drop counted here can only come from the
  // repeated call.
  auto watch = central.subscribeConnectionState(kA, nullptr, [&](BleConnectionState s) {
    if (s == BleConnectionState::disconnected) ++drops;
  });
  ASSERT_TRUE(run(manager->connectDevice(kA)));
  EXPECT_EQ(drops, 0);
  EXPECT_FALSE(loggedStartingWith("Disconnected from device"));
  // The callback refers to the local `drops`, which is gone by the time the fixture takes the
  // manager down.
  watch->cancel();
}

// After five polls at -95 the sixth, -40, pushes the oldest out: (4 * -95 - 40) / 5 = -84.0, which
// clears the warning. In the second case the averages are -80, -87.5 and -90.0, and exactly -90
// does not yet count as low.
TEST_F(Connection, AveragesTheLastFivePolledSignalStrengths) {
  struct Case {
    std::vector<int> polled;
    std::vector<QString> expectedLines;
    std::vector<QString> absentPrefixes;
  };
  const QString id = kA;
  const std::vector<Case> cases = {
      {{-95, -95, -95, -95, -95, -40},
       {"Low averaged RSSI (-95.0) for device " + id + ", showing warning",
        "Averaged RSSI recovered (-84.0) for device " + id + ", clearing warning"},
       {}},
      {{-80, -95, -95}, {}, {"Low averaged RSSI"}},
  };
  for (const auto& c : cases) {
    SimulatedBleCentral room;
    SorvaneT7Manager driver(room, &sink);
    auto* probe = room.addProbe(SimulatedProbe::Setup{id, "Sorvane T7|1", {}, "1"});
    ASSERT_TRUE(run(driver.startScan()));
    clock.advance(10ms);
    ASSERT_TRUE(run(driver.connectDevice(id)));
    clock.advance(100ms);  // so that each 4 s step below holds one poll and its read
    bool sawLowAtFirstPoll = false;
    for (std::size_t i = 0; i < c.polled.size(); ++i) {
      probe->setRssi(c.polled[i]);
      clock.advance(4s);
      // The average is taken over the polls so far, so a single reading of -95 is already enough
      // for the warning.
      if (i == 0) sawLowAtFirstPoll = driver.devices().value(id)->isLowSignal;
    }
    QStringList lines;
    for (const auto& e : driver.logger().events()) lines.append(e.message.mid(SorvaneT7Logger::kPrefix.size()));
    // Exactly one line is expected although the average stays low over several polls: the warning
    // is logged on the change, not on each poll.
    for (const auto& l : c.expectedLines) EXPECT_EQ(lines.count(l), 1) << l.toStdString();
    for (const auto& p : c.absentPrefixes)
      for (const auto& l : lines) EXPECT_FALSE(l.startsWith(p)) << l.toStdString();
    EXPECT_EQ(sawLowAtFirstPoll, c.polled.front() < -90);
    EXPECT_FALSE(driver.devices().value(id)->isLowSignal);
    clock.advance(1s);
  }
}

// The distance is measured from the stored value, not from the previous poll. From -60, a poll of
// -68 is 8 dB away and ignored; -69 is 9 dB away and stored, although it differs from the last
// poll by just 1.
TEST_F(Connection, StoresAPolledSignalStrengthThatMovedByMoreThan8dB) {
  auto* probe = addProbe(kA, -60);
  connectTo(kA);
  listen();
  // Taken after listen(), so a map delivered on subscribing belongs to the baseline.
  const auto before = maps.size();
  probe->setRssi(-68);
  clock.advance(4s);
  EXPECT_EQ(device(kA)->rssi, -60);
  EXPECT_EQ(maps.size(), before);
  probe->setRssi(-69);
  clock.advance(4s);
  EXPECT_EQ(device(kA)->rssi, -69);
  EXPECT_TRUE(logged("RSSI updated for device: AA:00:00:00:00:01, new RSSI: -69"));
  EXPECT_EQ(maps.size(), before + 1);
}

// 8 s hold two polls, hence two log lines: a failed read does not stop the polling. The window
// stays empty, so no average is built from missing values.
TEST_F(Connection, SkipsThePollWhenTheCentralCannotReadTheSignalStrength) {
  auto* probe = addProbe(kA, -60);
  central.setRssiSupported(false);
  connectTo(kA);
  probe->setRssi(-99);
  clock.advance(8s);
  EXPECT_EQ(device(kA)->rssi, -60);
  EXPECT_TRUE(device(kA)->rssiWindow.isEmpty());
  EXPECT_EQ(countLogged("Failed to read RSSI: BleNotSupportedError: Reading the signal strength is not supported"), 2);
}

TEST_F(Connection, LinkDropMidExamReconnectsAndReadingsFlowAgain) {
  auto* probe = addProbe(kA);
  connectTo(kA);
  run(manager->startReadMode());
  listen();
  probe->sendReading(60, 70);
  ASSERT_EQ(device(kA)->resistance, 60);
  // Copied now, because the device's own stamp is overwritten by the next reading.
  const auto firstStamp = device(kA)->lastReadingAt;

  probe->clearLog();
  probe->dropLink();
  EXPECT_TRUE(logged("Unexpected disconnect for device AA:00:00:00:00:01, attempting reconnect."));
  EXPECT_TRUE(logged("Reconnect attempt 1/2 for AA:00:00:00:00:01"));
  // One millisecond short of the 1 s pause before the first attempt, so the link must still be
  // down.
  clock.advance(999ms);
  EXPECT_FALSE(probe->isConnected());
  clock.advance(2s);
  ASSERT_TRUE(probe->isConnected());
  EXPECT_TRUE(logged("Reconnected to device AA:00:00:00:00:01 on attempt 1"));
  // The rediscovery's power read re-arms the probe, and read mode is started again with the
  // notifications the probe forgot with the link.
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), (QList<QByteArray>{hex("5205"), hex("5205")}));
  const auto writes = probe->writes();
  ASSERT_EQ(writes.size(), 2);
  // The write spacing holds across the reconnect as well.
  EXPECT_GE(writes[1].at - writes[0].at, 100ms);
  EXPECT_TRUE(probe->isNotifying(gatt::readingCharacteristic));
  EXPECT_TRUE(probe->readModeOn());

  const auto published = maps.size();
  clock.advance(5ms);
  probe->sendReading(61, 72);
  EXPECT_EQ(device(kA)->resistance, 61);
  EXPECT_EQ(device(kA)->pressure, 72);
  EXPECT_GT(device(kA)->lastReadingAt, firstStamp);
  // One reading publishes exactly one map, so listeners are neither skipped nor notified twice
  // after the reconnect.
  EXPECT_EQ(maps.size(), published + 1);
}

TEST_F(Connection, GivesUpAfterTwoFailedReconnectAttempts) {
  auto* probe = addProbe(kA);
  connectTo(kA);
  // Set after the first connect, so that only the reconnect attempts are refused.
  probe->setConnectBehaviour(SimulatedProbe::ConnectBehaviour::refuse);
  listen();
  probe->dropLink();
  clock.advance(1150ms);  // the 1 s pause, then a refused connect
  EXPECT_TRUE(loggedStartingWith("Reconnect attempt 1 failed for AA:00:00:00:00:01: BleConnectionError"));
  EXPECT_TRUE(logged("Reconnect attempt 2/2 for AA:00:00:00:00:01"));
  // At 1150 ms the second attempt has been announced but is still in its pause, so its failure
  // must not be logged yet.
  EXPECT_FALSE(loggedStartingWith("Reconnect attempt 2 failed"));
  clock.advance(1100ms);
  EXPECT_TRUE(loggedStartingWith("Reconnect attempt 2 failed for AA:00:00:00:00:01"));
  EXPECT_TRUE(logged("Failed to reconnect to AA:00:00:00:00:01 after 2 attempts."));
  // Giving up has to reach the listeners: the last published map shows the probe as disconnected.
  EXPECT_FALSE(maps.back().value(kA)->connected());
  EXPECT_EQ(manager->connectedDeviceId(), std::nullopt);
}

TEST_F(Connection, RequestedDisconnectStopsReadModeAndDoesNotReconnect) {
  auto* probe = addProbe(kA);
  connectTo(kA);
  run(manager->startReadMode());
  probe->clearLog();
  ASSERT_TRUE(run(manager->disconnectDevice()));
  // Read mode was started with 5205, which clearLog() removed from the record; the one write left
  // is the stop command, and it has to go out while the link is still up.
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), QList<QByteArray>{hex("5200")});
  EXPECT_FALSE(probe->isConnected());
  EXPECT_TRUE(logged("Disconnected from device Room 3."));
  // Far longer than both reconnect attempts with their pauses, so an unwanted reconnect would have
  // shown by now.
  clock.advance(30s);
  EXPECT_FALSE(loggedStartingWith("Unexpected disconnect"));
  EXPECT_FALSE(probe->isConnected());
  // With no connected device left, a second request answers false and logs why instead of touching
  // the probe again.
  EXPECT_FALSE(run(manager->disconnectDevice()));
  EXPECT_TRUE(logged("No device connected, ignoring disconnectDevice."));
}

}  // namespace
}  // namespace vx::probe::test
