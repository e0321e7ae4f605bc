#include "standin_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "data_layer/drivers/http_transport.h"
#include "utils/service_config.h"

namespace vx::test {

void StandinTest::SetUp() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
    proxyVariables.push_back(std::make_unique<EnvScope>(name, std::nullopt));
  services = platform::fakes::makeFakePlatformServices();
  servicesScope.emplace(&platform::setServices, services.get(), platform::services());
  protectorScope.emplace(&platform::setSecretProtector, &protector);
  clockScope = std::make_unique<ManualClock::Scope>(clock);
  standin = std::make_unique<standin::CloudStandin>(standinOptions);
  standin->addTenant("demo-clinic", "tenant-token-1");
  standin->addUserToken("demo-clinic", "user-token-1");
  ASSERT_GT(standin->start(0), 0);
  config::resetToDefaults();
  config::setPlainHttpAllowed(true);
  ASSERT_TRUE(config::setServiceBaseUrl(QString::fromStdString(standin->baseUrl())));
  config::setApplicationToken(QStringLiteral("standin-application-token"));
  storeCredentials();
  data::TransportSettings settings;
  settings.connectTimeout = std::chrono::hours(1);  // loopback connects at once; the tests time headers and bodies
  data::HttpTransport::setSettings(settings);
  data::HttpTransport::resetConnections();
  diagnosticsScope.emplace(&data::HttpTransport::setDiagnostics, &diagnostics);
  offlineScope.emplace(&setOfflineReporter, &offline, offlineReporter());
  logoutScope.emplace(&setSessionLogout, &logout, sessionLogout());
}

void StandinTest::TearDown() {
  standin->releaseStalls();
  // The client's pooled connections close with the retired client, before the stand-in stops.
  data::HttpTransport::resetConnections();
  flushPostedEvents();
  standin->stop();
  // Requests still on their way fail now that the stand-in is gone; they and what waits on them
  // end before the test does (virtual time runs through their retry gaps), rather than staying
  // suspended when the process exits. A request that reached a listener which never answers
  // (with tests in parallel, another process's stand-in may take over the freed port) ends only
  // by its own timeout: after the retry gaps, virtual time goes on in larger steps until the
  // longest request timeout, with its retries, has passed.
  for (int i = 0; i < 200 && data::HttpTransport::exchangesRunning() > 0; ++i) {
    // Quiet at once unless a request waits on something of its own (a proxy lookup held by a
    // test), which the next step of virtual time may end.
    vx::test::spinUntil([&] { return networkQuiet(); }, 10);
    if (data::HttpTransport::exchangesRunning() > 0)
      clock.advance(i < 40 ? std::chrono::milliseconds(100) : std::chrono::milliseconds(5000));
  }
  EXPECT_EQ(data::HttpTransport::exchangesRunning(), 0) << "a request outlived the test";
  diagnosticsScope.reset();
  data::HttpTransport::setSettings({});
  offlineScope.reset();
  logoutScope.reset();
  config::resetToDefaults();
  // Aborted replies and deferred deletes finish before the clock goes.
  flushPostedEvents();
  clockScope.reset();
  protectorScope.reset();
  servicesScope.reset();
  proxyVariables.clear();
}

// The stand-in counts a reply it holds until it is let go, also when the client has given that
// request up: a test that cancels a held request and sends another runs the event loop until the
// new answer is in (settleNow) rather than moving virtual time on a quiet that may not be.
bool StandinTest::networkQuiet() const {
  const int onTheNetwork = data::HttpTransport::exchangesRunning() - data::HttpTransport::exchangesBetweenAttempts();
  return onTheNetwork <= standin->stalledCount();
}

void StandinTest::awaitQuiet(const std::source_location where) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    flushPostedEvents();
    if (networkQuiet()) return;
    if (waited.elapsed() > 10000) {
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "still on the network after 10 s: " << data::HttpTransport::exchangesRunning() << " exchanges, "
          << data::HttpTransport::exchangesBetweenAttempts() << " between attempts, " << standin->stalledCount()
          << " replies held";
      return;
    }
    waitForEvents();
  }
}

platform::fakes::FakeKeyValueStore& StandinTest::store() {
  return *static_cast<platform::fakes::FakeKeyValueStore*>(services->keyValueStore());
}

void StandinTest::storeCredentials() {
  store().values.insert(QStringLiteral("preference_tenant_key"), QStringLiteral("demo-clinic"));
  store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("tenant-token-1"));
  store().values.insert(QStringLiteral("preference_user_bearer_token_key"), QStringLiteral("user-token-1"));
}

}  // namespace vx::test
