#pragma once

// The transport's proxy of each host: the directive the system settings give for it (looked up
// on workers of their own, bounded by 10 s, again for every known host after a change of
// network), else the environment's proxy variables. HttpTransport's proxy calls
// (newProxyFactory, ensureProxyResolved, onNetworkChanged, forgetProxies, describeSetup) are
// defined with it; this header holds what the sending side asks besides.

#include <QUrl>

namespace vx::data::detail {

// Whether a request to `url` goes through a proxy: the directive stored for its host, else the
// environment's, is not "DIRECT".
bool goesThroughProxy(const QUrl& url);

}  // namespace vx::data::detail
