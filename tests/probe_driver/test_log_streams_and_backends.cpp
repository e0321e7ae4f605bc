/*
 * Checks what the driver logs, stores and publishes, and how it behaves on the simulated and the
 * radio back end. The fixture-based cases steer a central, let virtual time pass and then compare
 * stored events, sink lines, written bytes or published maps. The plain cases build what they need
 * themselves: one swaps Qt's message handler, and those that run a manager install a manual clock
 * first and put the manager on top of a central.
 */
#include <QLoggingCategory>

#include "probe_driver/ble_uuid.h"
#include "probe_driver/sorvane_t7_logger.h"
#include "probe_driver/probe_central_factory.h"
#include "probe_driver/ble_radio_library.h"
#include "probe_driver/radio_ble_central.h"
#include "probe_fixture.h"
#include "utils/console_log.h"

namespace vx::probe::test {
namespace {

class LogAndStreams : public ProbeDriverTest {};

// A dropped line must leave no trace in either place: the verbose call leaves both counts as they
// were, while the error that follows adds exactly one event.
TEST_F(LogAndStreams, StartsAtDebugLevelAndDropsVerboseLines) {
  EXPECT_EQ(manager->logger().level(), SorvaneT7LogLevel::debug);
  EXPECT_TRUE(logged("Log level set to SorvaneT7LogLevel.debug"));
  const auto events = manager->logger().events().size();
  const auto printed = sink.lines.size();
  manager->logger().verbose(QStringLiteral("hidden"));
  EXPECT_EQ(manager->logger().events().size(), events);
  EXPECT_EQ(sink.lines.size(), printed);
  manager->logger().error(QStringLiteral("shown"));
  ASSERT_EQ(manager->logger().events().size(), events + 1);
  EXPECT_EQ(manager->logger().events().back().message, QStringLiteral("[SorvaneT7Logger] shown"));
  EXPECT_EQ(sink.lines.back(), QStringLiteral("\x1b[1;31m[SorvaneT7Logger] shown\x1b[0m"));
}

// A Qt message handler is a plain function and cannot capture, so the test hands it its list
// through this pointer; while it is null, lines are discarded.
QStringList* g_console = nullptr;
void keepConsoleLine(QtMsgType, const QMessageLogContext& context, const QString& text) {
  // Other Qt categories are filtered out so that they cannot disturb the line counts, and the
  // category is tested for null before it is compared.
  if (g_console && context.category && QLatin1String(context.category) == QLatin1String("vx.probe"))
    g_console->append(text);
}

// The driver's console: its debug lines (one per reading) only when the console setting asks for
// them; what it keeps as events does not depend on it.
TEST(ProbeConsole, DebugLinesReachTheConsoleOnlyWhenAskedFor) {
  QStringList console;
  g_console = &console;
  const QtMessageHandler previous = qInstallMessageHandler(keepConsoleLine);
  SorvaneT7Logger logger;  // Qt's logging, as in the application
  logger.setLevel(SorvaneT7LogLevel::debug);
  applyConsoleLogSetting(false);
  logger.debug(QStringLiteral("Resistance: 160"));
  logger.log(QStringLiteral("Connected"));
  logger.error(QStringLiteral("Lost"));
  EXPECT_EQ(console.size(), 2);
  EXPECT_FALSE(console.join(QLatin1Char('\n')).contains(QStringLiteral("Resistance")));
  EXPECT_EQ(logger.events().size(), 3);
  applyConsoleLogSetting(true);
  logger.debug(QStringLiteral("Resistance: 161"));
  applyConsoleLogSetting(false);
  // Handler and pointer are restored before the size assertion, which returns from the test on
  // failure and would otherwise leave the handler writing to a destroyed list.
  qInstallMessageHandler(previous);
  g_console = nullptr;
  ASSERT_EQ(console.size(), 3);
  EXPECT_TRUE(console.back().contains(QStringLiteral("[SorvaneT7Logger] Resistance: 161")));
}

// Only the latest state is replayed, so the earlier "off" is missing from what a new listener
// sees. The error was raised first and outlives both state changes, but arrives after the state;
// later changes are then delivered live.
TEST_F(LogAndStreams, AdapterStreamReplaysTheStateThenTheStoredError) {
  central.raiseAdapterError(BleError(ble_error::adapter, QStringLiteral("radio blocked")));
  central.setAdapter(BleAdapterState::off);
  central.setAdapter(BleAdapterState::on);
  QStringList seen;
  auto s = manager->seededAdapterStream().listen(
      nullptr, [&](BleAdapterState st) { seen.append(toString(st)); },
      [&](const BleError& e) { seen.append(e.text()); });
  EXPECT_EQ(seen, (QStringList{"on", "radio blocked"}));
  central.setAdapter(BleAdapterState::turningOff);
  EXPECT_EQ(seen.back(), QStringLiteral("turningOff"));
  EXPECT_TRUE(logged("Bluetooth adapter state changed to off"));
  s->cancel();
}

TEST_F(LogAndStreams, ScanWithTheAdapterOffIsRefusedAndLogged) {
  central.setAdapter(BleAdapterState::off);
  EXPECT_FALSE(run(manager->startScan()));
  EXPECT_TRUE(
      logged("Failed to start BLE scan. type=BleAdapterError code=(not supplied; text is localized by "
             "Windows) text=\"Bluetooth adapter is off\""));
}

TEST_F(LogAndStreams, DisposeStopsReadModeAndClosesTheStreams) {
  auto* probe = addProbe(kA);
  connectTo(kA);
  run(manager->startReadMode());
  listen();
  // Clearing the log first leaves just the writes made from dispose onward. The second that
  // follows gives a repeated write time to appear, and still only one write is expected.
  probe->clearLog();
  manager->dispose();
  clock.advance(1s);
  EXPECT_EQ(probe->writtenBytes(gatt::commandCharacteristic), QList<QByteArray>{hex("5200")});
  EXPECT_TRUE(probe->isConnected());
  const auto published = maps.size();
  probe->sendReading(1, 2);
  EXPECT_EQ(maps.size(), published);
}

// The code is picked out of the error text, as "GATT error 0x0003: no" gives code=0x0003; a text
// without one, such as "Invalid UUID", gets the fixed wording instead.
TEST(BleErrorText, DescribesTypeCodeAndText) {
  EXPECT_EQ(
      SorvaneT7Manager::_describeBleError(std::make_exception_ptr(BleError("BleGattError", "GATT error 0x0003: no"))),
      QStringLiteral("type=BleGattError code=0x0003 text=\"GATT error 0x0003: no\""));
  EXPECT_EQ(
      SorvaneT7Manager::_describeBleError(std::make_exception_ptr(InvalidUuidError())),
      QStringLiteral("type=InvalidUuidError code=(not supplied; text is localized by Windows) text=\"Invalid UUID\""));
  EXPECT_EQ(SorvaneT7Manager::_formatBytes(QByteArray::fromHex("0aff52")), QStringLiteral("0a ff 52"));
}

TEST(QtBackEnd, WithoutAnAdapterReportsItAndRefusesCleanly) {
  ASSERT_TRUE(bleRadioLibrary().failure.isEmpty()) << bleRadioLibrary().failure.toStdString();
  if (bleAdapterPresent()) GTEST_SKIP() << "this machine has a Bluetooth adapter";
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  RecordingSink sink;
  RadioBleCentral central;
  EXPECT_FALSE(central.isSupported());
  EXPECT_EQ(central.adapterState(), BleAdapterState::unavailable);
  SorvaneT7Manager manager(central, &sink);
  EXPECT_EQ(manager.adapterState(), BleAdapterState::unavailable);

  auto scanned = vx::test::startTask(manager.startScan());
  auto connected = vx::test::startTask(manager.connectDevice("00:11:22:33:44:55"));
  // The central comes in as a parameter because a coroutine copies its parameters into its frame,
  // whereas captures would stay in this temporary lambda and be gone once the statement ends.
  auto rssi = vx::test::startTask([](RadioBleCentral* c) -> QCoro::Task<bool> {
    try {
      co_await c->readRssi("00:11:22:33:44:55");
    } catch (const BleError& e) {
      co_return e.typeName() == ble_error::notSupported;
    }
    co_return false;
  }(&central));
  clock.advance(1s);
  EXPECT_EQ(scanned->value, std::optional<bool>(false));
  EXPECT_EQ(connected->value, std::optional<bool>(false));
  EXPECT_EQ(rssi->value, std::optional<bool>(true));
  QStringList lines;
  for (const auto& e : manager.logger().events()) lines.append(e.message.mid(SorvaneT7Logger::kPrefix.size()));
  EXPECT_TRUE(lines.contains("Bluetooth adapter state: unavailable"));
  EXPECT_TRUE(
      lines.contains("Failed to start BLE scan. type=BleAdapterError code=(not supplied; text is localized "
                     "by Windows) text=\"No Bluetooth adapter on this computer\""));
  EXPECT_TRUE(lines.contains("Device 00:11:22:33:44:55 not found, ignoring connectDevice."));
}

// An explicit setting wins whatever the adapter; only when it is absent does the second argument
// decide.
TEST(SimulatedProbeSetting, DefaultsToTheSimulatedProbeOnlyWithoutAnAdapter) {
  EXPECT_TRUE(useSimulatedProbe(std::nullopt, false));
  EXPECT_FALSE(useSimulatedProbe(std::nullopt, true));
  EXPECT_TRUE(useSimulatedProbe(true, true));
  EXPECT_FALSE(useSimulatedProbe(false, false));
}

TEST(SimulatedProbeSetting, SimulatedCentralOffersOneProbeThatMeasuresByItself) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  RecordingSink sink;
  // The inner block destroys the manager before the central it refers to is reset. Disposing it
  // and then advancing two seconds gives outstanding work time to finish while both still exist.
  auto central = createBleCentral(true);
  {
    SorvaneT7Manager manager(*central, &sink);
    auto ok = vx::test::startTask(manager.startScan());
    clock.advance(10ms);
    ASSERT_EQ(manager.devices().size(), 1);
    const QString id = manager.devices().keys().front();
    ok = vx::test::startTask(manager.connectDevice(id));
    clock.advance(2s);
    ASSERT_EQ(ok->value, std::optional<bool>(true));
    auto set = vx::test::startTask(manager.setMeasurementParameters(120, 40));
    clock.advance(200ms);
    vx::spawn(manager.startReadMode());
    int pressed = 0;
    // Sixty steps of 100 ms cover six virtual seconds. A step counts when resistance is positive
    // and pressure lies within the 40 to 120 set above, ends included, and at least 11 must count.
    for (int i = 0; i < 60; ++i) {
      clock.advance(100ms);
      const auto d = manager.devices().value(id);
      if (d->resistance > 0 && d->pressure >= 40 && d->pressure <= 120) ++pressed;
    }
    EXPECT_GT(pressed, 10);
    manager.dispose();
    clock.advance(2s);
  }
  central.reset();
}

}  // namespace
}  // namespace vx::probe::test

