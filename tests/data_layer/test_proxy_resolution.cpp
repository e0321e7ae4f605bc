// The transport's proxy of each host against the stand-in, on virtual time: the lookup before a
// host's first request and its 10 s bound, the environment's variables, the client renewed when a
// directive changes, the lookups after a change of network, and a real proxy on loopback.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/drivers/windows_system_proxy.h"
#include "fake_system_proxy_source.h"
#include "standin_fixture.h"
#include "test_records.h"
#include "data_layer/cloud/cloud_access.h"

using namespace std::chrono_literals;
using namespace vx::data;
using vx::test::EnvScope;

namespace {

class RecordingLog final : public ServerLogSink {
public:
  QStringList lines;  // "warn: ...", "info: ..."; debug lines are left out
  void write(ServerLogLevel level, const QString& text, bool) override {
    if (level == ServerLogLevel::warn) lines << QStringLiteral("warn: ") + text;
    if (level == ServerLogLevel::info) lines << QStringLiteral("info: ") + text;
  }
};

// A loopback port that nothing listens on.
int closedPort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return -1;
  return server.serverPort();
}

class ProxyResolution : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    HttpTransport::forgetProxies();
    sourceScope.emplace(&setSystemProxySource, &source);
    logScope.emplace(&setServerLogSink, &log, serverLogSink());
  }
  void TearDown() override {
    source.release();
    HttpTransport::forgetProxies();  // waits for the workers the source may still serve
    logScope.reset();
    sourceScope.reset();
    StandinTest::TearDown();
  }

  QUrl url(const char* host, const char* path = "api/landlord/ping") const {
    return QUrl(QStringLiteral("http://%1:%2/%3").arg(host).arg(standin->port()).arg(path));
  }
  QCoro::Task<HttpTransportResponse> get(QUrl to) {
    return HttpTransport::send(QStringLiteral("GET"), std::move(to), std::nullopt, std::make_shared<HttpCancelToken>(),
                               {}, 30s, /*retry=*/false);
  }
  int lastPort() const { return standin->lastRequest()->remotePort; }
  // Each running lookup holds its 10 s bound as a timer on the clock; with no request in flight,
  // no timer left means every lookup has stored its directive.
  bool lookupsSettled() {
    return vx::test::spinUntil([&] { return clock.pendingTimers() == 0; });
  }
  static QString setup(const QString& proxies) {
    return QStringLiteral("client: QNetworkAccessManager, proxy: ") + proxies;
  }

  vx::test::FakeSystemProxySource source;
  RecordingLog log;
  std::optional<vx::test::HookScope<SystemProxySource*>> sourceScope;
  std::optional<vx::test::HookScope<ServerLogSink*>> logScope;
};

TEST_F(ProxyResolution, ALookupBlockedPast10SecondsFallsBackToTheEnvironmentForEveryWaitingRequest) {
  const QString proxy = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  EnvScope variable("http_proxy", (QStringLiteral("http://") + proxy).toUtf8());
  EXPECT_EQ(HttpTransport::describeSetup(), setup("not looked up yet"));
  source.block();
  auto first = start(get(url("127.0.0.1")));
  auto second = start(get(url("127.0.0.1")));
  ASSERT_TRUE(vx::test::spinUntil([&] { return source.waiting() == 1; }));
  clock.advance(9999ms);
  vx::test::flushPostedEvents();
  EXPECT_FALSE(first->done);
  EXPECT_FALSE(second->done);
  EXPECT_EQ(source.reads(), 1);  // the second request waits for the same lookup
  EXPECT_TRUE(log.lines.isEmpty());

  clock.advance(1ms);
  waitFor(first);
  waitFor(second);
  EXPECT_EQ(log.lines, (QStringList{
                           "warn: http_transport:: couldn't read the Windows proxy settings: no answer within 10s",
                           "info: http_transport:: 127.0.0.1 goes through: PROXY " + proxy + "; DIRECT",
                       }));
  EXPECT_EQ(HttpTransport::describeSetup(), setup("127.0.0.1 \u2192 PROXY " + proxy + "; DIRECT"));
  // Both went to the environment's proxy, where nothing listens, and none reached the stand-in.
  EXPECT_NE(vx::test::as<TransportIoError>(first->error), nullptr);
  EXPECT_NE(vx::test::as<TransportIoError>(second->error), nullptr);
  EXPECT_EQ(standin->requestCount(), 0u);
  EXPECT_EQ(source.reads(), 1);
}

