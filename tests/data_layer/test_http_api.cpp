// The plain-JSON request style against the stand-in.

#include <gtest/gtest.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "standin_fixture.h"

using namespace std::chrono_literals;
using namespace vx::data;
using vx::Json;
using vx::standin::FaultStep;
using vx::standin::RouteReply;

namespace {

// Keeps each line whatever its level, so that tests can also assert that something was not logged.
class RecordingLog final : public ServerLogSink {
public:
  QStringList lines;
  void write(ServerLogLevel, const QString& text, bool) override { lines << text; }
};

class PlainJson : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    // The current sink is read as an argument, before the scope puts the recording one in its
    // place.
    logScope.emplace(&setServerLogSink, &log, serverLogSink());
    // "b" comes before "a" on purpose: a JSON type that sorts its keys would turn them round.
    standin->setPlainRoute("GET", "recent-patients", [](const vx::standin::CapturedRequest&, const std::string&) {
      return RouteReply{200, Json::parse(R"({"b": 1, "a": [1, 2.5]})")};
    });
    // Open to callers without tokens, and it refuses each of them, which gives the tests a 401
    // that comes from wrong credentials.
    standin->setPlainRoute(
        "POST", "auth",
        [](const vx::standin::CapturedRequest&, const std::string&) {
          return RouteReply{401, Json{{"message", "These credentials do not match our records."}}};
        },
        vx::standin::AuthLevel::none);
    standin->setPlainRoute("POST", "crash-report", [](const vx::standin::CapturedRequest&, const std::string&) {
      return RouteReply{200, Json::object()};
    });
  }
  void TearDown() override {
    // Ends the log scope while the recording log and the rest of the fixture still exist.
    logScope.reset();
    StandinTest::TearDown();
  }
  RecordingLog log;
  std::optional<vx::test::HookScope<ServerLogSink*>> logScope;
};

TEST_F(PlainJson, GetSendsTheSixHeadersWithASixtySecondTimeOutAndKeepsKeyOrder) {
  // The stall keeps the request open, so that its time-out can be read from the test clock before
  // any reply arrives.
  standin->scriptFaults("GET", "/recent-patients", {FaultStep::stallBeforeHeaders()});
  ApiModel client;
  auto call = start(client.get("recent-patients", ""));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  EXPECT_EQ(clock.nextDue(), std::optional<std::chrono::milliseconds>(60s));
  standin->releaseStalls();
  waitFor(call);
  ASSERT_FALSE(call->error);
  // Compares the text, because the order of the keys is what is being checked.
  EXPECT_EQ(call->value->dump(), R"({"b":1,"a":[1,2.5]})");
  const auto sent = *standin->lastRequest();
  // An empty query adds no question mark, and this request style puts no API prefix before the
  // path.
  EXPECT_EQ(sent.target, "/recent-patients");
  const std::pair<const char*, const char*> headers[] = {{"Content-Type", "application/json"},
                                                         {"Accept", "application/json"},
                                                         {"X-Tenant", "demo-clinic"},
                                                         {"X-Tenant-Token", "tenant-token-1"},
                                                         {"X-Veltrix-Token", "standin-application-token"},
                                                         {"Authorization", "Bearer user-token-1"}};
  for (const auto& [name, value] : headers) EXPECT_EQ(sent.header(name).value_or("<none>"), value) << name;
  EXPECT_TRUE(log.lines.contains("http_api::GET -- " + QString::fromStdString(standin->baseUrl()) + "recent-patients"));
}

TEST_F(PlainJson, ErrorStatusesRaiseAndNeverLogOut) {
  const auto unauthorised = failure(ApiModel().post("auth", Json{{"username", "a"}}));
  std::string text;
  ASSERT_NE(vx::test::as<UnauthorisedException>(unauthorised, &text), nullptr);
  EXPECT_EQ(text, "These credentials do not match our records.");
  // A 401 in this style must not be the subtype that stands for an ended session.
  EXPECT_EQ(vx::test::as<SessionEndedException>(unauthorised), nullptr);

  struct Case {
    const char* body;
    bool invalidTenant;
  };
  // Just an explicit "valid_tenant": false makes a 403 an invalid tenant. With true, or with the
  // key absent, it is an ordinary refusal, and the two checks below demand exactly one of the two
  // types.
  for (const Case& c : {Case{R"({"valid_tenant": false, "message": "No such clinic"})", true},
                        Case{R"({"valid_tenant": true})", false}, Case{R"({"message": "x"})", false}}) {
    standin->scriptFaults("GET", "/recent-patients", {FaultStep::reply(403, c.body)});
    const auto error = failure(ApiModel().get("recent-patients", ""));
    EXPECT_EQ(vx::test::as<InvalidTenantException>(error) != nullptr, c.invalidTenant) << c.body;
    EXPECT_EQ(vx::test::as<UnauthorisedException>(error) != nullptr, !c.invalidTenant) << c.body;
  }
  // A status without a type of its own ends up as the general fetch error.
  standin->scriptFaults("GET", "/recent-patients", {FaultStep::reply(418, "teapot")});
  EXPECT_NE(vx::test::as<FetchDataException>(failure(ApiModel().get("recent-patients", ""))), nullptr);
  // Covers all the failures above: the 401, the three 403s and the 418.
  EXPECT_TRUE(logout.calls.empty());
}

TEST_F(PlainJson, ListRepliesAnd204) {
  // The two steps answer the two requests in turn. A 204 has no body to parse and comes back as an
  // empty object, so callers need no special case.
  standin->scriptFaults("GET", "/recent-patients", {FaultStep::reply(200, "[1, 2]"), FaultStep::reply(204, "")});
  EXPECT_EQ(run(ApiModel().get("recent-patients", "")), Json::parse("[1, 2]"));
  EXPECT_EQ(run(ApiModel().get("recent-patients", "")), Json::object());
}

TEST_F(PlainJson, ThePingTellsNobodyWhenItCannotConnect) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallBeforeHeaders()});
  // With retry off the first time-out is final: moving the clock by 8 seconds ends the call, and
  // it fails as a connection failure.
  auto call = start(ApiModel().get("api/landlord/ping", "", {.reportOffline = false, .retry = false, .timeout = 8s}));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  clock.advance(8s);
  waitFor(call);
  EXPECT_NE(vx::test::as<ConnectionFailedException>(call->error), nullptr);
  EXPECT_EQ(offline.reports, 0);

  // The counterpart: with default options a refused connection is reported as offline, once.
  standin->stop();
  EXPECT_NE(vx::test::as<ConnectionFailedException>(failure(ApiModel().post("auth", std::nullopt))), nullptr);
  EXPECT_EQ(offline.reports, 1);
}

TEST_F(PlainJson, SilentPostWritesNoRequestLineAndErrorTextsCarryNoQuery) {
  // The silent flag leaves out the line that otherwise names the request.
  run(ApiModel().post("crash-report", Json::object(), /*silent=*/true));
  EXPECT_EQ(log.lines.filter("http_api::POST").size(), 0);
  // The query is passed with its own question mark. Its text may hold a patient's name, so no log
  // line may repeat it.
  run(ApiModel().get("api/landlord/ping", "?query=Ada+Lovelace"));
  for (const auto& line : log.lines) EXPECT_FALSE(line.contains("Lovelace")) << line.toStdString();
}

}  // namespace
