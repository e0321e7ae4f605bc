// The link kinds of the Qt back end, from Qt's reachability and transport medium.

#include <gtest/gtest.h>

#include "platform/qt/qt_network_connectivity.h"

using namespace vx::platform;
using Kind = NetworkConnectivity::Kind;
using Kinds = NetworkConnectivity::Kinds;
using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

// With Online, Site or Local the medium alone picks the kind, Disconnected gives none whatever the
// medium, and an Unknown reachability gives no value at all. So Disconnected with Ethernet expects
// a set holding none, while Unknown with Ethernet expects nullopt.
TEST(QtNetworkConnectivity, ReachableLinksGiveTheirMediumAndTheOthersNoneOrNothing) {
  struct Case {
    Reachability reachability;
    Medium medium;
    // An empty optional is no answer; a set that holds Kind::none is the answer that there is no
    // link.
    std::optional<Kinds> kinds;
  };
  const Case cases[] = {
      {Reachability::Online, Medium::Ethernet, Kinds{Kind::ethernet}},
      {Reachability::Site, Medium::WiFi, Kinds{Kind::wifi}},
      {Reachability::Local, Medium::Cellular, Kinds{Kind::mobile}},
      {Reachability::Online, Medium::Bluetooth, Kinds{Kind::bluetooth}},
      {Reachability::Online, Medium::Unknown, Kinds{Kind::other}},
      {Reachability::Disconnected, Medium::Ethernet, Kinds{Kind::none}},
      {Reachability::Disconnected, Medium::Unknown, Kinds{Kind::none}},
      {Reachability::Unknown, Medium::Ethernet, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qt::connectionKindsFor(c.reachability, c.medium), c.kinds) << int(c.reachability) << " " << int(c.medium);
}
