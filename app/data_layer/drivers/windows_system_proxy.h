#pragma once

// Which proxy the current user's Windows settings prescribe for one URL, as a proxy directive:
// "DIRECT", or one or more entries "PROXY " + host:port separated by "; " and ending with
// "; DIRECT". The operating system is reached through SystemProxySource, which offers what
// WinHttpGetIEProxyConfigForCurrentUser, WinHttpOpen, WinHttpGetProxyForUrl and WinHttpCloseHandle
// give, with every returned text already copied (and its native buffer released). This build's
// own source answers that there is no configuration, so its directive is always "DIRECT" and the
// environment decides (HttpTransport). The functions keep no state.

#include <QString>
#include <cstdint>
#include <optional>

namespace vx::data {

// WinHTTP's numbers, as the Windows calls take and give them.
namespace winhttp {
inline constexpr std::uint32_t accessTypeNoProxy = 1;
inline constexpr std::uint32_t accessTypeNamedProxy = 3;
inline constexpr std::uint32_t autoProxyAutoDetect = 1;
inline constexpr std::uint32_t autoProxyConfigUrl = 2;
inline constexpr std::uint32_t autoDetectTypeDhcp = 1;
inline constexpr std::uint32_t autoDetectTypeDnsA = 2;
}  // namespace winhttp

// The current user's Internet settings; an absent text was a null pointer.
struct IeProxyConfig {
  bool autoDetect = false;
  std::optional<QString> autoConfigUrl{};
  std::optional<QString> proxy{};  // the manual setting
  std::optional<QString> proxyBypass{};
};

// The input of the automatic lookup.
struct AutoProxyOptions {
  std::uint32_t flags = 0;
  std::uint32_t autoDetectFlags = 0;
  std::optional<QString> autoConfigUrl{};
  bool autoLogonIfChallenged = false;
  bool operator==(const AutoProxyOptions&) const = default;
};

// The answer of the automatic lookup.
struct ProxyInfo {
  std::uint32_t accessType = winhttp::accessTypeNoProxy;
  std::optional<QString> proxy{};  // the proxy list
  std::optional<QString> proxyBypass{};
};

// The operating system's proxy settings. Called on a lookup worker, never on the event loop: a
// call may block for as long as the system needs, and an implementation must be safe to call from
// any thread. A failing call answers nullopt (or 0); an error that prevents asking at all (a
// library that cannot be loaded, a missing entry point) is thrown.
class SystemProxySource {
public:
  using Session = std::uintptr_t;  // 0: no session
  virtual ~SystemProxySource() = default;
  virtual std::optional<IeProxyConfig> currentUserIeProxyConfig() = 0;
  virtual Session open(const QString& userAgent, std::uint32_t accessType) = 0;
  virtual std::optional<ProxyInfo> proxyForUrl(Session session, const QString& url,
                                               const AutoProxyOptions& options) = 0;
  virtual void close(Session session) = 0;
};

// The source in use: the one set with setSystemProxySource, else this build's own.
SystemProxySource& systemProxySource();
// nullptr returns to this build's own. The caller keeps `source` alive while it is set and while
// lookups it started may still run.
void setSystemProxySource(SystemProxySource* source);

// The directive for `url` (scheme, "://", host, "/"). Automatic configuration first, then the
// manual setting, then "DIRECT"; an error of the source is passed on.
QString windowsProxyDirectiveFor(const QString& url, SystemProxySource& source);
// A proxy list of WinHTTP ("a:1;b:2", "http://a:1") as a directive.
QString proxyDirectiveFromList(const QString& list);
// The host:port that the manual setting names for `scheme` ("proxy:8080", or pairs such as
// "http=p1:80;https=p2:443"), or nullopt.
std::optional<QString> manualProxyFor(const QString& setting, const QString& scheme);
// Whether `host` matches the bypass list ("<local>" for hosts without a dot, "*" as a wildcard).
bool isBypassed(const QString& host, const std::optional<QString>& list);
// `text` without a leading scheme and "://".
QString _stripScheme(const QString& text);

}  // namespace vx::data
