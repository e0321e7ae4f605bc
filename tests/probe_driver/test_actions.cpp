/*
 * Drives the manager's write operations against a simulated probe on virtual time and checks the
 * bytes on the wire, their spacing, the answers, the log lines and the stored device state. The
 * fixture connects one probe and empties its record, so commands() holds only what a test itself
 * caused. A test either runs an operation to its end or starts it and moves the clock by hand to
 * look at a state in between. The two tests without the fixture cover a manager that has no
 * connected probe and the clean-up of names, which needs neither probe nor clock.
 */
#include "probe_fixture.h"

namespace vx::probe::test {
namespace {

class Actions : public ProbeDriverTest {
protected:
  // The extra second is longer than the 100 ms write spacing, so a write made while connecting
  // cannot delay the first write of a test. The record is cleared again because something may
  // still have reached the probe in that second.
  void SetUp() override {
    probe = addProbe(kA);
    connectTo(kA);
    clock.advance(1s);
    probe->clearLog();
  }
  // Keeps the order of the writes but drops their times and write type; tests that need those read
  // probe->writes().
  QList<QByteArray> commands() const { return probe->writtenBytes(gatt::commandCharacteristic); }
  SimulatedProbe* probe = nullptr;
};

// Parameters 120 and 40 end up as the last two bytes in reverse order: 40 is 0x28, 120 is 0x78,
// hence "...2878". Volume 266 is 0x10a, so the wire carries just 0x0a while the log line still
// shows 266.
TEST_F(Actions, EachCommandGoesOnTheWireAsItsExactBytes) {
  using Op = std::function<QCoro::Task<bool>(SorvaneT7Manager&)>;
  const struct {
    const char* name;
    Op op;
    // One entry for each expected write, in order: the find-me beep sends a volume command and
    // then the tones. An unknown beep number expects no write at all, yet the operation still
    // answers true.
    std::vector<const char*> bytes;
    const char* logLine;
  } cases[] = {
      {"measurement parameters",
       [](SorvaneT7Manager& m) { return m.setMeasurementParameters(120, 40); },
       {"4d0f0100ff2878"},
       "SorvaneT7Device::setMeasurementParameters()"},
      {"volume", [](SorvaneT7Manager& m) { return m.setVolume(5); }, {"4e05"}, "Probe volume set to 5"},
      {"volume low byte", [](SorvaneT7Manager& m) { return m.setVolume(266); }, {"4e0a"}, "Probe volume set to 266"},
      {"chime", [](SorvaneT7Manager& m) { return m.playChime(5); }, {"4705"}, "Playing a chime with ID: 5"},
      {"tone", [](SorvaneT7Manager& m) { return m.playTone(1, 2); }, {"470102"}, "Playing a tone..."},
      {"test tone", [](SorvaneT7Manager& m) { return m.playTestTone(); }, {"479664"}, "Playing a test tone."},
      {"tones", [](SorvaneT7Manager& m) { return m.playTones(hex("0102")); }, {"470102"}, "Playing some tones..."},
      {"point chime", [](SorvaneT7Manager& m) { return m.buhBeep(0); }, {"4705"}, "Playing a chime with ID: 5"},
      {"exam chime", [](SorvaneT7Manager& m) { return m.buhBeep(1); }, {"4706"}, "Playing a chime with ID: 6"},
      {"find me",
       [](SorvaneT7Manager& m) { return m.buhBeep(2); },
       {"4e0a", "4719297d1a5610962419290064"},
       "Playing some tones..."},
      {"unknown beep", [](SorvaneT7Manager& m) { return m.buhBeep(7); }, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    probe->clearLog();
    EXPECT_TRUE(run(c.op(*manager)));
    // 300 ms also outlasts the write spacing, so a second write that was held back is recorded
    // before the comparison.
    clock.advance(300ms);  // a chime that was not waited for
    QList<QByteArray> expected;
    for (const char* b : c.bytes) expected.append(hex(b));
    // Whole lists are compared, so an extra, repeated or swapped write fails as well as a wrong
    // byte.
    EXPECT_EQ(commands(), expected);
    if (c.logLine) {
      EXPECT_TRUE(logged(QString::fromLatin1(c.logLine)));
    }
    for (const auto& w : probe->writes()) EXPECT_TRUE(w.withResponse);
  }
}

// All three operations start before the clock moves, so they compete for the same probe and have
// to queue.
TEST_F(Actions, WritesToOneProbeAreAtLeast100msApart) {
  auto r1 = start(manager->setVolume(3));
  auto r2 = start(manager->buhBeep(0));
  auto r3 = start(manager->setMeasurementParameters(90, 30));
  clock.advance(1s);
  // `value` stays empty until an operation has ended, so this also proves that none is still
  // waiting after the second.
  ASSERT_TRUE(r1->value.has_value() && r2->value.has_value() && r3->value.has_value());
  const auto writes = probe->writes();
  ASSERT_EQ(writes.size(), 3);
  EXPECT_EQ(writes[0].bytes, hex("4e03"));
  EXPECT_GE(writes[1].at - writes[0].at, 100ms);
  EXPECT_GE(writes[2].at - writes[1].at, 100ms);
  // Two gaps of 100 ms make 200 ms; the limit leaves 60 ms of slack, too little for a third gap.
  EXPECT_LT(writes[2].at - writes[0].at, 260ms);
  EXPECT_TRUE(logged("Manager throttling write to the probe... "));
}

// The tab is removed rather than turned into a space, giving "Room1", and the outer spaces go too.
// The second write shows that an ordinary inner space survives. On the wire the name follows the
// letter F.
TEST_F(Actions, FriendlyNameIsWrittenAndStoredAfterTheWriteSucceeded) {
  // Started rather than run, because the check after 1 ms needs the write still unacknowledged.
  auto result = start(manager->setFriendlyName(QStringLiteral("  Room\t1 ")));
  clock.advance(1ms);
  EXPECT_EQ(device(kA)->friendlyName, QStringLiteral("Room 3"));  // not before the probe acknowledged
  clock.advance(100ms);
  ASSERT_TRUE(result->value.value_or(false));
  EXPECT_EQ(commands(), QList<QByteArray>{QByteArray("FRoom1")});
  EXPECT_EQ(device(kA)->friendlyName, QStringLiteral("Room1"));
  EXPECT_EQ(probe->friendlyName(), QStringLiteral("Room1"));
  EXPECT_TRUE(logged("Friendly name set to Room1"));

  probe->clearLog();
  ASSERT_TRUE(run(manager->setFriendlyName(QStringLiteral("Room 1"))));
  EXPECT_EQ(commands(), QList<QByteArray>{QByteArray("FRoom 1")});
}

// The stored name may change only on success; otherwise the map would show a name the probe does
// not have.
TEST_F(Actions, FailedNameWriteLeavesTheNameAsItWas) {
  probe->setWriteFails(gatt::commandCharacteristic, true);
  EXPECT_FALSE(run(manager->setFriendlyName(QStringLiteral("Room 9"))));
  EXPECT_EQ(device(kA)->friendlyName, QStringLiteral("Room 3"));
  EXPECT_TRUE(
      loggedStartingWith("Warning: Error writing to characteristic e5f50001-c0ec-46ba-bd1f-b4c9f0da4208 on "
                         "service e5f5f000-c0ec-46ba-bd1f-b4c9f0da4208 for device: AA:00:00:00:00:01. "
                         "type=BleGattError code=0x0003 text=\""));
  // The count includes the leading F: 1 + 6 bytes for "Room 9" gives 7.
  EXPECT_TRUE(logged("Value to write (7 bytes): 46 52 6f 6f 6d 20 39"));
}

TEST_F(Actions, FindMeStopsWhenTheVolumeCannotBeSet) {
  probe->setWriteFails(gatt::commandCharacteristic, true);
  EXPECT_FALSE(run(manager->buhBeep(2)));
  // The simulated probe records refused writes too, so the single entry means the tones were not
  // even attempted.
  EXPECT_EQ(commands(), QList<QByteArray>{hex("4e0a")});
  EXPECT_TRUE(logged("Failed to set the volume to the maximum."));
  EXPECT_FALSE(run(manager->playTestTone()));
  EXPECT_TRUE(logged("Failed to play a test tone."));
}

// The public operations take no device id, so the test access is used to aim a write at a probe
// that was scanned but not connected.
TEST_F(Actions, WriteToAProbeWhoseServicesWereNeverDiscoveredFails) {
  addProbe(kB, -50, true, QStringLiteral("T7000456"));
  scan();
  ASSERT_TRUE(manager->devices().contains(kB));
  const auto before = nowMillis();
  // Counted before and after, so that errors logged earlier do not affect the expected three.
  const auto errorsBefore = std::count_if(manager->logger().events().begin(), manager->logger().events().end(),
                                          [](const auto& e) { return e.level == SorvaneT7LogLevel::error; });
  EXPECT_FALSE(run(SorvaneT7ManagerTestAccess::writeValue(*manager, kB, gatt::probeService, gatt::commandCharacteristic,
                                                          hex("5205"))));
  const auto errorsAfter = std::count_if(manager->logger().events().begin(), manager->logger().events().end(),
                                         [](const auto& e) { return e.level == SorvaneT7LogLevel::error; });
  EXPECT_EQ(errorsAfter - errorsBefore, 3);
  EXPECT_TRUE(logged(" -------------------------------- "));
  // The stamp is set even though the write failed. It may equal `before`, since virtual time need
  // not have moved.
  EXPECT_GE(device(kB)->lastWriteAt, before);
  EXPECT_FALSE(run(SorvaneT7ManagerTestAccess::writeValue(*manager, "nope", gatt::probeService,
                                                          gatt::commandCharacteristic, hex("5205"))));
  EXPECT_TRUE(logged("Device nope not found, ignoring _writeValue."));
}

TEST(ActionsWithoutProbe, RefuseWithTheirOwnMessage) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  RecordingSink sink;
  SimulatedBleCentral central;
  // Declared last and so destroyed first, while the central and the sink it was given still exist.
  SorvaneT7Manager manager(central, &sink);
  using Op = std::function<QCoro::Task<bool>(SorvaneT7Manager&)>;
  const std::vector<std::pair<Op, QString>> cases = {
      {[](SorvaneT7Manager& m) { return m.setMeasurementParameters(1, 2); },
       "No device connected, ignoring setMeasurementParameters."},
      {[](SorvaneT7Manager& m) { return m.setVolume(1); }, "No device connected, ignoring setVolume."},
      {[](SorvaneT7Manager& m) { return m.setFriendlyName("x"); }, "No device connected, ignoring setFriendlyName."},
      {[](SorvaneT7Manager& m) { return m.playTones(hex("01")); }, "No device connected, ignoring playTones."},
      {[](SorvaneT7Manager& m) { return m.playChime(5); }, "No device connected, ignoring playChime."},
      {[](SorvaneT7Manager& m) { return m.playTone(1, 2); }, "No device connected, ignoring playTone."},
  };
  for (const auto& [op, message] : cases) {
    auto out = vx::test::startTask(op(manager));
    clock.advance(10ms);
    // Comparing with an optional holding false rejects both a true answer and an operation that
    // has not finished.
    EXPECT_EQ(out->value, std::optional<bool>(false)) << message.toStdString();
    EXPECT_EQ(manager.logger().events().back().message, SorvaneT7Logger::kPrefix + message);
  }
}

// The limit counts UTF-8 bytes, not characters. Eighteen letters plus a two-byte character make
// 20, so that character is dropped whole and the Z behind it does not move up; seventeen letters
// plus the same character make exactly 19 and fit. In the last case the cut after 10 letters and 9
// spaces leaves trailing spaces, which are trimmed again.
TEST(SanitizeProbeField, KeepsAtMost19BytesWithoutSplittingACharacter) {
  const QString e = QString::fromUtf8("\xC3\xA9");  // two bytes in UTF-8
  const struct {
    QString in;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), "ABCDEFGHIJKLMNOPQRS"},
      {QStringLiteral("ABCDEFGHIJKLMNOPQR") + e + "Z", QByteArray("ABCDEFGHIJKLMNOPQR")},
      {QStringLiteral("ABCDEFGHIJKLMNOPQ") + e + "Z", QByteArray("ABCDEFGHIJKLMNOPQ") + e.toUtf8()},
      {QStringLiteral("Room\x01\x7f 7\n"), QByteArray("Room 7")},
      {QStringLiteral("ABCDEFGHIJKLMNOPQR") + QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("ABCDEFGHIJKLMNOPQR")},
      {QStringLiteral("ABCDEFGHIJ         X"), QByteArray("ABCDEFGHIJ")},
  };
  for (const auto& c : cases) {
    const auto f = SorvaneT7Manager::_sanitizeProbeField(c.in);
    ASSERT_TRUE(f.bytes.has_value()) << c.in.toStdString();
    EXPECT_EQ(*f.bytes, c.bytes) << c.in.toStdString();
    // Text and bytes must agree, or the name kept in the device would differ from the one sent.
    EXPECT_EQ(f.text.toUtf8(), c.bytes);
  }
  // With nothing left, `bytes` is unset rather than empty, so a caller can tell that there is
  // nothing to write.
  const auto empty = SorvaneT7Manager::_sanitizeProbeField(QStringLiteral(" \t\x01\x02 "));
  EXPECT_FALSE(empty.bytes.has_value());
  EXPECT_EQ(empty.error, QStringLiteral("Friendly name reduced to empty after removing control characters and "
                                        "whitespace; nothing written."));
}

}  // namespace
}  // namespace vx::probe::test
