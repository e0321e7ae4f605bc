/*
 * Runs Bluetooth operations on an event-driven radio as coroutines. An operation checks its
 * preconditions, connects slots to the relay's signals, asks the radio, then suspends until a
 * matching signal or the time limit settles the wait. Slots made once in the constructor keep
 * adapter, scan and link state current whether or not an operation is waiting; being connected
 * earlier, they run before an operation's own slots for the same signal. A device id stays in
 * links_ from the start of connect until dropLink, and operations on services refuse ids that are
 * not there.
 */
#include "probe_driver/radio_ble_central.h"

#include <QPointer>
#include <QUuid>

#include "probe_driver/ble_radio_library.h"
#include "probe_driver/signal_wait.h"

namespace vx::probe {
namespace {

using namespace std::chrono_literals;
constexpr milliseconds kAgingInterval = 1000ms;

BleError noAdapter() { return BleError(ble_error::adapter, QStringLiteral("No Bluetooth adapter on this computer")); }

// There is no default label, so a compiler can warn about an unhandled enumerator; a value outside
// the enumerators ends up as gatt.
QString typeName(RadioErrorType type) {
  switch (type) {
    case RadioErrorType::adapter: return ble_error::adapter;
    case RadioErrorType::connection: return ble_error::connection;
    case RadioErrorType::gatt: return ble_error::gatt;
    case RadioErrorType::notFound: return ble_error::notFound;
    case RadioErrorType::notSupported: return ble_error::notSupported;
  }
  return ble_error::gatt;
}

BleError bleError(const RadioError& error) { return BleError(typeName(error.type), error.text); }

// An empty optional means the radio accepted the request. A refusal is thrown before the wait
// begins, so the caller does not sit through the time limit.
void throwIfFailed(const std::optional<RadioError>& error) {
  if (error) throw bleError(*error);
}

BleAdapterState adapterStateOf(RadioAdapterState state) {
  switch (state) {
    case RadioAdapterState::unavailable: return BleAdapterState::unavailable;
    case RadioAdapterState::off: return BleAdapterState::off;
    case RadioAdapterState::on: return BleAdapterState::on;
  }
  return BleAdapterState::unavailable;
}

// The radio names characteristics in the lower-case dashed form; callers may give any form a
// UUID text parses from.
QString uuidText(const QString& uuid) { return QUuid(uuid).toString(QUuid::WithoutBraces); }

// Makes a GATT error of `service` on `remoteId` fail the wait.
template <typename T>
void failOnServiceError(SignalWait<T>& wait, const BleRadioRelay* relay, const QString& remoteId,
                        const QString& service, QObject* context) {
  // The error names a service but no characteristic, so it fails whatever waits on that service:
  // with two reads pending on one service of a device, a single error ends both.
  auto done = wait.completion();
  wait.on(relay, &BleRadioRelay::serviceError, context,
          [done, remoteId, service](const QString& id, const QString& s, const RadioError& error) {
            if (id == remoteId && s == service) done->fail(std::make_exception_ptr(bleError(error)));
          });
}

}  // namespace

RadioBleCentral::RadioBleCentral(QObject* parent)
    : RadioBleCentral(
          [](BleRadioEvents& events, QString& failure) { return makeBleRadio(bleRadioLibrary(), events, failure); },
          parent) {}

RadioBleCentral::RadioBleCentral(const RadioMaker& make, QObject* parent) : BleCentral(parent) {
  // The relay is handed over before any slot is connected, so an event raised while the radio is
  // being made reaches nothing here; refreshAdapterState at the end of the constructor asks for
  // the state directly.
  radio_ = make(relay_, failure_);
  // What stays with the link and the scan, whatever operation is waiting.
  QObject::connect(&relay_, &BleRadioRelay::adapterChanged, this, [this] { refreshAdapterState(); });
  QObject::connect(&relay_, &BleRadioRelay::advertisement, this,
                   [this](const QString& id, const QString& name, int rssi) { seeAdvertisement(id, name, rssi); });
  QObject::connect(&relay_, &BleRadioRelay::scanOver, this, [this] { setScanning(false); });
  QObject::connect(&relay_, &BleRadioRelay::scanError, this, [this](const RadioError& error) {
    setScanning(false);
    reportAdapterError(bleError(error));
  });
  QObject::connect(&relay_, &BleRadioRelay::linkUp, this, [this](const QString& id) {
    // When connect has timed out and dropped the link, a late linkUp must not turn the device back
    // to connected.
    if (links_.contains(id)) setConnectionState(id, BleConnectionState::connected);
  });
  // A later drop ends the link.
  QObject::connect(&relay_, &BleRadioRelay::linkDown, this, [this](const QString& id) {
    // This runs before the slot of a waiting connect or disconnect, so when that coroutine resumes
    // the id has already left links_ and the radio has been told to release the device.
    if (links_.contains(id)) dropLink(id);
  });
  QObject::connect(&relay_, &BleRadioRelay::notification, this,
                   [this](const QString& id, const QString& service, const QString& c, const QByteArray& v) {
                     publishValue(id, service, c, v);
                   });
  refreshAdapterState();
}

RadioBleCentral::~RadioBleCentral() {
  vx::clock().cancel(agingTimer_);
  // The radio goes first: nothing it does on the way reaches this central.
  radio_.reset();
}

void RadioBleCentral::refreshAdapterState() {
  setAdapterState(radio_ ? adapterStateOf(radio_->adapterState()) : BleAdapterState::unavailable);
}

void RadioBleCentral::requireAdapter() const {
  // This test must come first, because the checks below dereference radio_, which is null when the
  // library did not load.
  if (!radio_)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth is not available: the Bluetooth library could not "
                                                      "be loaded (") +
                                           failure_ + QLatin1Char(')'));
  if (!radio_->hasAdapter()) throw noAdapter();
  if (adapterState() != BleAdapterState::on)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth adapter is ") + toString(adapterState()));
}

