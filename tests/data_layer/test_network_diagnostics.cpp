// The network diagnostics log against the stand-in on virtual time: the ring of 40 events, the
// report's text and its road to the remote log, the 300 s between reports, the offline screen,
// and the short texts of the transport's failures.

#include <gtest/gtest.h>

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/drivers/network_diagnostics.h"
#include "standin_fixture.h"
#include "utils/json.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using namespace std::chrono_literals;
using vx::LogEntry;
using vx::Logger;
using vx::data::HttpCancelToken;
using vx::data::HttpTransport;
using vx::data::TimeoutException;
using vx::data::TransportIoError;
using vx::standin::FaultStep;
using Diagnostics = vx::data::NetworkDiagnostics;

namespace {

// The logger's remote road to the stand-in, keeping each entry it is handed (at once, before the
// record is posted) and counting the records the stand-in has answered.
class KeepingSender final : public vx::RemoteLogSender {
public:
  std::vector<LogEntry> entries;
  std::size_t delivered = 0;
  QCoro::Task<> sendEntry(LogEntry entry) override {
    entries.push_back(entry);
    auto sending = cloud_.sendEntry(std::move(entry));
    co_await sending;
    ++delivered;
  }
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) override { return cloud_.sendCrashReport(body); }

private:
  vx::CloudRemoteLogSender cloud_;
};

class NetworkDiagnostics : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    Logger::resetForTesting();
    vx::setDatabaseKey(QByteArray("network-diagnostics-test-key"));
    senderScope.emplace(&Logger::setRemoteLogSender, &sender);
    networkScope.emplace(&HttpTransport::setDiagnostics, &network, &diagnostics);
  }
  void TearDown() override {
    networkScope.reset();
    senderScope.reset();
    Logger::resetForTesting();
    vx::setDatabaseKey(std::nullopt);
    StandinTest::TearDown();
  }

  QUrl url(const QString& path) const { return QUrl(QString::fromStdString(standin->baseUrl()) + path); }
  QCoro::Task<vx::data::HttpTransportResponse> send(const char* method, QUrl to) {
    return HttpTransport::send(QString::fromLatin1(method), std::move(to), std::nullopt,
                               std::make_shared<HttpCancelToken>(), {}, 30s);
  }

  // The reports handed to the remote log so far.
  QStringList reports() const {
    QStringList out;
    for (const LogEntry& e : sender.entries) out << e.message;
    return out;
  }
  // Waits until every report handed to the remote log has been answered, before virtual time
  // moves on (a report still in flight would time out).
  void settle() {
    EXPECT_TRUE(vx::test::spinUntil([&] { return sender.delivered == sender.entries.size(); }, 10000));
  }
  // A successful contact with the service, and the report it may send.
  void ping() {
    EXPECT_EQ(run(send("GET", url("api/landlord/ping"))).statusCode, 200);
    settle();
  }
  // The "client-logs" records that reached the stand-in.
  std::vector<vx::Json> postedLogs() const {
    std::vector<vx::Json> out;
    for (const auto& r : standin->requests())
      if (r.method == "POST" && r.path == "/api/landlord/client-logs") out.push_back(r.jsonBody()["data"]);
    return out;
  }
  // The report's first line as it must read now, the transport's set-up as it is described now.
  static QString heading(const QString& counts) {
    return QStringLiteral("Network issues report: ") + counts + QStringLiteral(". linux, ") +
           HttpTransport::describeSetup();
  }
  // The events of a report without their times.
  static QStringList eventsOf(const QString& report) {
    QStringList lines = report.split(QLatin1Char('\n')).mid(1);
    for (QString& line : lines) line = line.section(QLatin1Char(' '), 1);
    return lines;
  }

  Diagnostics network;
  KeepingSender sender;

private:
  std::optional<vx::test::HookScope<vx::RemoteLogSender*>> senderScope;
  std::optional<vx::test::HookScope<vx::data::TransportDiagnostics*>> networkScope;
};

