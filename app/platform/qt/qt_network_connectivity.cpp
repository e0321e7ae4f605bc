#include <QMetaMethod>
#include <QNetworkInformation>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

using Kind = NetworkConnectivity::Kind;

Kind fromInformation(const QNetworkInformation* info) {
  if (!info) return Kind::unknown;
  switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return Kind::none;
    case QNetworkInformation::Reachability::Unknown: return Kind::unknown;
    default: break;
  }
  switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return Kind::ethernet;
    case QNetworkInformation::TransportMedium::WiFi: return Kind::wifi;
    case QNetworkInformation::TransportMedium::Cellular: return Kind::mobile;
    default: return Kind::other;
  }
}

// The system back end (a D-Bus client of the network manager) is loaded on first use rather than
// at start-up. Without one (a container, a minimal install) the link is reported unknown and the
// application relies on its own pings.
class QtNetworkConnectivity final : public NetworkConnectivity {
public:
  Kind current() const override { return fromInformation(information()); }

protected:
  void connectNotify(const QMetaMethod& signal) override {
    if (signal == QMetaMethod::fromSignal(&NetworkConnectivity::changed)) information();
  }

private:
  QNetworkInformation* information() const {
    if (!loaded_) {
      loaded_ = true;
      if (QNetworkInformation::loadDefaultBackend()) {
        info_ = QNetworkInformation::instance();
        auto* self = const_cast<QtNetworkConnectivity*>(this);
        QObject::connect(info_, &QNetworkInformation::reachabilityChanged, self,
                         [self] { emit self->changed(self->current()); });
      }
    }
    return info_;
  }
  mutable bool loaded_ = false;
  mutable QNetworkInformation* info_ = nullptr;
};

}  // namespace

std::unique_ptr<NetworkConnectivity> createNetworkConnectivity() { return std::make_unique<QtNetworkConnectivity>(); }

}  // namespace vx::platform::qt
