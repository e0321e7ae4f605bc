/*
 * Plays a Bluetooth adapter and its probes in memory, with timed waits in place of radio traffic.
 * After a wait, operations check that the central still exists and look the probe up again, since
 * a probe can be removed or a link dropped meanwhile. Connection states, discovered services and
 * published values go through the base class, as they do for a real adapter. Discovery must come
 * before reads, writes and notification switches, and again after each new connection, because
 * connecting clears the stored services.
 */
#include "probe_driver/simulated_ble_central.h"

#include <QPointer>

namespace vx::probe {
namespace {

BleError gone() { return BleError(ble_error::connection, QStringLiteral("The central was shut down.")); }
// Only builds the error; the linkDown called on a probe is a separate member function.
BleError linkDown(const QString& id) {
  return BleError(ble_error::connection, QStringLiteral("Device %1 is not connected (0x0008)").arg(id));
}

}  // namespace

SimulatedBleCentral::SimulatedBleCentral(QObject* parent) : BleCentral(parent) { setAdapterState(BleAdapterState::on); }

SimulatedBleCentral::~SimulatedBleCentral() {
  vx::clock().cancel(scanTimer_);
  vx::clock().cancel(scanTimeout_);
}

void SimulatedBleCentral::setAdapter(BleAdapterState state) {
  // The state changes first, so a scan or connect attempted while the scan and links are being
  // ended is already refused.
  setAdapterState(state);
  if (state == BleAdapterState::on) return;
  if (isScanning()) stopScanning();
  for (const auto& p : probes_) p->dropLink();
}

SimulatedProbe* SimulatedBleCentral::addProbe(SimulatedProbe::Setup setup) {
  // Each probe has its own allocation, so the returned pointer survives the adding and removing of
  // others; it dangles once this probe is removed.
  probes_.push_back(std::make_unique<SimulatedProbe>(std::move(setup)));
  probes_.back()->attach(this);
  return probes_.back().get();
}

void SimulatedBleCentral::removeProbe(const QString& remoteId) {
  for (auto it = probes_.begin(); it != probes_.end(); ++it)
    if ((*it)->remoteId() == remoteId) {
      (*it)->dropLink();
      // The link is dropped while the probe still exists. Erasing destroys the probe and
      // invalidates the iterator, so the loop has to end here.
      probes_.erase(it);
      return;
    }
}

SimulatedProbe* SimulatedBleCentral::probe(const QString& remoteId) const {
  for (const auto& p : probes_)
    if (p->remoteId() == remoteId) return p.get();
  return nullptr;
}

QCoro::Task<> SimulatedBleCentral::startScan(BleScanOptions options) {
  if (adapterState() != BleAdapterState::on)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth adapter is %1").arg(toString(adapterState())));
  // A restart first cancels the timers of the running scan; otherwise two chains of ticks would
  // run side by side.
  if (isScanning()) stopScanning();
  beginScanResults(options);
  setScanning(true);
  ++scanGeneration_;
  scanTimer_ = vx::clock().schedule(milliseconds(0), this, [this] { scanTick(); });
  if (options.timeout) scanTimeout_ = vx::clock().schedule(*options.timeout, this, [this] { stopScanning(); });
  co_return;
}

QCoro::Task<> SimulatedBleCentral::stopScan() {
  stopScanning();
  co_return;
}

void SimulatedBleCentral::stopScanning() {
  vx::clock().cancel(scanTimer_);
  vx::clock().cancel(scanTimeout_);
  scanTimer_ = scanTimeout_ = 0;
  setScanning(false);
}

void SimulatedBleCentral::scanTick() {
  // Each probe in range advertises once per interval; results not refreshed age out.
  for (const auto& p : probes_)
    if (p->isAdvertisingNow()) seeAdvertisement(p->remoteId(), p->advertisedName(), p->rssi());
  // Ageing follows the advertisements, so a probe heard in this tick is refreshed before its age
  // is judged.
  ageScanResults();
  // The shorter interval paces both jobs: with 100 ms for advertising and 1000 ms for ageing a
  // tick comes every 100 ms, with 1000 ms and 250 ms every 250 ms.
  scanTimer_ =
      vx::clock().schedule(std::min(timing_.advertisingInterval, timing_.agingInterval), this, [this] { scanTick(); });
}

SimulatedProbe* SimulatedBleCentral::requireLink(const QString& remoteId) const {
  SimulatedProbe* p = probe(remoteId);
  if (!p) throw BleError(ble_error::notFound, QStringLiteral("Unknown device %1").arg(remoteId));
  // The central's recorded state and the probe's own must both say connected.
  if (!isConnected(remoteId) || !p->isConnected()) throw linkDown(remoteId);
  return p;
}

void SimulatedBleCentral::requireDiscovered(const QString& remoteId, const QString& service,
                                            const QString& characteristic) const {
  // Searches the list stored by the last discovery, not the probe itself, and compares the text
  // exactly, so callers must use the spelling that discovery returned.
  for (const auto& s : services(remoteId))
    if (s.uuid == service)
      for (const auto& c : s.characteristics)
        if (c.uuid == characteristic) return;
  throw BleError(ble_error::notFound,
                 QStringLiteral("Characteristic %1 of service %2 was not discovered").arg(characteristic, service));
}

QCoro::Task<> SimulatedBleCentral::connect(QString remoteId, milliseconds timeout) {
  QPointer<SimulatedBleCentral> self(this);
  if (adapterState() != BleAdapterState::on)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth adapter is %1").arg(toString(adapterState())));
  SimulatedProbe* p = probe(remoteId);
  if (!p) throw BleError(ble_error::notFound, QStringLiteral("Unknown device %1").arg(remoteId));
  if (isConnected(remoteId)) co_return;
  setConnectionState(remoteId, BleConnectionState::connecting);
  // Taken once and kept across the wait, because it decides both the timeout below and the refusal
  // after the delay.
  const auto behaviour = p->takeConnectBehaviour();
  // A connect time equal to the limit counts as a timeout: with 300 ms for both, the attempt fails
  // after 300 ms; with a limit of 301 ms it can succeed after 300 ms.
  if (behaviour == SimulatedProbe::ConnectBehaviour::hang || timing_.connect >= timeout) {
    co_await vx::delay(timeout);
    if (!self) throw gone();
    setConnectionState(remoteId, BleConnectionState::disconnected);
    throw BleError(ble_error::timeout,
                   QStringLiteral("Connection to %1 timed out after %2 ms").arg(remoteId).arg(timeout.count()));
  }
  co_await vx::delay(timing_.connect);
  if (!self) throw gone();
  // The probe may have been removed during the delay, leaving the old pointer dangling. A vanished
  // probe fails the same way as a refusal.
  p = probe(remoteId);
  if (!p || behaviour == SimulatedProbe::ConnectBehaviour::refuse) {
    setConnectionState(remoteId, BleConnectionState::disconnected);
    throw BleError(ble_error::connection, QStringLiteral("Connection to %1 failed (0x003e)").arg(remoteId));
  }
  p->linkUp();
  // Cleared before the state becomes connected, so code reacting to that state cannot use services
  // from an earlier link.
  setServices(remoteId, {});
  setConnectionState(remoteId, BleConnectionState::connected);
}

QCoro::Task<> SimulatedBleCentral::disconnect(QString remoteId) {
  QPointer<SimulatedBleCentral> self(this);
  SimulatedProbe* p = probe(remoteId);
  if (!p || !isConnected(remoteId)) co_return;
  setConnectionState(remoteId, BleConnectionState::disconnecting);
  co_await vx::delay(timing_.disconnect);
  // With the central gone there is no state left to update, so this ends quietly where other
  // operations throw.
  if (!self) co_return;
  if ((p = probe(remoteId))) p->linkDown();
  setConnectionState(remoteId, BleConnectionState::disconnected);
}

void SimulatedBleCentral::peripheralDropped(SimulatedProbe* p) {
  p->linkDown();
  setConnectionState(p->remoteId(), BleConnectionState::disconnected);
}

void SimulatedBleCentral::peripheralNotified(SimulatedProbe* p, const QString& service, const QString& characteristic,
                                             const QByteArray& bytes) {
  publishValue(p->remoteId(), service, characteristic, bytes);
}

QCoro::Task<QList<BleService>> SimulatedBleCentral::discoverServices(QString remoteId) {
  QPointer<SimulatedBleCentral> self(this);
  SimulatedProbe* p = requireLink(remoteId);
  // A delay set on the probe takes precedence over the central's general discovery time.
  const milliseconds wait = p->discoveryDelay().value_or(timing_.discovery);
  co_await vx::delay(wait);
  if (!self) throw gone();
  p = requireLink(remoteId);
  // Tested after the delay, so a failing discovery takes as long as a good one; it leaves the
  // stored services untouched.
  if (p->discoveryFails())
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0085: service discovery failed"));
  QList<BleService> list = p->services();
  setServices(remoteId, list);
  co_return list;
}

QCoro::Task<QByteArray> SimulatedBleCentral::read(QString remoteId, QString service, QString characteristic) {
  QPointer<SimulatedBleCentral> self(this);
  requireLink(remoteId);
  requireDiscovered(remoteId, service, characteristic);
  co_await vx::delay(timing_.gatt);
  if (!self) throw gone();
  SimulatedProbe* p = requireLink(remoteId);
  const QByteArray value = p->handleRead(characteristic);
  publishValue(remoteId, service, characteristic, value);
  co_return value;
}

QCoro::Task<> SimulatedBleCentral::write(QString remoteId, QString service, QString characteristic, QByteArray value,
                                         bool withoutResponse) {
  QPointer<SimulatedBleCentral> self(this);
  SimulatedProbe* p = requireLink(remoteId);
  requireDiscovered(remoteId, service, characteristic);
  if (withoutResponse) {
    // Nothing comes back: a refusal by the probe is not seen by the writer.
    try {
      p->handleWrite(characteristic, value, false);
    } catch (const BleError&) {}
    // Published even when the probe refused the value, since the writer is not told of the
    // refusal.
    publishValue(remoteId, service, characteristic, value);
    co_return;
  }
  co_await vx::delay(timing_.gatt);
  if (!self) throw gone();
  p = requireLink(remoteId);
  // A BleError from the probe reaches the caller here, and the value is then not published.
  p->handleWrite(characteristic, value, true);
  publishValue(remoteId, service, characteristic, value);
}

QCoro::Task<> SimulatedBleCentral::setNotifyValue(QString remoteId, QString service, QString characteristic,
                                                  bool enable) {
  QPointer<SimulatedBleCentral> self(this);
  requireLink(remoteId);
  requireDiscovered(remoteId, service, characteristic);
  co_await vx::delay(timing_.gatt);
  if (!self) throw gone();
  SimulatedProbe* p = requireLink(remoteId);
  // The probe is given the characteristic alone; the service serves only for the check against the
  // discovered list.
  p->handleNotify(characteristic, enable);
}

QCoro::Task<int> SimulatedBleCentral::readRssi(QString remoteId) {
  QPointer<SimulatedBleCentral> self(this);
  // Comes before the link check, so an unconnected device also gives notSupported.
  if (!rssiSupported_)
    throw BleError(ble_error::notSupported, QStringLiteral("Reading the signal strength is not supported"));
  requireLink(remoteId);
  co_await vx::delay(timing_.gatt);
  if (!self) throw gone();
  SimulatedProbe* p = requireLink(remoteId);
  if (p->rssiFails()) throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0085: RSSI read failed"));
  co_return p->rssi();
}

}  // namespace vx::probe
