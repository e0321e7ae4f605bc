/*
 * Drives the radio-backed central against a scripted radio and checks both directions of the
 * boundary between them. A request goes from the central to the radio, which notes it in a call
 * list and may refuse it at once; otherwise the test plays the answer by raising an event, and the
 * waiting task finishes. Time is virtual, so limits expire only when a test advances the clock.
 * The last cases load a library instead, once from a path that does not exist and once the built
 * one.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/library_folder.h"
#include "probe_driver/ble_radio_library.h"
#include "probe_driver/radio_ble_central.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"

namespace vx::probe::test {
namespace {

using namespace std::chrono_literals;

const QString kProbe = QStringLiteral("AA:00:00:00:00:01");
// The Battery Service (180f) and its Battery Level (2a19), written out as full 128-bit UUIDs in
// the lower-case form the radio uses.
const QString kService = QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb");
const QString kLevel = QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb");

// A radio that records what the central asks of it; the test answers through `events`.
class FakeRadio final : public BleRadio {
public:
  explicit FakeRadio(BleRadioEvents& e) : events(e) {}

  bool hasAdapter() const override { return adapter; }
  RadioAdapterState adapterState() const override { return state; }
  // The request is noted before it can be refused, so the list shows attempts and not successes.
  std::optional<RadioError> startScan(int timeoutMs) override {
    calls << QStringLiteral("scan %1").arg(timeoutMs);
    return scanRefusal;
  }
  void stopScan() override { calls << QStringLiteral("stop scan"); }
  // An advertisement event does not fill this set; a test inserts the id itself before a connect
  // that should reach the radio.
  bool hasSeen(const QString& remoteId) const override { return seen.contains(remoteId); }
  void connect(const QString& remoteId) override { calls << "connect " + remoteId; }
  void disconnect(const QString& remoteId) override { calls << "disconnect " + remoteId; }
  // Dropping the service objects here means they must be discovered again after a reconnect. The
  // set is not kept per device, which is enough while a test connects a single probe.
  void release(const QString& remoteId) override {
    calls << "release " + remoteId;
    services.clear();
  }
  void discoverServices(const QString& remoteId) override { calls << "discover " + remoteId; }
  // False means no object can be made for the service. True makes one, and its contents follow
  // later through serviceDetailed or, on failure, serviceFailed.
  bool discoverDetails(const QString& remoteId, const QString& service) override {
    calls << "details " + remoteId + " " + service;
    if (!offered.contains(service)) return false;
    services.insert(service);
    return true;
  }
  bool hasService(const QString&, const QString& service) const override { return services.contains(service); }
  // An empty result means the read was accepted and its outcome follows as an event; a filled one
  // is a refusal, and no event follows.
  std::optional<RadioError> read(const QString&, const QString&, const QString& characteristic) override {
    calls << "read " + characteristic;
    return refusal;
  }
  std::optional<RadioError> write(const QString&, const QString&, const QString& characteristic,
                                  const QByteArray& value, bool withoutResponse) override {
    calls << "write " + characteristic + " " + QString::fromLatin1(value.toHex()) +
                 (withoutResponse ? " no response" : "");
    return refusal;
  }
  std::optional<RadioError> setNotify(const QString&, const QString&, const QString& characteristic,
                                      bool enable) override {
    calls << "notify " + characteristic + (enable ? " on" : " off");
    return refusal;
  }

  BleRadioEvents& events;
  bool adapter = true;
  // Setting this does not tell the central anything; a change also needs adapterStateChanged.
  RadioAdapterState state = RadioAdapterState::on;
  std::optional<RadioError> scanRefusal;
  // A value stays in force for every later request until it is replaced or reset.
  std::optional<RadioError> refusal;  // of reads, writes and notification switches
  QSet<QString> seen;
  QSet<QString> offered;  // services the device offers
  QSet<QString> services;  // service objects made
  QStringList calls;
};

// A central on a fake radio, on virtual time.
class RadioCentralTest : public ::testing::Test {
protected:
  // The central runs this factory while it is being constructed and takes ownership of the radio.
  // The raw pointer kept for the tests is valid only as long as the central holds the radio.
  RadioCentralTest()
      : central([this](BleRadioEvents& events, QString&) {
          auto made = std::make_unique<FakeRadio>(events);
          radio = made.get();
          return made;
        }) {}
  // Runs before the members are destroyed, so waits left open by a test, such as a read limited to
  // 10 seconds, run out while the central and clock still exist.
  ~RadioCentralTest() override { clock.advance(60s); }

  template <typename T>
  std::shared_ptr<vx::test::TaskState<T>> start(QCoro::Task<T> task) {
    return vx::test::startTask(std::move(task));
  }
  // Turns each outcome into text, so a task that is unfinished or has succeeded fails the
  // comparison with a readable reason. The two early returns also keep a null exception pointer
  // from being rethrown.
  template <typename T>
  static QString errorOf(const std::shared_ptr<vx::test::TaskState<T>>& task) {
    if (!task->done) return QStringLiteral("(still running)");
    if (!task->error) return QStringLiteral("(no error)");
    try {
      std::rethrow_exception(task->error);
    } catch (const BleError& e) {
      return e.typeName() + ": " + e.text();
    } catch (...) {
      return QStringLiteral("(not a BleError)");
    }
  }

  // Scans, sees the probe and connects it.
  void connectProbe() {
    auto scanned = start(central.startScan({}));
    ASSERT_TRUE(scanned->done && !scanned->error);
    radio->events.advertised(kProbe, QStringLiteral("Sorvane T7|T7000123"), -60);
    radio->seen.insert(kProbe);
    auto connected = start(central.connect(kProbe, 5s));
    clock.advance(100ms);
    radio->events.connected(kProbe);
    ASSERT_TRUE(connected->done);
    ASSERT_FALSE(connected->error) << errorOf(connected).toStdString();
  }

  // Connects and discovers the battery service.
  void discoverBattery() {
    connectProbe();
    // Must come before servicesListed, since the central then asks for the details of each listed
    // service and the fake turns down those not offered.
    radio->offered.insert(kService);
    auto discovered = start(central.discoverServices(kProbe));
    radio->events.servicesListed(kProbe, {kService});
    radio->events.serviceDetailed(kProbe, RadioService{kService, {{kLevel, true, false, false, true, false}}});
    ASSERT_TRUE(discovered->done);
    ASSERT_FALSE(discovered->error) << errorOf(discovered).toStdString();
  }

  // Declaration order matters. The clock is installed before the central is built and outlives it,
  // and the radio pointer is initialised before the central's factory fills it; declared after the
  // central, it would be reset to null.
  vx::ManualClock clock;
  vx::ManualClock::Scope scope{clock};
  FakeRadio* radio = nullptr;
  RadioBleCentral central;
};

TEST_F(RadioCentralTest, ScansAndConnectsThroughTheRadio) {
  EXPECT_TRUE(central.isSupported());
  EXPECT_EQ(central.adapterState(), BleAdapterState::on);
  QList<BleConnectionState> states;
  // A new subscriber is given the current state first, which is why the recorded list starts with
  // disconnected before a connection was tried.
  auto watch = central.subscribeConnectionState(kProbe, nullptr, [&](BleConnectionState s) { states << s; });

  BleScanOptions options;
  options.timeout = 4s;
  auto scanned = start(central.startScan(options));
  EXPECT_TRUE(scanned->done && !scanned->error);
  EXPECT_TRUE(central.isScanning());
  radio->events.advertised(kProbe, QStringLiteral("Sorvane T7|T7000123"), -60);
  ASSERT_EQ(central.scanResults().size(), 1);
  EXPECT_EQ(central.advertisedName(kProbe), QStringLiteral("Sorvane T7|T7000123"));
  radio->events.scanEnded();
  EXPECT_FALSE(central.isScanning());

  // Refused because the radio has not seen the id, so no connect for it shows up among the calls.
  auto unseen = start(central.connect(QStringLiteral("CC:00:00:00:00:09"), 5s));
  EXPECT_EQ(errorOf(unseen), "BleNotFoundError: Device CC:00:00:00:00:09 was not seen by a scan");

  radio->seen.insert(kProbe);
  auto connected = start(central.connect(kProbe, 5s));
  EXPECT_EQ(central.connectionState(kProbe), BleConnectionState::connecting);
  clock.advance(200ms);
  radio->events.connected(kProbe);
  ASSERT_TRUE(connected->done);
  EXPECT_FALSE(connected->error) << errorOf(connected).toStdString();
  EXPECT_EQ(central.connectedDevices(), QStringList{kProbe});

  // The state moves to disconnecting at once, and the task finishes with the radio's event. The
  // release comes after the disconnect request in the call list.
  auto disconnected = start(central.disconnect(kProbe));
  EXPECT_EQ(central.connectionState(kProbe), BleConnectionState::disconnecting);
  radio->events.disconnected(kProbe);
  ASSERT_TRUE(disconnected->done);
  EXPECT_TRUE(central.connectedDevices().isEmpty());
  EXPECT_EQ(radio->calls, QStringList({"scan 4000", "connect " + kProbe, "disconnect " + kProbe, "release " + kProbe}));
  EXPECT_EQ(states, QList<BleConnectionState>({BleConnectionState::disconnected, BleConnectionState::connecting,
                                               BleConnectionState::connected, BleConnectionState::disconnecting,
                                               BleConnectionState::disconnected}));
  watch->cancel();
}

TEST_F(RadioCentralTest, DiscoversServicesAndPublishesNotificationsReadsAndWrites) {
  radio->offered.insert(kService);
  connectProbe();
  auto discovered = start(central.discoverServices(kProbe));
  // A service the device lists but no object can be made for is left out.
  radio->events.servicesListed(kProbe, {QStringLiteral("0000180a-0000-1000-8000-00805f9b34fb"), kService});
  // The first listed service is not offered and drops out, but the details of the battery service
  // are still owed, so the discovery keeps waiting.
  EXPECT_FALSE(discovered->done);
  radio->events.serviceDetailed(kProbe, RadioService{kService, {{kLevel, true, false, false, true, false}}});
  ASSERT_TRUE(discovered->done);
  ASSERT_TRUE(discovered->value) << errorOf(discovered).toStdString();
  ASSERT_EQ(discovered->value->size(), 1);
  EXPECT_EQ(discovered->value->front().uuid, kService);
  ASSERT_EQ(central.services(kProbe).size(), 1);
  const BleCharacteristic level = central.services(kProbe).front().characteristics.value(0);
  EXPECT_EQ(level.uuid, kLevel);
  EXPECT_TRUE(level.canRead && level.canNotify && !level.canWrite && !level.canIndicate);

  QList<QByteArray> values;
  auto sub = central.subscribeValues(kProbe, kService, kLevel, nullptr, [&](const QByteArray& v) { values << v; });
  auto notifying = start(central.setNotifyValue(kProbe, kService, kLevel, true));
  EXPECT_FALSE(notifying->done);
  radio->events.notificationsSwitched(kProbe, kService);
  ASSERT_TRUE(notifying->done);
  EXPECT_FALSE(notifying->error);
  radio->events.notified(kProbe, kService, kLevel, QByteArray("\x50"));

  // A read is answered by the read of the characteristic asked for.
  auto read = start(central.read(kProbe, kService, kLevel));
  radio->events.characteristicRead(kProbe, kService, QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"), "x");
  EXPECT_FALSE(read->done);
  radio->events.characteristicRead(kProbe, kService, kLevel, QByteArray("\x4f"));
  ASSERT_TRUE(read->done);
  EXPECT_EQ(read->value, std::optional<QByteArray>("\x4f"));

  // A write with response waits for the radio's confirmation; one without is finished as soon as
  // the radio accepts it.
  auto written = start(central.write(kProbe, kService, kLevel, QByteArray("\x01"), false));
  EXPECT_FALSE(written->done);
  radio->events.characteristicWritten(kProbe, kService, kLevel);
  ASSERT_TRUE(written->done);
  auto unanswered = start(central.write(kProbe, kService, kLevel, QByteArray("\x02"), true));
  EXPECT_TRUE(unanswered->done && !unanswered->error);

  // One stream carries everything that changes the value: 50 from the notification, 4f from the
  // read, 01 and 02 from the writes. The value written last is also the last known one.
  EXPECT_EQ(values, QList<QByteArray>({"\x50", "\x4f", "\x01", "\x02"}));
  EXPECT_EQ(central.lastValue(kProbe, kService, kLevel), std::optional<QByteArray>("\x02"));
  // The radio names characteristics in the lower-case form; a caller may give another.
  auto upper = start(central.read(kProbe, kService, kLevel.toUpper()));
  radio->events.characteristicRead(kProbe, kService, kLevel, QByteArray("\x4e"));
  ASSERT_TRUE(upper->done);
  EXPECT_EQ(upper->value, std::optional<QByteArray>("\x4e"));
  // Skips the scan and connect calls. The last entry shows that the upper-case spelling goes to
  // the radio unchanged; it is the answer that is matched regardless of case.
  EXPECT_EQ(
      radio->calls.mid(2),
      QStringList({"discover " + kProbe, "details " + kProbe + " 0000180a-0000-1000-8000-00805f9b34fb",
                   "details " + kProbe + " " + kService, "notify " + kLevel + " on", "read " + kLevel,
                   "write " + kLevel + " 01", "write " + kLevel + " 02 no response", "read " + kLevel.toUpper()}));
  sub->cancel();
}

TEST_F(RadioCentralTest, OperationsTimeOutOnTheInstalledClock) {
  radio->seen.insert(kProbe);
  auto connecting = start(central.connect(kProbe, 2s));
  clock.advance(1999ms);
  EXPECT_FALSE(connecting->done);
  clock.advance(1ms);
  EXPECT_EQ(errorOf(connecting), "BleTimeoutError: Connection to " + kProbe + " timed out after 2000 ms");
  // The link that never came up is dropped.
  EXPECT_EQ(central.connectionState(kProbe), BleConnectionState::disconnected);
  // The central cleans up by itself, without waiting for a disconnected event.
  EXPECT_EQ(radio->calls, QStringList({"connect " + kProbe, "disconnect " + kProbe, "release " + kProbe}));
  // A late answer of the radio changes nothing.
  radio->events.connected(kProbe);
  EXPECT_TRUE(central.connectedDevices().isEmpty());

  discoverBattery();
  auto reading = start(central.read(kProbe, kService, kLevel));
  // The same boundary check at the 10000 ms limit, after 9999 ms and one more. Unlike an expired
  // connect, an expired read leaves the link up.
  clock.advance(RadioBleCentral::kOperationLimit - 1ms);
  EXPECT_FALSE(reading->done);
  clock.advance(1ms);
  EXPECT_EQ(errorOf(reading), "BleTimeoutError: Read of " + kLevel + " timed out after 10000 ms");
  EXPECT_TRUE(central.isConnected(kProbe));
}

// Each failure the radio reports reaches the caller with its kind and text.
TEST_F(RadioCentralTest, PassesTheRadiosErrorsThrough) {
  discoverBattery();
  const RadioError gatt{RadioErrorType::gatt, QStringLiteral("GATT error 0x0002: read failed")};
  // Each case either fills refusal, for an error returned at once, or answer, for one reported
  // later; the undiscovered service needs neither, as the central refuses it itself.
  struct Case {
    const char* name;
    std::function<QCoro::Task<>()> operation;
    std::function<void()> answer;  // after the operation started
    std::optional<RadioError> refusal;  // at once, instead of an answer
    QString expected;
  };
  // These wrappers drop the result, so operations with different result types fit one signature.
  // They read `this` from their closure, so the closures in the case table must outlive the tasks.
  auto readLevel = [this]() -> QCoro::Task<> { co_await central.read(kProbe, kService, kLevel); };
  auto writeLevel = [this]() -> QCoro::Task<> { co_await central.write(kProbe, kService, kLevel, "\x01", false); };
  auto notifyLevel = [this]() -> QCoro::Task<> { co_await central.setNotifyValue(kProbe, kService, kLevel, true); };
  // The cases run on one connection in this order. The failures, the link error during listing
  // included, leave it usable for the next case and for the read after the loop.
  const Case cases[] = {
      {"read failed", readLevel, [&] { radio->events.serviceFailed(kProbe, kService, gatt); }, std::nullopt,
       "BleGattError: GATT error 0x0002: read failed"},
      {"write failed", writeLevel,
       [&] {
         radio->events.serviceFailed(kProbe, kService,
                                     {RadioErrorType::gatt, QStringLiteral("GATT error 0x0003: write failed")});
       },
       std::nullopt, "BleGattError: GATT error 0x0003: write failed"},
      {"unknown characteristic",
       readLevel,
       {},
       RadioError{RadioErrorType::notFound, "Characteristic " + kLevel + " not found"},
       "BleNotFoundError: Characteristic " + kLevel + " not found"},
      {"cannot notify",
       notifyLevel,
       {},
       RadioError{RadioErrorType::notSupported, "Characteristic " + kLevel + " cannot notify"},
       "BleNotSupportedError: Characteristic " + kLevel + " cannot notify"},
      {"undiscovered service",
       [this]() -> QCoro::Task<> { co_await central.read(kProbe, "feed", kLevel); },
       {},
       std::nullopt,
       "BleNotFoundError: Service feed not discovered"},
      // A failure of the link while listing services counts as a GATT failure.
      {"listing failed", [this]() -> QCoro::Task<> { co_await central.discoverServices(kProbe); },
       [&] {
         radio->events.linkFailed(kProbe, {RadioErrorType::connection, QStringLiteral("Remote device closed")});
       },
       std::nullopt, "BleGattError: Remote device closed"},
      {"details failed", [this]() -> QCoro::Task<> { co_await central.discoverServices(kProbe); },
       [&] {
         radio->events.servicesListed(kProbe, {kService});
         radio->events.serviceFailed(kProbe, kService, gatt);
       },
       std::nullopt, "BleGattError: GATT error 0x0002: read failed"},
  };
  for (const Case& c : cases) {
    // Set before the task starts, because the radio is asked straight away; a case without a
    // refusal also clears the one before it.
    radio->refusal = c.refusal;
    auto task = start(c.operation());
    if (c.answer) c.answer();
    EXPECT_EQ(errorOf(task), c.expected) << c.name;
  }
  // An error of another service leaves the wait alone.
  radio->refusal.reset();
  auto task = start(central.read(kProbe, kService, kLevel));
  radio->events.serviceFailed(kProbe, QStringLiteral("feed"), gatt);
  EXPECT_FALSE(task->done);
  radio->events.characteristicRead(kProbe, kService, kLevel, "\x10");
  EXPECT_TRUE(task->done && !task->error);
}

TEST_F(RadioCentralTest, ConnectionAndScanFailuresOfTheRadio) {
  radio->seen.insert(kProbe);
  auto refused = start(central.connect(kProbe, 5s));
  // While connecting, a failure with a text is passed on as it is; a bare disconnect, as in the
  // next attempt, has none, so the central supplies its own.
  radio->events.linkFailed(kProbe, {RadioErrorType::connection, QStringLiteral("Connection refused")});
  EXPECT_EQ(errorOf(refused), "BleConnectionError: Connection refused");
  EXPECT_EQ(central.connectionState(kProbe), BleConnectionState::disconnected);

  auto lost = start(central.connect(kProbe, 5s));
  radio->events.disconnected(kProbe);
  EXPECT_EQ(errorOf(lost), "BleConnectionError: Link lost while connecting");

  // A link that drops later is ended, and what was registered to end with it ends.
  connectProbe();
  bool cancelled = false;
  auto registration = central.subscribeValues(kProbe, kService, kLevel, nullptr, [](const QByteArray&) {});
  central.cancelWhenDisconnected(kProbe, std::make_shared<vx::Subscription>([&] { cancelled = true; }));
  radio->events.disconnected(kProbe);
  EXPECT_EQ(central.connectionState(kProbe), BleConnectionState::disconnected);
  EXPECT_TRUE(cancelled);
  registration->cancel();

  QList<BleError> adapterErrors;
  QObject::connect(&central, &BleCentral::adapterErrorOccurred, [&](const BleError& e) { adapterErrors << e; });
  auto scanned = start(central.startScan({}));
  // The scan task had already completed, so a later failure reaches the caller through the
  // adapterErrorOccurred signal. A refusal at the start, tested next, is thrown from the task.
  radio->events.scanFailed({RadioErrorType::adapter, QStringLiteral("Bluetooth adapter powered off")});
  EXPECT_FALSE(central.isScanning());
  ASSERT_EQ(adapterErrors.size(), 1);
  EXPECT_EQ(adapterErrors.front().typeName(), ble_error::adapter);
  EXPECT_EQ(adapterErrors.front().text(), QStringLiteral("Bluetooth adapter powered off"));

  radio->scanRefusal = RadioError{RadioErrorType::adapter, QStringLiteral("Input/output error")};
  auto refusedScan = start(central.startScan({}));
  EXPECT_EQ(errorOf(refusedScan), "BleAdapterError: Input/output error");
  EXPECT_FALSE(central.isScanning());

  radio->state = RadioAdapterState::off;
  radio->events.adapterStateChanged(RadioAdapterState::off);
  EXPECT_EQ(central.adapterState(), BleAdapterState::off);
  // scanRefusal is still set, yet the error is about the adapter state: that check comes before
  // the radio is asked to scan.
  auto offScan = start(central.startScan({}));
  EXPECT_EQ(errorOf(offScan), "BleAdapterError: Bluetooth adapter is off");
}

// Without its library the central says Bluetooth is unavailable and refuses, naming why.
TEST(RadioCentralLibrary, AMissingLibraryMakesBluetoothUnavailable) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  const QString path = QDir(platform::libraryFolder()).filePath(QStringLiteral("libvx_no_such_radio.so"));
  // A failed load does not throw; it returns null entry points and a text saying why.
  const BleRadioLibrary missing = loadBleRadioLibrary(path);
  EXPECT_EQ(missing.create, nullptr);
  EXPECT_EQ(missing.adapterPresent, nullptr);
  EXPECT_FALSE(missing.failure.isEmpty());

  // The factory delivers no radio and puts the reason into `failure`, which the central repeats in
  // the errors of later operations.
  RadioBleCentral central(
      [&](BleRadioEvents& events, QString& failure) { return makeBleRadio(missing, events, failure); });
  EXPECT_FALSE(central.isSupported());
  EXPECT_EQ(central.adapterState(), BleAdapterState::unavailable);
  auto scan = vx::test::startTask(central.startScan({}));
  auto connect = vx::test::startTask(central.connect(kProbe, 1s));
  for (const auto& error : {scan->error, connect->error}) {
    ASSERT_TRUE(error);
    try {
      std::rethrow_exception(error);
    } catch (const BleError& e) {
      EXPECT_EQ(e.typeName(), ble_error::adapter);
      EXPECT_TRUE(e.text().startsWith("Bluetooth is not available: the Bluetooth library could not be loaded ("))
          << e.text().toStdString();
      EXPECT_TRUE(e.text().contains(missing.failure)) << e.text().toStdString();
    }
  }
  // Stopping has nothing to do without a radio and succeeds, where starting a scan or connecting
  // throws.
  auto stop = vx::test::startTask(central.stopScan());
  EXPECT_TRUE(stop->done && !stop->error);
}

// The library built beside the application's has both entry points.
TEST(RadioCentralLibrary, TheBuiltLibraryLoads) {
  const BleRadioLibrary& library = bleRadioLibrary();
  EXPECT_TRUE(library.failure.isEmpty()) << library.failure.toStdString();
  EXPECT_NE(library.create, nullptr);
  EXPECT_NE(library.adapterPresent, nullptr);
}

}  // namespace
}  // namespace vx::probe::test
