// The logger's remote road end to end: entries become "client-logs" records on the stand-in and
// crash reports reach "crash-report".

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/models/email_report.h"
#include "standin_fixture.h"
#include "support/json_keys.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

// The logger's state is shared by the whole process, so it is reset both before and after each
// test to keep entries and hooks from leaking into the next one.
class RemoteLogTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    Logger::resetForTesting();
    setDatabaseKey(QByteArray("remote-log-test-key"));
    // Registered after the reset, so the logger starts clean before it can reach the sender.
    senderScope.emplace(&Logger::setRemoteLogSender, &sender);
  }
  void TearDown() override {
    // The hook goes first, so the logger no longer points at the sender while the rest is taken
    // down.
    senderScope.reset();
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    StandinTest::TearDown();
  }
  // Other requests may be recorded too, so the method and path pick out the posted log entries.
  std::vector<Json> postedLogs() const {
    std::vector<Json> out;
    for (const auto& r : standin->requests())
      if (r.method == "POST" && r.path == "/api/landlord/client-logs") out.push_back(r.jsonBody());
    return out;
  }
  // Gives a task without a result a value to return, so that run has something to hand back.
  static QCoro::Task<bool> sent(QCoro::Task<> task) {
    co_await task;
    co_return true;
  }
  CloudRemoteLogSender sender;
  // Declared after the sender and therefore destroyed before it, so the hook cannot outlive its
  // target.
  std::optional<HookScope<RemoteLogSender*>> senderScope;
};

}  // namespace

TEST_F(RemoteLogTest, EntriesBecomeClientLogRecordsWithTheirFields) {
  // The seconds stand for 2026-03-04 09:05:07 UTC, and the extra 250 ms show that the sent date
  // keeps its milliseconds.
  clock.setNow(TimePoint(std::chrono::seconds(1772615107)) + std::chrono::milliseconds(250));
  Logger::error("[Test] remote failure");
  Logger::critical("[Test] it's fatal");
  // The log calls do not wait for their requests, so the test spins until both have arrived.
  ASSERT_TRUE(vx::test::spinUntil([&] { return postedLogs().size() >= 2; }, 10000));

  // The two requests run side by side and may arrive in either order.
  auto logs = postedLogs();
  if (logs[0]["data"]["attributes"]["level"] != "ERROR") std::swap(logs[0], logs[1]);
  const Json& first = logs[0]["data"];
  EXPECT_EQ(first["type"], "client-logs");
  const Json& a = first["attributes"];
  // An ERROR entry without a stack still has the stack key, with an empty text.
  EXPECT_EQ(keysOf(a), (std::vector<std::string>{"date", "level", "description", "stack", "tenant_slug"}));
  EXPECT_EQ(a["date"], "2026-03-04T09:05:07.250Z");
  EXPECT_EQ(a["level"], "ERROR");
  EXPECT_EQ(a["description"], "[Test] remote failure");
  EXPECT_EQ(a["stack"], "");
  EXPECT_EQ(a["tenant_slug"], "demo-clinic");
  // critical always carries a stack
  EXPECT_EQ(logs[1]["data"]["attributes"]["level"], "CRITICAL");
  EXPECT_FALSE(std::string(logs[1]["data"]["attributes"]["stack"]).empty());
  // each request carried the clinic's header
  for (const auto& r : standin->requests()) {
    if (r.path == "/api/landlord/client-logs") {
      EXPECT_EQ(r.header("X-Tenant"), "demo-clinic");
    }
  }
}

TEST_F(RemoteLogTest, WithoutAStoredClinicNoTenantSlugIsSent) {
  // The slug comes from this stored preference, so it must be gone before the entry is logged.
  store().values.remove(QStringLiteral("preference_tenant_key"));
  standin->setResourceAuth("client-logs", standin::AuthLevel::application);
  Logger::error("[Test] before any clinic");
  ASSERT_TRUE(vx::test::spinUntil([&] { return !postedLogs().empty(); }, 10000));
  // The key is left out altogether, not sent as null.
  EXPECT_FALSE(postedLogs()[0]["data"]["attributes"].contains("tenant_slug"));
}

TEST_F(RemoteLogTest, CrashReportReachesTheService) {
  std::vector<Json> reports;
  // The handler writes to a local vector by reference, so the route is usable only while this test
  // runs.
  standin->setPlainRoute("POST", "crash-report", [&](const standin::CapturedRequest& r, const std::string&) {
    reports.push_back(r.jsonBody());
    return standin::RouteReply{200, Json::object()};
  });
  LogEntry entry;
  entry.level = LogLevel::critical;
  entry.message = "[Test] crashed";
  entry.time = clock.now();
  entry.stack = "#0 somewhere";
  // The body is built by the logger and only passed on by the sender, so this covers both halves.
  // The entry's message arrives under the key \"text\".
  run(sent(sender.sendCrashReport(Logger::crashReportBody(entry))));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(keysOf(reports[0]),
            (std::vector<std::string>{"table", "date", "level", "text", "stack", "user_comment", "machine_info"}));
  EXPECT_EQ(reports[0]["text"], "[Test] crashed");
}

// Building the body needs no server, so this test does without the fixture.
TEST(EmailReport, BodyKeysAndSentFlag) {
  EmailReport::Message m{"a@b.c", "Hello", "report", "JVBERi0=", true, "p-1", std::nullopt, QStringList{}};
  // A missing copy address and an empty attachment list both drop their keys. The update flag
  // stays a real boolean and is not turned into text.
  const Json body = EmailReport::body(m);
  EXPECT_EQ(keysOf(body), (std::vector<std::string>{"mail_to", "content", "type", "base64_report",
                                                    "update_patient_email", "patient_id"}));
  EXPECT_TRUE(body["update_patient_email"].is_boolean());
  m.mailCopy = "copy@b.c";
  m.attachmentIds = QStringList{"x", "y"};
  const Json full = EmailReport::body(m);
  EXPECT_EQ(full["mail_copy"], "copy@b.c");
  EXPECT_EQ(full["attachment_ids"], Json::array({"x", "y"}));
}

TEST_F(RemoteLogTest, EmailReportIsSentOnlyWhenTheReplySaysSo) {
  struct Case {
    Json reply;
    bool sent;
  };
  // Only a boolean true counts as sent: the text \"true\" and a missing key both give false,
  // although all three replies have status 200.
  const Case cases[] = {{Json{{"sent", true}}, true}, {Json{{"sent", "true"}}, false}, {Json::object(), false}};
  for (const auto& c : cases) {
    standin->setPlainRoute("POST", "send-email-report",
                           [reply = c.reply](const standin::CapturedRequest&, const std::string&) {
                             // The reply was copied into the handler, so it does not depend on the
                             // loop variable.
                             return standin::RouteReply{200, reply};
                           });
    EmailReport client;
    EXPECT_EQ(run(client.send({"a@b.c", "Hi", "report", "JVBERi0=", false, "p-1", std::nullopt, std::nullopt})), c.sent)
        << c.reply.dump();
  }
}