namespace vx::probe::test {
namespace {

class SimulatedBootloaderEntry : public ProbeDriverTest {};

TEST_F(SimulatedBootloaderEntry, AnswersTheButtonlessRequestThenAdvertisesUnderTheBootloaderName) {
  auto* probe = addProbe(kA);
  connectTo(kA);
  QList<QByteArray> indications;
  // Listening here does not switch indications on at the device: the first request is still
  // refused, and only after setNotifyValue is the same write accepted.
  auto sub = central.subscribeValues(kA, gatt::buttonlessDfuService, gatt::buttonlessDfuCharacteristic, nullptr,
                                     [&](const QByteArray& v) { indications.append(v); });
  // Without indications on, the request is refused.
  EXPECT_FALSE(
      run(SorvaneT7ManagerTestAccess::writeValue(*manager, kA, "Fe59", gatt::buttonlessDfuCharacteristic, hex("01"))));
  EXPECT_TRUE(
      loggedStartingWith("Warning: Error writing to characteristic 8ec90003-f315-4f60-9fb8-838830daea50 on "
                         "service Fe59 for device: AA:00:00:00:00:01. type=BleGattError code=0x00fd"));
  run(central.setNotifyValue(kA, gatt::buttonlessDfuService, gatt::buttonlessDfuCharacteristic, true));
  EXPECT_TRUE(
      run(SorvaneT7ManagerTestAccess::writeValue(*manager, kA, "Fe59", gatt::buttonlessDfuCharacteristic, hex("01"))));
  ASSERT_FALSE(indications.isEmpty());
  EXPECT_EQ(indications.first(), hex("200101"));
  // The indication is checked before time moves on; the switch to the bootloader, which drops the
  // link and changes the advertised name, is expected within the next 200 ms.
  clock.advance(200ms);
  EXPECT_TRUE(probe->inBootloader());
  EXPECT_FALSE(central.isConnected(kA));
  EXPECT_EQ(probe->advertisedName(), gatt::bootloaderName);
  sub->cancel();
}

}  // namespace
}  // namespace vx::probe::test
