/*
 * Drives the manager's read mode against a simulated probe: the commands it writes, how raw
 * notifications become resistance and pressure, and what a stop or a power update does afterwards.
 * The fixture connects one probe before a test starts, and the tests compare the probe's write
 * log, the device object and the published maps. Time comes from a manual clock that the tests
 * advance by hand. The last test builds its own manager because it needs one without a connection.
 */
#include "probe_fixture.h"

namespace vx::probe::test {
namespace {

class ReadMode : public ProbeDriverTest {
protected:
  void SetUp() override {
    probe = addProbe(kA);
    connectTo(kA);
  }
  SimulatedProbe* probe = nullptr;
};

TEST_F(ReadMode, StartWritesR05AndSubscribesToReadings) {
  run(manager->startReadMode());
  // The command is two raw bytes, the ASCII letter R (0x52) and the binary value 5, not the text
  // "R05".
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), QList<QByteArray>{hex("5205")});
  EXPECT_TRUE(probe->isNotifying(gatt::readingCharacteristic));
  EXPECT_TRUE(device(kA)->isOnReadMode());
  EXPECT_TRUE(logged("Read mode started."));
}

TEST_F(ReadMode, PublishesReadingsOfTwoOrMoreBytesOnly) {
  run(manager->startReadMode());
  listen();
  const struct {
    const char* bytes;
    bool published;
    int resistance, pressure;
  } cases[] = {
      {"407f", true, 64, 127},
      {"3a2bff", true, 58, 43},  // bytes after the second are ignored
      {"01", false, 58, 43},  // too short: nothing changes
      {"", false, 58, 43},
      {"000000000000000000000000", false, 0, 0},  // 12 bytes: the probe does not touch the skin
  };
  // The rows share one device and build on each other: "3a2bff" leaves 0x3a = 58 and 0x2b = 43,
  // and the two short rows must still find those values. Reordering the table changes what they
  // should expect.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const auto before = maps.size();
    const auto stamp = device(kA)->lastReadingAt;
    // Moves time on, so a stamp renewed by mistake for an ignored row would show up as a
    // difference.
    clock.advance(5ms);
    probe->sendRawReading(hex(c.bytes));
    EXPECT_EQ(maps.size(), before + (c.published ? 1 : 0));
    EXPECT_EQ(device(kA)->lastReadingAt != stamp, c.published);
    EXPECT_EQ(device(kA)->resistance, c.resistance);
    EXPECT_EQ(device(kA)->pressure, c.pressure);
  }
  EXPECT_TRUE(logged("Resistance:  64 Pressure: 127"));
}

TEST_F(ReadMode, NoReadingBetweenTwoReadingsZeroesWithoutPublishing) {
  run(manager->startReadMode());
  listen();
  probe->sendReading(0x30, 0x10);
  const auto stamp = device(kA)->lastReadingAt;
  const auto published = maps.size();
  // The bytes are 0x07 rather than zero to show that the length of 12 marks the missing contact.
  // Read as an ordinary reading they would give 7 and 7.
  probe->sendRawReading(QByteArray(12, '\x07'));
  EXPECT_EQ(device(kA)->resistance, 0);
  EXPECT_EQ(device(kA)->pressure, 0);
  EXPECT_EQ(maps.size(), published);
  probe->sendReading(0x31, 0x11);
  EXPECT_EQ(device(kA)->resistance, 49);
  EXPECT_EQ(device(kA)->pressure, 17);
  EXPECT_NE(device(kA)->lastReadingAt, stamp);  // even within the same millisecond
  EXPECT_EQ(maps.size(), published + 1);
}

TEST_F(ReadMode, StartingAgainReplacesTheSubscription) {
  run(manager->startReadMode());
  run(manager->startReadMode());
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), (QList<QByteArray>{hex("5205"), hex("5205")}));
  listen();
  const auto before = maps.size();
  probe->sendReading(10, 20);
  // A first subscription left in place would deliver this reading twice and raise the count by
  // two.
  EXPECT_EQ(maps.size(), before + 1);
}

TEST_F(ReadMode, StopWritesR00KeepsTheLastReadingShownAndZeroesItLater) {
  run(manager->startReadMode());
  probe->sendReading(80, 90);
  listen();
  // Drops the start command from the log, so that the stop command is the sole entry compared
  // below.
  probe->clearLog();
  run(manager->stopReadMode());
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), QList<QByteArray>{hex("5200")});
  EXPECT_FALSE(device(kA)->isOnReadMode());
  ASSERT_FALSE(maps.isEmpty());
  EXPECT_EQ(maps.back().value(kA)->resistance, 80);
  // The values are zeroed 500 ms after the stop: at 499 ms the 80 is still there, and one more
  // millisecond clears it.
  clock.advance(499ms);
  EXPECT_EQ(device(kA)->resistance, 80);
  clock.advance(1ms);
  EXPECT_EQ(device(kA)->resistance, 0);
  EXPECT_EQ(device(kA)->pressure, 0);
  EXPECT_TRUE(logged("Read Mode Stopped."));
}

TEST_F(ReadMode, PowerUpdateWhileReadingAndNotChargingRearmsTheProbe) {
  run(manager->startReadMode());
  probe->clearLog();
  // The first byte is the battery level (0x55 = 85) and the second the charging flag, 00 here and
  // 01 in the second half of the test.
  probe->setValue(gatt::powerCharacteristic, hex("5500aabbccddeeff"));
  ASSERT_TRUE(run(SorvaneT7ManagerTestAccess::power(*manager, kA)));
  EXPECT_EQ(device(kA)->batteryLevel, 85);
  EXPECT_FALSE(device(kA)->isCharging);
  EXPECT_TRUE(logged("Battery stopped charging, enabling read mode again."));
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), QList<QByteArray>{hex("5205")});
  // While charging nothing is resent.
  probe->clearLog();
  probe->setValue(gatt::powerCharacteristic, hex("5501000000000000"));
  ASSERT_TRUE(run(SorvaneT7ManagerTestAccess::power(*manager, kA)));
  EXPECT_TRUE(device(kA)->isCharging);
  EXPECT_TRUE(probe->writes().isEmpty());
}

TEST(ReadModeWithoutProbe, StartAndStopRefuseAndWriteNothing) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  RecordingSink sink;
  SimulatedBleCentral central;
  // The manager is given the central and the sink from outside, so both are declared before it and
  // are destroyed after it.
  SorvaneT7Manager manager(central, &sink);
  vx::spawn(manager.startReadMode());
  vx::spawn(manager.stopReadMode());
  clock.advance(1s);
  QStringList lines;
  for (const auto& e : manager.logger().events()) lines.append(e.message);
  EXPECT_TRUE(lines.contains(SorvaneT7Logger::kPrefix + "No device connected, ignoring startReadMode."));
  EXPECT_TRUE(lines.contains(SorvaneT7Logger::kPrefix + "No device connected, ignoring stopReadMode."));
}

}  // namespace
}  // namespace vx::probe::test
