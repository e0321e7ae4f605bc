// The system proxy directive through a scripted source, and the parsing of proxy lists, manual
// settings and bypass lists.

#include <gtest/gtest.h>

#include "data_layer/drivers/windows_system_proxy.h"
#include "fake_system_proxy_source.h"

using namespace vx::data;
using Script = vx::test::FakeSystemProxySource::Script;

namespace {

// Leaves autoDetect and autoConfigUrl at their defaults, so a configuration made here asks for no
// automatic lookup. A case that needs both sets autoDetect on the result afterwards, as
// autoAndManual does.
IeProxyConfig manual(const char* proxy, std::optional<QString> bypass = std::nullopt) {
  return {.proxy = QString::fromLatin1(proxy), .proxyBypass = std::move(bypass)};
}
// The list stays in its raw form, separators and scheme prefixes included, so splitting and
// stripping it is left to the code under test.
ProxyInfo named(const char* list) { return {.accessType = winhttp::accessTypeNamedProxy, .proxy = QString(list)}; }

// The URL of a case matters twice: its scheme picks the entry of a per-scheme manual setting, and
// its host is compared with the bypass list. Each expected directive ends in DIRECT, also when no
// proxy was found.
TEST(WindowsSystemProxy, DirectivesFollowAutomaticConfigurationThenTheManualSettingThenDirect) {
  IeProxyConfig autoAndManual = manual("proxy:8080");
  autoAndManual.autoDetect = true;
  struct Case {
    const char* what;
    Script script;
    const char* url;
    const char* directive;
  };
  // An automatic answer is final, even when it names no proxy: with proxy:8080 also set, a
  // no-proxy answer still gives DIRECT. Only when the lookup fails (info is nullopt) or the
  // session does not open does the manual setting get its turn, which gives "PROXY proxy:8080;
  // DIRECT".
  const Case cases[] = {
      {"automatic detection returns a:1;b:2",
       {.config = IeProxyConfig{.autoDetect = true}, .info = named("a:1;b:2")},
       "http://api.example.com/",
       "PROXY a:1; PROXY b:2; DIRECT"},
      {"automatic detection returns http://a:1",
       {.config = IeProxyConfig{.autoDetect = true}, .info = named("http://a:1")},
       "http://api.example.com/",
       "PROXY a:1; DIRECT"},
      {"automatic answer other than a named proxy, manual setting too",
       {.config = autoAndManual, .info = ProxyInfo{.accessType = winhttp::accessTypeNoProxy}},
       "http://api.example.com/",
       "DIRECT"},
      {"named proxy without a list",
       {.config = autoAndManual, .info = ProxyInfo{.accessType = winhttp::accessTypeNamedProxy}},
       "http://api.example.com/",
       "DIRECT"},
      {"automatic detection fails, manual setting proxy:8080",
       {.config = autoAndManual, .info = std::nullopt},
       "http://api.example.com/",
       "PROXY proxy:8080; DIRECT"},
      {"the session does not open, manual setting proxy:8080",
       {.config = autoAndManual, .sessionOpens = false, .info = named("a:1")},
       "http://api.example.com/",
       "PROXY proxy:8080; DIRECT"},
      {"manual http=p1:80;https=p2:443, https URL",
       {.config = manual("http=p1:80;https=p2:443")},
       "https://api.example.com/",
       "PROXY p2:443; DIRECT"},
      {"manual http=p1:80, https URL",
       {.config = manual("http=p1:80")},
       "https://api.example.com/",
       "PROXY p1:80; DIRECT"},
      {"manual socks=s:1080 only, https URL", {.config = manual("socks=s:1080")}, "https://api.example.com/", "DIRECT"},
      {"manual setting, host bypassed",
       {.config = manual("proxy:8080", QStringLiteral("<local>;*.lan"))},
       "http://server/",
       "DIRECT"},
      {"manual setting, host not bypassed",
       {.config = manual("proxy:8080", QStringLiteral("<local>;*.lan"))},
       "http://lan.b/",
       "PROXY proxy:8080; DIRECT"},
      {"manual setting of blanks only", {.config = manual("   ")}, "http://api.example.com/", "DIRECT"},
      {"the settings cannot be read", {.config = std::nullopt}, "http://api.example.com/", "DIRECT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new source for each case keeps the session count below from mixing with that of an earlier
    // case.
    vx::test::FakeSystemProxySource source;
    source.setScript(c.script);
    EXPECT_EQ(windowsProxyDirectiveFor(QString::fromLatin1(c.url), source), c.directive);
    EXPECT_EQ(source.openSessions(), 0);  // closed on every path
  }
}

// The returned directive is ignored here; what counts is what the source recorded about the call.
TEST(WindowsSystemProxy, TheAutomaticLookupAsksWithOptionsFromTheSettings) {
  const QString pac = QStringLiteral("http://wpad.example/proxy.pac");
  struct Case {
    const char* what;
    IeProxyConfig config;
    AutoProxyOptions options;
  };
  // The two settings add up in flags: 1 for detection, 2 for a configuration URL, 3 for both.
  // autoDetectFlags is 3 only when detection is on and 0 with a URL alone. The logon option is set
  // in each case.
  const Case cases[] = {
      {"auto-detect", {.autoDetect = true}, {.flags = 1, .autoDetectFlags = 3, .autoLogonIfChallenged = true}},
      {"configuration URL",
       {.autoConfigUrl = pac},
       {.flags = 2, .autoDetectFlags = 0, .autoConfigUrl = pac, .autoLogonIfChallenged = true}},
      {"both",
       {.autoDetect = true, .autoConfigUrl = pac},
       {.flags = 3, .autoDetectFlags = 3, .autoConfigUrl = pac, .autoLogonIfChallenged = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vx::test::FakeSystemProxySource source;
    // The scripted answer a:1 lets the lookup succeed, so the call runs its normal course.
    source.setScript({.config = c.config, .info = named("a:1")});
    windowsProxyDirectiveFor(QStringLiteral("https://api.example.com/"), source);
    EXPECT_EQ(source.userAgents(), QStringList{"Veltrix access 1"});
    EXPECT_EQ(source.urls(), QStringList{"https://api.example.com/"});
    // Stops the test when nothing was recorded, because options()[0] below would then read past
    // the end.
    ASSERT_EQ(source.options().size(), 1u);
    EXPECT_TRUE(source.options()[0] == c.options);
  }

  // The counterpart of the cases above: with only a manual setting, the source must not be asked
  // to open a session.
  vx::test::FakeSystemProxySource manualOnly;
  manualOnly.setScript({.config = manual("proxy:8080")});
  windowsProxyDirectiveFor(QStringLiteral("https://api.example.com/"), manualOnly);
  EXPECT_TRUE(manualOnly.userAgents().isEmpty());  // no session without automatic configuration
}

// A thrown error differs from an absent answer. Settings that are nullopt lead to DIRECT and a
// lookup that is nullopt leads to the manual setting, but an exception must reach the caller.
TEST(WindowsSystemProxy, AnErrorOfTheSourcePassesOnWithTheSessionClosed) {
  vx::test::FakeSystemProxySource reading;
  reading.setScript({.error = "winhttp.dll could not be loaded"});
  EXPECT_THROW(windowsProxyDirectiveFor(QStringLiteral("http://h/"), reading), std::runtime_error);

  vx::test::FakeSystemProxySource lookup;
  // This error comes from the lookup, after the session was opened, so the count of 0 below shows
  // that the session is closed while the exception leaves the function.
  lookup.setScript({.config = IeProxyConfig{.autoDetect = true}, .lookupError = "entry point not found"});
  EXPECT_THROW(windowsProxyDirectiveFor(QStringLiteral("http://h/"), lookup), std::runtime_error);
  EXPECT_EQ(lookup.openSessions(), 0);
}

// Uses the source the build itself supplies instead of a scripted one. The result is the same
// DIRECT as for settings that cannot be read.
TEST(WindowsSystemProxy, ThisBuildsOwnSourceHasNoConfiguration) {
  EXPECT_EQ(windowsProxyDirectiveFor(QStringLiteral("http://api.example.com/"), systemProxySource()), "DIRECT");
}

TEST(WindowsSystemProxy, ProxyListsSplitAtRunsOfSemicolonsAndBlanks) {
  // Empty pieces between separators are dropped, so "  a:1 ;; \t b:2  " gives two proxies and " ;
  // ;\t" gives none. Each entry loses its own scheme prefix, in either letter case.
  const std::pair<const char*, const char*> cases[] = {
      {"a:1;b:2", "PROXY a:1; PROXY b:2; DIRECT"},
      {"  a:1 ;; \t b:2  ", "PROXY a:1; PROXY b:2; DIRECT"},
      {"a:1 b:2", "PROXY a:1; PROXY b:2; DIRECT"},
      {"http://a:1;HTTPS://b:2", "PROXY a:1; PROXY b:2; DIRECT"},
      {"", "DIRECT"},
      {" ; ;\t", "DIRECT"},
  };
  for (const auto& [list, directive] : cases) EXPECT_EQ(proxyDirectiveFromList(list), directive) << list;
}

// A setting without "=" serves both schemes. With "=" it is read as one entry per scheme, and
// nullopt means that the scheme has no proxy.
TEST(WindowsSystemProxy, ManualSettingsNameOneProxyOrOnePerScheme) {
  struct Case {
    const char* setting;
    const char* scheme;
    std::optional<QString> proxy;
  };
  const Case cases[] = {
      {"proxy:8080", "https", "proxy:8080"},
      {"  http://proxy:8080 ", "http", "proxy:8080"},
      {"http=p1:80;https=p2:443", "http", "p1:80"},
      {"http=p1:80;https=p2:443", "https", "p2:443"},
      {" HTTP = http://p1:80 ", "http", "p1:80"},
      {"http=p1:80;http=p3:81", "http", "p3:81"},  // a later entry replaces an earlier one
      {"http=p1:80", "https", "p1:80"},  // https falls back on http
      {"https=p2:443", "http", std::nullopt},
      {"socks=s:1080", "https", std::nullopt},
      {"https= ;http=p1:80", "https", "p1:80"},  // an empty value gives no entry
      {"https=a=b;http=p1:80", "https", "p1:80"},  // not exactly two pieces
  };
  for (const Case& c : cases)
    EXPECT_EQ(manualProxyFor(c.setting, c.scheme), c.proxy) << c.setting << " for " << c.scheme;
}

TEST(WindowsSystemProxy, BypassListsMatchLocalNamesAndWildcards) {
  struct Case {
    const char* host;
    std::optional<QString> list;
    bool bypassed;
  };
  const QString lan = QStringLiteral("<local>;*.lan");
  // A pattern has to cover the host from end to end, without regard to case. "*.lan" therefore
  // accepts a.lan and A.LAN but not lan.b, and "example.com" does not cover api.example.com. An
  // absent list and an empty one both bypass nothing.
  const Case cases[] = {
      {"server", lan, true},  // no dot
      {"a.lan", lan, true},
      {"lan.b", lan, false},
      {"A.LAN", lan, true},
      {"api.example.com", std::nullopt, false},
      {"api.example.com", QStringLiteral(""), false},
      {"api.example.com", QStringLiteral(" ;  API.EXAMPLE.COM\t"), true},
      {"api.example.com", QStringLiteral("example.com"), false},  // the whole host
      {"10.1.2.3", QStringLiteral("10.*"), true},
      {"a.b.c", QStringLiteral("a*c"), true},
      {"axb", QStringLiteral("a.b"), false},  // "." is itself, not any character
      {"anything", QStringLiteral("*"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isBypassed(c.host, c.list), c.bypassed) << c.host << " in " << c.list.value_or("(no list)").toStdString();
}

TEST(WindowsSystemProxy, StripSchemeRemovesALeadingRunOfLettersAndColonSlashSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://a:1", "a:1"}, {"HTTPS://a", "a"}, {"a:1", "a:1"}, {"://a", "://a"}, {"h2://a", "h2://a"}, {"", ""},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(_stripScheme(text), stripped) << text;
}

}  // namespace
