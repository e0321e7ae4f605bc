#include "standin_fixture.h"

#include <QCoreApplication>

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
  standin = std::make_unique<standin::CloudStandin>();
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
  // Close the client's pooled connections first, so the stand-in's workers are not left
  // waiting on them.
  data::HttpTransport::resetConnections();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  vx::test::spinUntil([] { return false; }, 20);
  standin->stop();
  // Requests still on their way fail now that the stand-in is gone; they and what waits on them
  // end before the test does (virtual time runs through their retry gaps), rather than staying
  // suspended when the process exits.
  for (int i = 0; i < 200 && data::HttpTransport::exchangesRunning() > 0; ++i)
    if (!vx::test::spinUntil([] { return data::HttpTransport::exchangesRunning() == 0; }, 10))
      clock.advance(std::chrono::milliseconds(100));
  diagnosticsScope.reset();
  data::HttpTransport::setSettings({});
  offlineScope.reset();
  logoutScope.reset();
  config::resetToDefaults();
  // Let aborted replies and deferred deletes finish before the clock goes.
  vx::test::spinUntil([] { return false; }, 20);
  clockScope.reset();
  protectorScope.reset();
  servicesScope.reset();
  proxyVariables.clear();
}

void StandinTest::awaitRequests() {
  // A request is on its way while the client waits on an exchange and the stand-in has received
  // more than it answered (held replies aside).
  const auto onItsWay = [&] {
    return data::HttpTransport::exchangesRunning() > 0 &&
           standin->requestCount() > std::size_t(diagnostics.serverReached) + std::size_t(diagnostics.failures.size()) +
                                         std::size_t(standin->stalledCount());
  };
  vx::test::spinUntil([&] { return data::HttpTransport::exchangesRunning() == 0 || onItsWay(); }, 50);
  vx::test::spinUntil([&] { return !onItsWay(); }, 10000);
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