TEST_F(NetworkDiagnostics, FortyOneEventsGiveOneReportOfTheLastFortyAtWarnLevelToTheRemoteLogOnly) {
  ping();  // nothing to report yet
  EXPECT_TRUE(sender.entries.empty());

  clock.setNow(vx::TimePoint(std::chrono::seconds(1772615107)) + 250ms);
  for (int i = 1; i <= 41; ++i) network.addEvent(QStringLiteral("event %1").arg(i));
  ping();

  ASSERT_EQ(sender.entries.size(), 1u);
  const LogEntry& entry = sender.entries[0];
  EXPECT_EQ(entry.level, vx::LogLevel::warn);
  EXPECT_EQ(entry.type, vx::LogType::remote);
  EXPECT_TRUE(entry.stack.isEmpty());
  const QStringList lines = entry.message.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 41);
  EXPECT_EQ(lines[0], heading(QStringLiteral("40 events (+1 older events dropped)")));
  EXPECT_EQ(lines[1], "2026-03-04T09:05:07.250Z event 2");
  EXPECT_EQ(lines[40], "2026-03-04T09:05:07.250Z event 41");

  const auto posted = postedLogs();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["type"], "client-logs");
  EXPECT_EQ(posted[0]["attributes"]["level"], "WARN");
  EXPECT_EQ(posted[0]["attributes"]["description"], entry.message.toStdString());
  EXPECT_EQ(posted[0]["attributes"]["stack"], "");

  // The report emptied the ring and its dropped count.
  clock.advance(Diagnostics::reportInterval);
  network.addEvent(QStringLiteral("event 42"));
  ping();
  ASSERT_EQ(sender.entries.size(), 2u);
  EXPECT_EQ(reports()[1].section(QLatin1Char('\n'), 0, 0), heading(QStringLiteral("1 events")));
}

TEST_F(NetworkDiagnostics, ReportsComeAtLeast300SecondsApartAndNeverWhileOffline) {
  network.addEvent(QStringLiteral("a"));
  ping();
  ASSERT_EQ(sender.entries.size(), 1u);

  network.addEvent(QStringLiteral("b"));
  clock.advance(299s);
  ping();  // a second contact within 300 s
  EXPECT_EQ(sender.entries.size(), 1u);

  clock.advance(1s);
  network.recordOffline(QStringLiteral("serverUnreachable"));
  ping();  // the offline screen is shown
  EXPECT_EQ(sender.entries.size(), 1u);
  network.recordOnline(90s);
  settle();
  ASSERT_EQ(sender.entries.size(), 2u);
  EXPECT_EQ(reports()[1].section(QLatin1Char('\n'), 0, 0), heading(QStringLiteral("3 events")));
  EXPECT_EQ(eventsOf(reports()[1]),
            (QStringList{"b", "OFFLINE screen shown: serverUnreachable", "ONLINE again after 90.0s"}));

  // A second outage 100 s later: its end sends nothing, its events wait for the next contact
  // 300 s after the last report.
  clock.advance(100s);
  network.recordOffline(QStringLiteral("noNetwork"));
  network.recordOnline(2min);
  EXPECT_EQ(sender.entries.size(), 2u);
  clock.advance(199s);
  ping();
  EXPECT_EQ(sender.entries.size(), 2u);
  clock.advance(1s);
  ping();
  ASSERT_EQ(sender.entries.size(), 3u);
  EXPECT_EQ(eventsOf(reports()[2]), (QStringList{"OFFLINE screen shown: noNetwork", "ONLINE again after 120.0s"}));

  // A contact with nothing to report leaves the time of the last report as it was.
  clock.advance(300s);
  ping();
  clock.advance(1s);
  network.addEvent(QStringLiteral("c"));
  ping();
  EXPECT_EQ(sender.entries.size(), 4u);
  EXPECT_EQ(postedLogs().size(), 4u);
}