QCoro::Task<> RadioBleCentral::startScan(BleScanOptions options) {
  requireAdapter();
  beginScanResults(options);
  // Set before the radio is asked, so that a scanOver or scanError raised inside startScan is not
  // overwritten afterwards.
  setScanning(true);
  if (const auto error = radio_->startScan(options.timeout ? static_cast<int>(options.timeout->count()) : 0)) {
    setScanning(false);
    throw bleError(*error);
  }
  // Results that are not refreshed age out.
  vx::clock().cancel(agingTimer_);
  scheduleAging();
  co_return;
}

void RadioBleCentral::scheduleAging() {
  // Each round arms the next while the scan lasts. When the radio ends the scan, the pending round
  // still ages the results once more and then the chain stops.
  agingTimer_ = vx::clock().schedule(kAgingInterval, this, [this] {
    ageScanResults();
    if (isScanning()) scheduleAging();
  });
}

QCoro::Task<> RadioBleCentral::stopScan() {
  vx::clock().cancel(agingTimer_);
  agingTimer_ = 0;
  // Stopping needs no adapter: without a radio it merely clears the scanning state.
  if (radio_) radio_->stopScan();
  setScanning(false);
  co_return;
}

void RadioBleCentral::requireLink(const QString& remoteId) const {
  // Membership in links_ is not enough, since connect adds the id while the device is still
  // connecting.
  if (!links_.contains(remoteId) || !isConnected(remoteId))
    throw BleError(ble_error::connection, QStringLiteral("Device ") + remoteId + QStringLiteral(" is not connected"));
}

void RadioBleCentral::requireService(const QString& remoteId, const QString& service) const {
  requireLink(remoteId);
  // No null test is needed: an id enters links_ only after requireAdapter has found a radio, and
  // radio_ is not reset before the destructor.
  if (!radio_->hasService(remoteId, service))
    throw BleError(ble_error::notFound, QStringLiteral("Service ") + service + QStringLiteral(" not discovered"));
}

void RadioBleCentral::dropLink(const QString& remoteId) {
  // The id goes before the state changes, so code reacting to the disconnected state no longer
  // finds a link.
  links_.remove(remoteId);
  if (radio_) radio_->release(remoteId);
  setConnectionState(remoteId, BleConnectionState::disconnected);
}

