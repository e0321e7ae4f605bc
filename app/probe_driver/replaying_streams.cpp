#include "probe_driver/replaying_streams.h"

#include <QMetaMethod>

namespace vx::probe {
namespace {

BleSubscriptionPtr subscriptionOf(QList<QMetaObject::Connection> connections) {
  return std::make_shared<BleSubscription>([connections] {
    for (const auto& c : connections) QObject::disconnect(c);
  });
}

}  // namespace

BleSubscriptionPtr DeviceMapStream::listen(QObject* context, std::function<void(const DeviceMap&)> onMap,
                                           std::function<void()> onDone) {
  QObject* ctx = context ? context : this;
  QList<QMetaObject::Connection> connections;
  connections.append(connect(this, &DeviceMapStream::published, ctx, [onMap](const DeviceMap& m) { onMap(m); }));
  if (onDone) connections.append(connect(this, &DeviceMapStream::done, ctx, [onDone] { onDone(); }));
  onMap(current_());
  return subscriptionOf(connections);
}

void DeviceMapStream::publish(const DeviceMap& map) {
  if (closed_ || !hasListeners()) return;
  emit published(map);
}

void DeviceMapStream::close() {
  if (closed_) return;
  closed_ = true;
  emit done();
}

bool DeviceMapStream::hasListeners() const {
  return isSignalConnected(QMetaMethod::fromSignal(&DeviceMapStream::published));
}

BleSubscriptionPtr AdapterStateStream::listen(QObject* context, std::function<void(BleAdapterState)> onState,
                                              std::function<void(const BleError&)> onError) {
  QObject* ctx = context ? context : this;
  QList<QMetaObject::Connection> connections;
  connections.append(connect(this, &AdapterStateStream::published, ctx, [onState](BleAdapterState s) { onState(s); }));
  if (onError)
    connections.append(connect(this, &AdapterStateStream::failed, ctx, [onError](const BleError& e) { onError(e); }));
  onState(current_());
  if (storedError_ && onError) onError(*storedError_);
  return subscriptionOf(connections);
}

void AdapterStateStream::publish(BleAdapterState state) {
  if (closed_ || !hasListeners()) return;
  emit published(state);
}

void AdapterStateStream::publishError(const BleError& error) {
  if (closed_ || !hasListeners()) return;
  emit failed(error);
}

void AdapterStateStream::close() { closed_ = true; }

bool AdapterStateStream::hasListeners() const {
  return isSignalConnected(QMetaMethod::fromSignal(&AdapterStateStream::published));
}

}  // namespace vx::probe