TEST_F(NetworkDiagnostics, TransportFailuresReadAsTheirKindWithThePathOnly) {
  // A loopback port that nothing listens on.
  vx::standin::CloudStandin gone;
  const int port = gone.start(0);
  ASSERT_GT(port, 0);
  gone.stop();
  const QUrl refused(QStringLiteral("http://127.0.0.1:%1/api/landlord/ping?token=secret-query").arg(port));
  ASSERT_NE(vx::test::as<TransportIoError>(failure(send("POST", refused))), nullptr);

  // TLS spoken to a plain HTTP server fails its handshake.
  QUrl tls = url(QStringLiteral("api/landlord/ping?token=secret-query"));
  tls.setScheme(QStringLiteral("https"));
  ASSERT_NE(vx::test::as<TransportIoError>(failure(send("POST", tls))), nullptr);

  standin->scriptFaults("POST", "/api/landlord/ping", {FaultStep::drop()});
  ASSERT_NE(
      vx::test::as<TransportIoError>(failure(send("POST", url(QStringLiteral("api/landlord/ping?id=secret-query"))))),
      nullptr);

  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallBeforeHeaders()});
  auto stalled = start(send("GET", url(QStringLiteral("api/landlord/ping?name=secret-query"))));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  clock.advance(30s);
  waitFor(stalled);
  ASSERT_NE(vx::test::as<TimeoutException>(stalled->error), nullptr);
  standin->releaseStalls();
  EXPECT_TRUE(sender.entries.empty());

  ping();
  ASSERT_EQ(sender.entries.size(), 1u);
  const QString report = reports()[0];
  EXPECT_EQ(eventsOf(report), (QStringList{
                                  "POST /api/landlord/ping attempt 1: SocketException: Connection refused after 0.0s",
                                  "POST /api/landlord/ping attempt 1: TlsException: TLS handshake failed after 0.0s",
                                  "POST /api/landlord/ping attempt 1: SocketException: Connection closed by the server "
                                  "after 0.0s",
                                  "GET /api/landlord/ping attempt 1: timeout (no response within 30s) after 30.0s",
                              }));
  EXPECT_FALSE(report.contains(QLatin1String("secret-query")));
  const auto posted = postedLogs();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["attributes"]["description"], report.toStdString());
}

TEST_F(NetworkDiagnostics, ErrorTextsAndSeconds) {
  using Kind = TransportIoError::Kind;
  struct Case {
    std::function<void()> raise;
    QString text;
  };
  const Case cases[] = {
      {[] { throw TimeoutException("no response within 30s", 30s); }, "timeout (no response within 30s)"},
      {[] { throw TransportIoError(Kind::socket, "Connection refused"); }, "SocketException: Connection refused"},
      {[] { throw TransportIoError(Kind::tls, "TLS handshake failed"); }, "TlsException: TLS handshake failed"},
      {[] { throw TransportIoError(Kind::other, "ProtocolFailure"); }, "ClientException: ProtocolFailure"},
      {[] { throw vx::JsonFormatError("FormatException: not UTF-8"); }, "JsonFormatError"},
      {[] { throw std::runtime_error("anything"); }, "runtime_error"},
      {[] { throw TransportIoError(Kind::socket, QString(250, QLatin1Char('x'))); },
       QStringLiteral("SocketException: ") + QString(200 - 17, QLatin1Char('x')) + QChar(0x2026)},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << "nothing was thrown";
    } catch (const std::exception& e) {
      EXPECT_EQ(Diagnostics::describeError(e), c.text);
    }
  }

  const std::pair<std::chrono::milliseconds, const char*> seconds[] = {
      {0ms, "0.0s"}, {1234ms, "1.2s"}, {1250ms, "1.3s"}, {2500ms, "2.5s"}, {2min, "120.0s"}};
  for (const auto& [duration, text] : seconds) EXPECT_EQ(Diagnostics::_seconds(duration), text) << duration.count();
}

}  // namespace
