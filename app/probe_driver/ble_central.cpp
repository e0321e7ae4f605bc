#include "probe_driver/ble_central.h"

#include <QPointer>

namespace vx::probe {

BleCentral::BleCentral(QObject* parent) : QObject(parent) {}

BleCentral::~BleCentral() = default;

namespace {

BleSubscriptionPtr subscriptionFor(QMetaObject::Connection connection) {
  return std::make_shared<BleSubscription>([connection] { QObject::disconnect(connection); });
}

}  // namespace

BleSubscriptionPtr BleCentral::subscribeAdapterState(QObject* context, std::function<void(BleAdapterState)> onState) {
  onState(adapterState_);
  return subscriptionFor(QObject::connect(this, &BleCentral::adapterStateChanged, context ? context : this,
                                          [onState](BleAdapterState s) { onState(s); }));
}

QList<BleScanResult> BleCentral::scanResults() const { return results_; }

QStringList BleCentral::connectedDevices() const { return connected_; }

bool BleCentral::isConnected(const QString& remoteId) const { return connected_.contains(remoteId); }

BleConnectionState BleCentral::connectionState(const QString& remoteId) const {
  return states_.value(remoteId, BleConnectionState::disconnected);
}

BleSubscriptionPtr BleCentral::subscribeConnectionState(const QString& remoteId, QObject* context,
                                                        std::function<void(BleConnectionState)> onState) {
  // The current state first, as a new listener expects; a cancel from inside it is honoured.
  auto cancelledEarly = std::make_shared<bool>(false);
  auto connection = std::make_shared<QMetaObject::Connection>();
  auto subscription = std::make_shared<BleSubscription>([connection, cancelledEarly] {
    *cancelledEarly = true;
    QObject::disconnect(*connection);
  });
  onState(connectionState(remoteId));
  if (*cancelledEarly) return subscription;
  *connection = QObject::connect(this, &BleCentral::connectionStateChanged, context ? context : this,
                                 [remoteId, onState](const QString& id, BleConnectionState s) {
                                   if (id == remoteId) onState(s);
                                 });
  return subscription;
}

BleSubscriptionPtr BleCentral::subscribeValues(const QString& remoteId, const QString& service,
                                               const QString& characteristic, QObject* context,
                                               std::function<void(const QByteArray&)> onValue, bool replayLast) {
  if (replayLast) {
    if (auto last = lastValue(remoteId, service, characteristic)) onValue(*last);
  }
  return subscriptionFor(QObject::connect(
      this, &BleCentral::valueChanged, context ? context : this,
      [remoteId, service, characteristic, onValue](const QString& id, const QString& s, const QString& c,
                                                   const QByteArray& v) {
        if (id == remoteId && s == service && c == characteristic) onValue(v);
      }));
}

std::optional<QByteArray> BleCentral::lastValue(const QString& remoteId, const QString& service,
                                                const QString& characteristic) const {
  auto it = lastValues_.find({remoteId, service, characteristic});
  if (it == lastValues_.end()) return std::nullopt;
  return it->second;
}

void BleCentral::cancelWhenDisconnected(const QString& remoteId, BleSubscriptionPtr subscription, bool next,
                                        bool delayed) {
  if (!subscription) return;
  if (!isConnected(remoteId) && !next) {
    subscription->cancel();
    return;
  }
  registrations_[remoteId].append(Registration{std::move(subscription), delayed});
}

void BleCentral::setAdapterState(BleAdapterState state) {
  if (state == adapterState_) return;
  adapterState_ = state;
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
  results_.clear();
  emit scanResultsChanged(results_);
}

void BleCentral::seeAdvertisement(const QString& remoteId, const QString& name, int rssi) {
  if (!scanOptions_.withNames.isEmpty() && !scanOptions_.withNames.contains(name)) return;
  if (!name.isEmpty()) names_[remoteId] = name;
  const milliseconds now = vx::clock().elapsed();
  bool found = false;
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
  results_.removeIf([&](const BleScanResult& r) { return now - r.lastSeen >= limit; });
  if (results_.size() != before) emit scanResultsChanged(results_);
}

void BleCentral::setConnectionState(const QString& remoteId, BleConnectionState state) {
  const BleConnectionState previous = connectionState(remoteId);
  if (previous == state) return;
  states_[remoteId] = state;
  if (state == BleConnectionState::connected) {
    if (!connected_.contains(remoteId)) connected_.append(remoteId);
  } else {
    connected_.removeAll(remoteId);
  }
  if (state == BleConnectionState::disconnected && previous != BleConnectionState::connecting) {
    // The link dropped: end what was registered to end with it.
    const auto registrations = registrations_.take(remoteId);
    for (const auto& r : registrations) {
      if (!r.delayed) {
        r.subscription->cancel();
      } else {
        auto sub = r.subscription;
        vx::clock().schedule(kDelayedCancel, this, [sub] { sub->cancel(); });
      }
    }
  }
  emit connectionStateChanged(remoteId, state);
}

void BleCentral::setServices(const QString& remoteId, QList<BleService> services) {
  services_[remoteId] = std::move(services);
}

void BleCentral::publishValue(const QString& remoteId, const QString& service, const QString& characteristic,
                              const QByteArray& value) {
  lastValues_[{remoteId, service, characteristic}] = value;
  emit valueChanged(remoteId, service, characteristic, value);
}

}  // namespace vx::probe