TEST_F(ProxyResolution, AFailedLookupIsLoggedAndTheHostGoesDirect) {
  source.setScript({.error = "winhttp.dll could not be loaded"});
  const auto reply = run(get(url("127.0.0.1")));
  EXPECT_EQ(reply.statusCode, 200);
  EXPECT_EQ(
      log.lines,
      QStringList{"warn: http_transport:: couldn't read the Windows proxy settings: winhttp.dll could not be loaded"});
  EXPECT_EQ(HttpTransport::describeSetup(), setup("127.0.0.1 \u2192 DIRECT"));
}

TEST_F(ProxyResolution, ARequestCancelledWhileItsHostIsLookedUpIsNeverSent) {
  source.block();
  auto token = std::make_shared<HttpCancelToken>();
  auto call = start(HttpTransport::send(QStringLiteral("GET"), url("127.0.0.1"), std::nullopt, token, {}, 30s));
  ASSERT_TRUE(vx::test::spinUntil([&] { return source.waiting() == 1; }));
  token->cancel();
  source.release();
  waitFor(call);
  EXPECT_NE(vx::test::as<RequestCancelledException>(call->error), nullptr);
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(ProxyResolution, AChangedDirectiveRenewsTheClientAndANetworkChangeLooksEveryHostUpAgain) {
  // A second host: another loopback address (a host name would need the resolver, which a bare
  // build machine may not have for "localhost").
  vx::standin::CloudStandin other;
  ASSERT_GT(other.start(0, "127.0.0.2"), 0);
  const QUrl otherUrl(QStringLiteral("http://127.0.0.2:%1/api/landlord/ping").arg(other.port()));
  source.answerList(QString());
  run(get(url("127.0.0.1")));
  const int direct = lastPort();
  run(get(otherUrl));
  run(get(url("127.0.0.1", "api/landlord/ping?second=1")));  // looked up once per host
  EXPECT_EQ(source.urls(), (QStringList{"http://127.0.0.1/", "http://127.0.0.2/"}));
  EXPECT_EQ(lastPort(), direct);

  // The same answer again: both hosts are looked up (side by side), the client stays.
  HttpTransport::onNetworkChanged();
  ASSERT_TRUE(lookupsSettled());
  QStringList again = source.urls().mid(2);
  again.sort();
  EXPECT_EQ(again, (QStringList{"http://127.0.0.1/", "http://127.0.0.2/"}));
  run(get(url("127.0.0.1")));
  EXPECT_EQ(lastPort(), direct);

  // A proxy, then DIRECT again: each change renews the client.
  const QString proxy = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  source.answerList(proxy);
  HttpTransport::onNetworkChanged();
  ASSERT_TRUE(lookupsSettled());
  const QString directive = "PROXY " + proxy + "; DIRECT";
  EXPECT_EQ(HttpTransport::describeSetup(), setup("127.0.0.1 \u2192 " + directive + ", 127.0.0.2 \u2192 " + directive));
  QStringList announced = log.lines;
  announced.sort();
  EXPECT_EQ(announced, (QStringList{"info: http_transport:: 127.0.0.1 goes through: " + directive,
                                    "info: http_transport:: 127.0.0.2 goes through: " + directive}));
  source.answerList(QString());
  HttpTransport::onNetworkChanged();
  ASSERT_TRUE(lookupsSettled());
  EXPECT_EQ(HttpTransport::describeSetup(), setup("127.0.0.1 \u2192 DIRECT, 127.0.0.2 \u2192 DIRECT"));
  EXPECT_EQ(log.lines.size(), 2);  // DIRECT is not announced
  run(get(url("127.0.0.1")));
  EXPECT_NE(lastPort(), direct);  // a new client opened a new connection
}

TEST_F(ProxyResolution, TheEnvironmentNamesAProxyByTheUrlsSchemeUnlessNoProxyNamesTheHost) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> variables;
    const char* url;
    const char* directive;
  };
  const Case cases[] = {
      {"nothing set", {}, "http://api.example.com/", "DIRECT"},
      {"http_proxy", {{"http_proxy", "http://p:3128"}}, "http://api.example.com/", "PROXY p:3128; DIRECT"},
      {"HTTP_PROXY without a scheme", {{"HTTP_PROXY", "p:3128"}}, "http://api.example.com/", "PROXY p:3128; DIRECT"},
      {"lower case before upper case",
       {{"http_proxy", "a:1"}, {"HTTP_PROXY", "b:2"}},
       "http://api.example.com/",
       "PROXY a:1; DIRECT"},
      {"https_proxy for https",
       {{"http_proxy", "p:1"}, {"HTTPS_PROXY", "s:2"}},
       "https://api.example.com/",
       "PROXY s:2; DIRECT"},
      {"http_proxy is not for https", {{"http_proxy", "p:1"}}, "https://api.example.com/", "DIRECT"},
      {"the port defaults to 80", {{"http_proxy", "http://p"}}, "http://api.example.com/", "PROXY p:80; DIRECT"},
      {"credentials stay out",
       {{"http_proxy", "http://user:secret@p:8080"}},
       "http://api.example.com/",
       "PROXY p:8080; DIRECT"},
      {"not an HTTP proxy", {{"http_proxy", "socks5://s:1080"}}, "http://api.example.com/", "DIRECT"},
      {"no_proxy names the domain",
       {{"http_proxy", "p:1"}, {"no_proxy", "other.org, example.com"}},
       "http://api.example.com/",
       "DIRECT"},
      {"NO_PROXY with a leading dot",
       {{"http_proxy", "p:1"}, {"NO_PROXY", ".example.com"}},
       "http://example.com/",
       "DIRECT"},
      {"no_proxy *", {{"http_proxy", "p:1"}, {"no_proxy", "*"}}, "http://api.example.com/", "DIRECT"},
      {"no_proxy matches at a dot only",
       {{"http_proxy", "p:1"}, {"no_proxy", "example.com"}},
       "http://notexample.com/",
       "PROXY p:1; DIRECT"},
      {"empty no_proxy", {{"http_proxy", "p:1"}, {"no_proxy", ""}}, "http://api.example.com/", "PROXY p:1; DIRECT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<EnvScope>> scopes;  // the fixture has removed all six
    for (const auto& [name, value] : c.variables) scopes.push_back(std::make_unique<EnvScope>(name, QByteArray(value)));
    EXPECT_EQ(environmentProxyDirective(QUrl(QString::fromLatin1(c.url))), c.directive);
  }
}

