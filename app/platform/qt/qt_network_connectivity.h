#pragma once

#include <QNetworkInformation>
#include <optional>

#include "platform/network_connectivity.h"

namespace vx::platform::qt {

// The link kinds of Qt's network information: a reachable link gives its medium (an unknown
// medium is "other", Bluetooth is "bluetooth"), a disconnected one {none}, an unknown
// reachability nothing.
VX_PLATFORM_EXPORT std::optional<NetworkConnectivity::Kinds> connectionKindsFor(
    QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);

}  // namespace vx::platform::qt