QCoro::Task<> RadioBleCentral::connect(QString remoteId, milliseconds timeout) {
  // The central can be destroyed while the coroutine is suspended. The coroutine frame outlives
  // it, so after co_await members may be touched only if this pointer is still set.
  QPointer<RadioBleCentral> self(this);
  requireAdapter();
  if (isConnected(remoteId)) co_return;
  if (!radio_->hasSeen(remoteId))
    throw BleError(ble_error::notFound,
                   QStringLiteral("Device ") + remoteId + QStringLiteral(" was not seen by a scan"));
  SignalWait<bool> wait;
  auto done = wait.completion();
  // The slots are connected before the radio is asked, so an answer raised inside the call itself
  // is caught too.
  wait.on(&relay_, &BleRadioRelay::linkUp, this, [remoteId, done](const QString& id) {
    if (id == remoteId) done->resolve(true);
  });
  wait.on(&relay_, &BleRadioRelay::linkError, this, [remoteId, done](const QString& id, const RadioError& error) {
    if (id == remoteId) done->fail(std::make_exception_ptr(BleError(ble_error::connection, error.text)));
  });
  wait.on(&relay_, &BleRadioRelay::linkDown, this, [remoteId, done](const QString& id) {
    if (id == remoteId)
      done->fail(
          std::make_exception_ptr(BleError(ble_error::connection, QStringLiteral("Link lost while connecting"))));
  });
  // Must precede radio_->connect, because the constructor's linkUp and linkDown slots skip ids
  // that are not in links_.
  links_.insert(remoteId);
  setConnectionState(remoteId, BleConnectionState::connecting);
  radio_->connect(remoteId);
  try {
    auto connected = wait.within(timeout, QStringLiteral("Connection to ") + remoteId);
    co_await std::move(connected);
  } catch (...) {
    if (self) {
      // After a linkDown the constructor's slot has already removed the id and nothing is left to
      // disconnect. After a timeout or a linkError the id is still there, and the radio must be
      // told to give up the attempt.
      if (links_.contains(remoteId)) radio_->disconnect(remoteId);
      dropLink(remoteId);
    }
    throw;
  }
}

QCoro::Task<> RadioBleCentral::disconnect(QString remoteId) {
  QPointer<RadioBleCentral> self(this);
  if (!links_.contains(remoteId)) co_return;
  SignalWait<bool> wait;
  auto done = wait.completion();
  wait.on(&relay_, &BleRadioRelay::linkDown, this, [remoteId, done](const QString& id) {
    if (id == remoteId) done->resolve(true);
  });
  setConnectionState(remoteId, BleConnectionState::disconnecting);
  radio_->disconnect(remoteId);
  try {
    auto disconnected = wait.within(kOperationLimit, QStringLiteral("Disconnect from ") + remoteId);
    co_await std::move(disconnected);
  } catch (...) {}
  // Normally the linkDown slot has already dropped the link. If the limit passed, the timeout was
  // swallowed above and the link is dropped here, so the caller sees no error and the device still
  // ends as disconnected.
  if (self && links_.contains(remoteId)) dropLink(remoteId);
}

QCoro::Task<QList<BleService>> RadioBleCentral::discoverServices(QString remoteId) {
  QPointer<RadioBleCentral> self(this);
  requireLink(remoteId);
  // All services first, then the characteristics of each in turn.
  SignalWait<QStringList> listing;
  auto listed = listing.completion();
  listing.on(&relay_, &BleRadioRelay::serviceList, this, [remoteId, listed](const QString& id, const QStringList& s) {
    if (id == remoteId) listed->resolve(s);
  });
  listing.on(&relay_, &BleRadioRelay::linkError, this, [remoteId, listed](const QString& id, const RadioError& e) {
    if (id == remoteId) listed->fail(std::make_exception_ptr(BleError(ble_error::gatt, e.text)));
  });
  radio_->discoverServices(remoteId);
  // The limit covers one step, not the whole discovery: three services need one wait for the list
  // and one for each service, so up to 4 x 10 s = 40 s can pass.
  auto allListed = listing.within(kOperationLimit, QStringLiteral("Service discovery"));
  const QStringList uuids = co_await std::move(allListed);
  if (!self || !links_.contains(remoteId))
    throw BleError(ble_error::connection, QStringLiteral("Link lost during discovery"));
  QList<BleService> out;
  for (const QString& serviceUuid : uuids) {
    SignalWait<RadioService> detailing;
    auto detailed = detailing.completion();
    detailing.on(&relay_, &BleRadioRelay::serviceDetails, this,
                 [remoteId, serviceUuid, detailed](const QString& id, const RadioService& s) {
                   if (id == remoteId && s.uuid == serviceUuid) detailed->resolve(s);
                 });
    failOnServiceError(detailing, &relay_, remoteId, serviceUuid, this);
    // A service whose details the radio declines to discover is left out: of three listed with one
    // declined, two are returned.
    if (!radio_->discoverDetails(remoteId, serviceUuid)) continue;
    auto allDetailed = detailing.within(kOperationLimit, QStringLiteral("Characteristic discovery"));
    const RadioService service = co_await std::move(allDetailed);
    if (!self || !links_.contains(remoteId) || !radio_->hasService(remoteId, serviceUuid))
      throw BleError(ble_error::connection, QStringLiteral("Link lost during discovery"));
    BleService described{serviceUuid, {}};
    for (const RadioCharacteristic& c : service.characteristics)
      described.characteristics.append(
          BleCharacteristic{c.uuid, c.canRead, c.canWrite, c.canWriteWithoutResponse, c.canNotify, c.canIndicate});
    out.append(described);
  }
  // Stored only once all steps have passed; a failure halfway throws earlier and leaves the stored
  // list as it was.
  setServices(remoteId, out);
  co_return out;
}