// tinyproxy in the foreground on a free loopback port, with its configuration in a temporary folder.
class Tinyproxy {
public:
  explicit Tinyproxy(const QString& binary) : port_(closedPort()) {
    const QString config = dir_.filePath(QStringLiteral("tinyproxy.conf"));
    QFile file(config);
    if (!dir_.isValid() || !file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 8\n"
                              "LogLevel Connect\nBasicAuth veltrix s3cret\n")
                   .arg(port_)
                   .toUtf8());
    file.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(binary, {QStringLiteral("-d"), QStringLiteral("-c"), config});
  }
  ~Tinyproxy() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  // True once it accepts connections.
  bool ready() {
    return process_.waitForStarted(5000) && vx::test::spinUntil(
                                                [&] {
                                                  QTcpSocket probe;
                                                  probe.connectToHost(QHostAddress::LocalHost, port_);
                                                  return probe.waitForConnected(100);
                                                },
                                                10000);
  }
  int port() const { return port_; }
  QString output() { return QString::fromLocal8Bit(process_.readAll()); }

private:
  QTemporaryDir dir_;
  int port_;
  QProcess process_;
};

TEST_F(ProxyResolution, ThroughTinyproxy) {
  const QString binary = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
  if (binary.isEmpty()) GTEST_SKIP() << "tinyproxy is not installed (scripts/packages.txt lists it)";
  Tinyproxy tinyproxy(binary);
  ASSERT_TRUE(tinyproxy.ready()) << tinyproxy.output().toStdString();
  const QString proxy = QStringLiteral("127.0.0.1:%1").arg(tinyproxy.port());
  EnvScope variable("http_proxy", QStringLiteral("http://veltrix:s3cret@%1").arg(proxy).toUtf8());
  EnvScope none("no_proxy", QByteArray());
  // This build's own source: no system configuration, so the environment decides.
  vx::test::HookScope<SystemProxySource*> own(&setSystemProxySource, nullptr, &source);

  const std::string id = standin->put("api/v1", "patients", vx::Json{{"first_name", "Ada"}});
  vx::test::TestPatient patient;
  const auto fetched = run(patient.fetchById(QString::fromStdString(id)));
  EXPECT_EQ(fetched.firstName, "Ada");

  const auto sent = *standin->lastRequest();
  EXPECT_NE(sent.header("Via").value_or("").find("tinyproxy"), std::string::npos) << tinyproxy.output().toStdString();
  for (const auto& [name, value] : vx::test::kJsonApiHeaders)
    EXPECT_EQ(sent.header(name).value_or("<none>"), value) << name;
  // The proxy's credentials went to the proxy only, and appear in no text of the transport.
  EXPECT_EQ(HttpTransport::describeSetup(), setup("127.0.0.1 \u2192 PROXY " + proxy + "; DIRECT"));
  EXPECT_EQ(log.lines, QStringList{"info: http_transport:: 127.0.0.1 goes through: PROXY " + proxy + "; DIRECT"});
}

}  // namespace
