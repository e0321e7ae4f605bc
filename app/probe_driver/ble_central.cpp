/*
 * Holds the state of a BLE central and passes changes on in two ways, through replaying streams to
 * subscribers and through Qt signals. Derived classes feed it through the protected setters, which
 * update the stored state before they emit, so a slot that queries the central sees the new state.
 * Streams for connection states and characteristic values are made on first use and stay in their
 * maps as long as the central lives. A dropped link also ends the subscriptions registered for
 * that device.
 */
#include "probe_driver/ble_central.h"

#include <QPointer>

namespace vx::probe {

BleCentral::BleCentral(QObject* parent) : QObject(parent) {}

BleCentral::~BleCentral() = default;

BleSubscriptionPtr BleCentral::subscribeAdapterState(QObject* context, std::function<void(BleAdapterState)> onState) {
  // Without a context the central itself serves as one, which ties the subscription to the
  // central's lifetime. The other subscribe methods do the same.
  return adapterState_.listen(context ? context : this, std::move(onState));
}

QList<BleScanResult> BleCentral::scanResults() const { return results_; }

QStringList BleCentral::connectedDevices() const { return connected_; }

bool BleCentral::isConnected(const QString& remoteId) const { return connected_.contains(remoteId); }

BleConnectionState BleCentral::connectionState(const QString& remoteId) const {
  // Looks the device up without creating a stream, so asking about an unknown device leaves no
  // entry behind.
  auto it = states_.find(remoteId);
  return it == states_.end() ? BleConnectionState::disconnected : it->second->value();
}

vx::ReplayingValue<BleConnectionState>& BleCentral::connectionStream(const QString& remoteId) {
  auto& stream = states_[remoteId];
  // Starts as disconnected, so a subscriber to a device not seen before has a state to receive at
  // once. The stream sits behind a pointer in the map, and references to it stay valid as devices
  // are added.
  if (!stream) stream = std::make_unique<vx::ReplayingValue<BleConnectionState>>(BleConnectionState::disconnected);
  return *stream;
}

BleSubscriptionPtr BleCentral::subscribeConnectionState(const QString& remoteId, QObject* context,
                                                        std::function<void(BleConnectionState)> onState) {
  return connectionStream(remoteId).listen(context ? context : this, std::move(onState));
}

vx::ReplayingValue<QByteArray>& BleCentral::valueStream(const ValueKey& key) {
  auto& stream = values_[key];
  // Made without a value, unlike a connection stream: subscribing before the first notification
  // creates a stream that is still empty.
  if (!stream) stream = std::make_unique<vx::ReplayingValue<QByteArray>>();
  return *stream;
}

BleSubscriptionPtr BleCentral::subscribeValues(const QString& remoteId, const QString& service,
                                               const QString& characteristic, QObject* context,
                                               std::function<void(const QByteArray&)> onValue, bool replayLast) {
  auto& stream = valueStream({remoteId, service, characteristic});
  QObject* ctx = context ? context : this;
  return replayLast ? stream.listen(ctx, std::move(onValue)) : stream.listenToChanges(ctx, std::move(onValue));
}

std::optional<QByteArray> BleCentral::lastValue(const QString& remoteId, const QString& service,
                                                const QString& characteristic) const {
  auto it = values_.find({remoteId, service, characteristic});
  // A stream can exist because someone subscribed while no value has arrived yet, so finding the
  // entry is not enough.
  if (it == values_.end() || !it->second->hasValue()) return std::nullopt;
  return it->second->value();
}

void BleCentral::cancelWhenDisconnected(const QString& remoteId, BleSubscriptionPtr subscription, bool next,
                                        bool delayed) {
  if (!subscription) return;
  // A link that is still connecting counts as down here: without `next` the subscription is
  // cancelled at once.
  if (!isConnected(remoteId) && !next) {
    subscription->cancel();
    return;
  }
  registrations_[remoteId].append(Registration{std::move(subscription), delayed});
}

void BleCentral::setAdapterState(BleAdapterState state) {
  if (state == adapterState_.value()) return;
  adapterState_.set(state);
  emit adapterStateChanged(state);
}

void BleCentral::reportAdapterError(const BleError& error) { emit adapterErrorOccurred(error); }

void BleCentral::setScanning(bool scanning) {
  if (scanning == scanning_) return;
  scanning_ = scanning;
  emit scanningChanged(scanning);
}

void BleCentral::beginScanResults(const BleScanOptions& options) {
  scanOptions_ = options;
  // Clears the results but not `names_`, so advertisedName still answers for devices from earlier
  // scans. The signal goes out even if the table was already empty.
  results_.clear();
  emit scanResultsChanged(results_);
}

void BleCentral::seeAdvertisement(const QString& remoteId, const QString& name, int rssi) {
  if (!scanOptions_.withNames.isEmpty() && !scanOptions_.withNames.contains(name)) return;
  // An advertisement without a name keeps the name known from before, whereas the result entry
  // below takes the empty name.
  if (!name.isEmpty()) names_[remoteId] = name;
  const milliseconds now = vx::clock().elapsed();
  bool found = false;
  // A known device is updated in place, which keeps the results in the order of first sight.
  for (auto& r : results_)
    if (r.remoteId == remoteId) {
      r.advertisedName = name;
      r.rssi = rssi;
      r.lastSeen = now;
      found = true;
      break;
    }
  if (!found) results_.append(BleScanResult{remoteId, name, rssi, now});
  emit scanResultsChanged(results_);
}

void BleCentral::ageScanResults() {
  if (!scanOptions_.removeIfGone) return;
  const milliseconds now = vx::clock().elapsed();
  const milliseconds limit = *scanOptions_.removeIfGone;
  const auto before = results_.size();
  // The limit itself counts as gone: with a limit of 3 s, a device last seen at 10 s is dropped by
  // a call at 13 s.
  results_.removeIf([&](const BleScanResult& r) { return now - r.lastSeen >= limit; });
  if (results_.size() != before) emit scanResultsChanged(results_);
}

// Order matters here: first the connected list, then the registrations, then the stream and last
// the signal. A subscription cancelled at once is therefore gone before the stream reports the
// drop, while a delayed one is still there to receive it.
void BleCentral::setConnectionState(const QString& remoteId, BleConnectionState state) {
  const BleConnectionState previous = connectionState(remoteId);
  if (previous == state) return;
  if (state == BleConnectionState::connected) {
    if (!connected_.contains(remoteId)) connected_.append(remoteId);
  } else {
    connected_.removeAll(remoteId);
  }
  // A failed attempt, going from connecting to disconnected, is not a drop. Registrations made
  // with `next` survive it and wait for a link that was up.
  if (state == BleConnectionState::disconnected && previous != BleConnectionState::connecting) {
    // The link dropped: end what was registered to end with it.
    const auto registrations = registrations_.take(remoteId);
    // The list was taken out of the table first, so a registration added during these cancels is
    // not part of this loop.
    for (const auto& r : registrations) {
      if (!r.delayed) {
        r.subscription->cancel();
      } else {
        // The callback runs after the list is gone, so it captures its own copy of the pointer.
        // Reconnecting within the delay does not call the cancel off.
        auto sub = r.subscription;
        vx::clock().schedule(kDelayedCancel, this, [sub] { sub->cancel(); });
      }
    }
  }
  connectionStream(remoteId).set(state);
  emit connectionStateChanged(remoteId, state);
}

void BleCentral::setServices(const QString& remoteId, QList<BleService> services) {
  // Replaces the whole list from the previous discovery and emits no signal.
  services_[remoteId] = std::move(services);
}

void BleCentral::publishValue(const QString& remoteId, const QString& service, const QString& characteristic,
                              const QByteArray& value) {
  // There is no check for an equal value, unlike in the state setters: a characteristic that sends
  // the same bytes twice emits valueChanged twice.
  valueStream({remoteId, service, characteristic}).set(value);
  emit valueChanged(remoteId, service, characteristic, value);
}

}  // namespace vx::probe
