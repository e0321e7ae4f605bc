#include <QMetaMethod>
#include <QNetworkInformation>

#include "platform/qt/qt_network_connectivity.h"
#include "platform/qt/qt_services.h"

namespace vx::platform::qt {

std::optional<NetworkConnectivity::Kinds> connectionKindsFor(QNetworkInformation::Reachability reachability,
                                                             QNetworkInformation::TransportMedium medium) {
  using Kind = NetworkConnectivity::Kind;
  using Reachability = QNetworkInformation::Reachability;
  using Medium = QNetworkInformation::TransportMedium;
  switch (reachability) {
    case Reachability::Unknown: return std::nullopt;
    case Reachability::Disconnected: return NetworkConnectivity::Kinds{Kind::none};
    case Reachability::Local:
    case Reachability::Site:
    case Reachability::Online: break;
  }
  switch (medium) {
    case Medium::Ethernet: return NetworkConnectivity::Kinds{Kind::ethernet};
    case Medium::WiFi: return NetworkConnectivity::Kinds{Kind::wifi};
    case Medium::Cellular: return NetworkConnectivity::Kinds{Kind::mobile};
    case Medium::Bluetooth: return NetworkConnectivity::Kinds{Kind::bluetooth};
    case Medium::Unknown: break;
  }
  return NetworkConnectivity::Kinds{Kind::other};
}

namespace {

// Qt's default back end on Linux is the NetworkManager one alone, which answers "unknown" on
// every machine without NetworkManager. The back end chosen by the feature it must have (the
// GLib network monitor there) reports the link on those machines too. It is loaded on first
// use rather than at start-up; without one every query fails and the application relies on its
// own pings.
class QtNetworkConnectivity final : public NetworkConnectivity {
public:
  std::optional<Kinds> activeKinds() const override {
    const QNetworkInformation* info = information();
    if (!info) return std::nullopt;
    return connectionKindsFor(info->reachability(), info->transportMedium());
  }

protected:
  void connectNotify(const QMetaMethod& signal) override {
    if (signal == QMetaMethod::fromSignal(&NetworkConnectivity::changed)) information();
  }

private:
  QNetworkInformation* information() const {
    if (!loaded_) {
      loaded_ = true;
      if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        info_ = QNetworkInformation::instance();
        auto* self = const_cast<QtNetworkConnectivity*>(this);
        QObject::connect(info_, &QNetworkInformation::reachabilityChanged, self, [self] { emit self->changed(); });
        QObject::connect(info_, &QNetworkInformation::transportMediumChanged, self, [self] { emit self->changed(); });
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
