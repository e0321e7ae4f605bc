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

class QtNetworkConnectivity final : public NetworkConnectivity {
public:
  QtNetworkConnectivity() {
    // Without a system back end (a container, a minimal install) the link is reported unknown
    // and the application relies on its own pings.
    if (QNetworkInformation::loadDefaultBackend()) {
      info_ = QNetworkInformation::instance();
      QObject::connect(info_, &QNetworkInformation::reachabilityChanged, this,
                       [this] { emit changed(current()); });
    }
  }
  Kind current() const override { return fromInformation(info_); }

private:
  QNetworkInformation* info_ = nullptr;
};

}  // namespace

std::unique_ptr<NetworkConnectivity> createNetworkConnectivity() {
  return std::make_unique<QtNetworkConnectivity>();
}

}  // namespace vx::platform::qt