QCoro::Task<QByteArray> RadioBleCentral::read(QString remoteId, QString service, QString characteristic) {
  QPointer<RadioBleCentral> self(this);
  requireService(remoteId, service);
  SignalWait<QByteArray> wait;
  auto done = wait.completion();
  // A caller's {0000ABCD-0000-1000-8000-00805F9B34FB} becomes 0000abcd-0000-1000-8000-00805f9b34fb
  // for the comparison in the slot; the radio call and publishValue keep the caller's spelling.
  const QString wanted = uuidText(characteristic);
  wait.on(
      &relay_, &BleRadioRelay::readDone, this,
      [done, remoteId, service, wanted](const QString& id, const QString& s, const QString& c, const QByteArray& v) {
        if (id == remoteId && s == service && c == wanted) done->resolve(v);
      });
  failOnServiceError(wait, &relay_, remoteId, service, this);
  throwIfFailed(radio_->read(remoteId, service, characteristic));
  auto reading = wait.within(kOperationLimit, QStringLiteral("Read of ") + characteristic);
  const QByteArray value = co_await std::move(reading);
  if (self) publishValue(remoteId, service, characteristic, value);
  co_return value;
}

QCoro::Task<> RadioBleCentral::write(QString remoteId, QString service, QString characteristic, QByteArray value,
                                     bool withoutResponse) {
  QPointer<RadioBleCentral> self(this);
  requireService(remoteId, service);
  if (withoutResponse) {
    // No acknowledgement comes back for these.
    throwIfFailed(radio_->write(remoteId, service, characteristic, value, true));
    // Published once the radio has accepted the request, which does not show that the device
    // received it.
    publishValue(remoteId, service, characteristic, value);
    co_return;
  }
  SignalWait<bool> wait;
  auto done = wait.completion();
  const QString wanted = uuidText(characteristic);
  wait.on(&relay_, &BleRadioRelay::writeDone, this,
          [done, remoteId, service, wanted](const QString& id, const QString& s, const QString& c) {
            if (id == remoteId && s == service && c == wanted) done->resolve(true);
          });
  failOnServiceError(wait, &relay_, remoteId, service, this);
  throwIfFailed(radio_->write(remoteId, service, characteristic, value, false));
  auto writing = wait.within(kOperationLimit, QStringLiteral("Write of ") + characteristic);
  co_await std::move(writing);
  // A service error or a timeout throws at the co_await, so an unconfirmed value is not published.
  if (self) publishValue(remoteId, service, characteristic, value);
}

QCoro::Task<> RadioBleCentral::setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) {
  requireService(remoteId, service);
  SignalWait<bool> wait;
  auto done = wait.completion();
  // The signal carries no characteristic, so the slot matches on device and service.
  wait.on(&relay_, &BleRadioRelay::notifySwitchDone, this,
          [done, remoteId, service](const QString& id, const QString& s) {
            if (id == remoteId && s == service) done->resolve(true);
          });
  failOnServiceError(wait, &relay_, remoteId, service, this);
  throwIfFailed(radio_->setNotify(remoteId, service, characteristic, enable));
  auto switching = wait.within(kOperationLimit, QStringLiteral("Notification switch of ") + characteristic);
  co_await std::move(switching);
}

QCoro::Task<int> RadioBleCentral::readRssi(QString remoteId) {
  Q_UNUSED(remoteId);
  throw BleError(ble_error::notSupported,
                 QStringLiteral("Reading the signal strength of a connected device is not supported by this Qt"));
  // Never reached, but it makes the function a coroutine: the error above is kept in the task and
  // thrown when the caller awaits it, not at the call.
  co_return 0;
}

}  // namespace vx::probe
