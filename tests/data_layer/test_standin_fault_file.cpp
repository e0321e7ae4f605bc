// The stand-in's fault file: the path patterns, rules taken in order and counted (with the
// request log's line for each fault), the file read again while the stand-in runs, and bad rules
// refused with a message that names them while the rules before them stay.

#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <mutex>

#include "cloud_standin.h"
#include "fault_rules.h"
#include "support/event_loop.h"

using namespace vx;
using namespace vx::standin;

namespace {

TEST(StandinFaultPaths, PatternsMatchWithinAndAcrossSegments) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  const Case cases[] = {
      {"api/v1/exams", "api/v1/exams", true},
      {"api/v1/exam", "api/v1/exams", false},
      {"api/v1/*", "api/v1/exams", true},
      {"api/v1/*", "api/v1/exams/e1", false},
      {"api/v1/exams/*", "api/v1/exams/", true},
      {"api/**", "api/v1/exams/e1", true},
      {"**/vx-actions/*", "api/v1/exams/e1/vx-actions/override", true},
      {"api/v1/exams/?1", "api/v1/exams/e1", true},
      {"api/v1/exams?", "api/v1/exams/", false},
      {"*", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(faultPathMatches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

class StandinFaultFile : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    StandinOptions options;
    // The hand-written requests below carry no credentials, so the header check has to be off.
    options.checkHeaders = false;
    options.requestLogPath = path("requests.log");
    standin = std::make_unique<CloudStandin>(options);
    ASSERT_GT(standin->start(), 0);
  }
  std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
  // Replaces the file whole (a new file renamed over it), so the watcher never reads half of it.
  void write(const std::string& text) {
    QSaveFile file(QString::fromStdString(path("faults.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    // QSaveFile writes to a temporary file, and the rename happens in commit. The assertion leaves
    // only this helper when it fails, not the test that called it.
    ASSERT_TRUE(file.commit());
  }
  // One request on a connection of its own, written by hand: the client sends it exactly once
  // (Qt's own client sends a request again when the connection closes before the reply).
  struct Exchange {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;
    // A failed connection ends in this state too, and status() then gives -1 as it does for a lost
    // reply.
    bool ended() const { return socket->state() == QAbstractSocket::UnconnectedState; }
    // The reply's status, -1 when the connection closed without one.
    int status() {
      // Takes what is still buffered in the socket, so bytes that came with the close are counted
      // even if readyRead did not fetch them.
      received += socket->readAll();
      if (!received.startsWith("HTTP/1.1 ")) return -1;
      // "HTTP/1.1 " is nine characters long, so in "HTTP/1.1 503 ..." the three characters from
      // index 9 are "503".
      return received.mid(9, 3).toInt();
    }
  };
  // Starts the request and returns without waiting, so that a test can act while the request is
  // still held. send() is the waiting form.
  std::unique_ptr<Exchange> begin(const QByteArray& method, const QByteArray& relative, const QByteArray& body = {}) {
    auto exchange = std::make_unique<Exchange>();
    // The lambda keeps this raw pointer. It stays good after the return because the Exchange lives
    // on the heap and only its unique_ptr moves. The socket belongs to the Exchange, so the
    // connection to the lambda goes away with it.
    Exchange* e = exchange.get();
    QObject::connect(e->socket.get(), &QTcpSocket::readyRead, [e] { e->received += e->socket->readAll(); });
    e->socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(standin->port()));
    // The socket buffers this until it is connected. "Connection: close" makes the server close
    // after the reply, and that close is what ended() waits for.
    e->socket->write(method + " /" + relative + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                     "Accept: application/vnd.api+json\r\nContent-Type: application/vnd.api+json\r\n" +
                     "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    return exchange;
  }
  int send(const QByteArray& method, const QByteArray& relative, const QByteArray& body = {}) {
    const auto exchange = begin(method, relative, body);
    const bool ended = test::spinUntil([&] { return exchange->ended(); }, 10000);
    EXPECT_TRUE(ended) << method.constData() << " " << relative.constData();
    return exchange->status();
  }
  std::vector<std::string> faultLines() const {
    std::vector<std::string> out;
    QFile file(QString::fromStdString(path("requests.log")));
    if (!file.open(QIODevice::ReadOnly)) return out;
    // The log also has a line for ordinary requests, so the lines are picked by their prefix. A
    // log that cannot be opened gives an empty list.
    for (const QByteArray& line : file.readAll().split('\n'))
      if (line.startsWith("fault ")) out.push_back(line.toStdString());
    return out;
  }
  std::size_t stored(const char* type) const { return standin->store().all("api/v1", type).size(); }

  QTemporaryDir folder;
  std::unique_ptr<CloudStandin> standin;
};

const QByteArray kNote = R"({"data":{"type":"notes","attributes":{"text":"x"}}})";

TEST_F(StandinFaultFile, RulesAreTakenInOrderAndCountedAndEachFaultIsLogged) {
  write(R"([
    {"method": "GET", "path": "api/v1/patients/*", "count": 2,
     "steps": [{"status": 503}, {"status": 500, "body": {"message": "down"}}]},
    {"method": "*", "path": "api/v1/**", "every": 2, "steps": [{"status": 418}]},
    {"method": "post", "path": "api/v1/notes", "steps": [{"drop": "after_write"}, {"drop": "before_reply"}]}
  ])");
  FaultFileWatcher watcher(*standin, path("faults.json"), {});
  ASSERT_EQ(watcher.start(), std::nullopt);

  // The first rule takes two hits and is used up; the second counts only the hits that reach it.
  const int patients[] = {send("GET", "api/v1/patients/p1"), send("GET", "api/v1/patients/p1"),
                          send("GET", "api/v1/patients/p1"), send("GET", "api/v1/patients/p1")};
  // Rule 1 answers 503 and 500 and is then used up. The third request is rule 2's first match and
  // passes through to the real answer, 404 for an unknown patient. The fourth is its second match
  // and gets 418.
  EXPECT_EQ(std::vector<int>(std::begin(patients), std::end(patients)), (std::vector<int>{503, 500, 404, 418}));
  // Rule 2's third match passes and its fourth is faulted, so its count runs on across different
  // paths.
  EXPECT_EQ(send("GET", "api/v1/exams"), 200);
  EXPECT_EQ(send("GET", "api/v1/exams"), 418);

  // POSTs of notes: the second rule comes first (its 5th and 7th matching hits pass on to the
  // third rule, the 6th is its own); the third rule's steps take turns.
  EXPECT_EQ(send("POST", "api/v1/notes", kNote), -1);  // stored, the reply lost
  EXPECT_EQ(stored("notes"), 1u);
  EXPECT_EQ(send("POST", "api/v1/notes", kNote), 418);
  EXPECT_EQ(send("POST", "api/v1/notes", kNote), -1);  // dropped before anything was stored
  EXPECT_EQ(stored("notes"), 1u);

  // The hit number counts the faults a rule has given, not its matches: rule 2's hits 1, 2 and 3
  // are its matches 2, 4 and 6. The rule is shown with its method as written in the file, so
  // "post" stays in small letters although it matches POST.
  EXPECT_EQ(faultLines(), (std::vector<std::string>{
                              "fault rule 1 (GET api/v1/patients/*) hit 1: status 503 GET /api/v1/patients/p1",
                              "fault rule 1 (GET api/v1/patients/*) hit 2: status 500 GET /api/v1/patients/p1",
                              "fault rule 2 (* api/v1/**) hit 1: status 418 GET /api/v1/patients/p1",
                              "fault rule 2 (* api/v1/**) hit 2: status 418 GET /api/v1/exams",
                              "fault rule 3 (post api/v1/notes) hit 1: drop after write POST /api/v1/notes",
                              "fault rule 2 (* api/v1/**) hit 3: status 418 POST /api/v1/notes",
                              "fault rule 3 (post api/v1/notes) hit 2: drop before reply POST /api/v1/notes",
                          }));
}

TEST_F(StandinFaultFile, TheFileIsReadAgainWhileRunningAndABadOneKeepsTheRulesBefore) {
  write(R"([{"method": "GET", "path": "api/v1/exams", "steps": [{"status": 500}]}])");
  // The callback adds to the reports while the test reads them, so both sides take this mutex.
  // Both objects are declared before the watcher and so outlive it and its callback.
  std::mutex mutex;
  std::vector<std::string> reports;
  FaultFileWatcher watcher(
      *standin, path("faults.json"),
      [&](const std::string& message) {
        std::lock_guard lock(mutex);
        reports.push_back(message);
      },
      std::chrono::milliseconds(10));
  ASSERT_EQ(watcher.start(), std::nullopt);
  // Waits until at least n reports have come. The lock is taken anew for each look, so the
  // callback can get in between. Loading the file in start() makes no report, so the first one
  // belongs to the first rewrite.
  auto reported = [&](std::size_t n) {
    return test::spinUntil([&] {
      std::lock_guard lock(mutex);
      return reports.size() >= n;
    });
  };
  EXPECT_EQ(send("GET", "api/v1/exams"), 500);

  // A request held by a stall goes on when the rules change.
  write(R"([{"method": "GET", "path": "api/v1/exams", "steps": [{"stall": true}]}])");
  ASSERT_TRUE(reported(1));
  // begin() and not send(), because send() would wait for a reply that the stall holds back.
  const auto held = begin("GET", "api/v1/exams");
  // The request must be held before the file changes. If it arrived after the change, it would
  // meet the new rule and get 503.
  ASSERT_TRUE(test::spinUntil([&] { return standin->stalledCount() == 1; }));
  write(R"([{"method": "GET", "path": "api/v1/exams", "steps": [{"status": 503}]}])");
  ASSERT_TRUE(reported(2));
  ASSERT_TRUE(test::spinUntil([&] { return held->ended(); }, 10000));
  // The released request gets its normal answer and is not matched against the new rules. The next
  // request is the first to get 503.
  EXPECT_EQ(held->status(), 200);
  EXPECT_EQ(send("GET", "api/v1/exams"), 503);

  write(R"([{"method": "GET", "path": "api/v1/exams", "steps": [{"explode": true}]}])");
  ASSERT_TRUE(reported(3));
  EXPECT_EQ(send("GET", "api/v1/exams"), 503);
  // Held to the end of the test. As the last of the three declared, the lock is released before
  // the watcher is destroyed.
  std::lock_guard lock(mutex);
  const std::string file = path("faults.json");
  EXPECT_EQ(reports,
            (std::vector<std::string>{
                file + ": fault rules loaded", file + ": fault rules loaded",
                file + ": rule 1 (GET api/v1/exams): unknown step {\"explode\":true} (the rules before it stay)"}));
}

TEST_F(StandinFaultFile, BadRulesAreRefusedAtStartWithAMessageNamingTheRule) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The message counts rules from 1 and names the method and path where it can: the last case has
  // no method and is called just "rule 1". In the second case a good first rule does not save the
  // list, since the bad second one makes start() fail.
  const Case cases[] = {
      {R"({"method": "GET"})", "the fault file must hold a list of rules"},
      {R"([{"method": "GET", "path": "a", "steps": [{"status": 500}]},
           {"method": "POST", "path": "b", "count": 0, "steps": [{"stall": true}]}])",
       R"(rule 2 (POST b): "count" must be a whole number of at least 1)"},
      {R"([{"method": "GET", "path": "a", "count": 1, "every": 2, "steps": [{"status": 500}]}])",
       R"(rule 1 (GET a): a rule takes "count" or "every", not both)"},
      {R"([{"method": "GET", "path": "a", "cout": 1, "steps": [{"status": 500}]}])",
       R"(rule 1 (GET a): unknown key "cout")"},
      {R"([{"method": "GET", "path": "a", "steps": []}])",
       R"(rule 1 (GET a): "steps" must be a list of at least one step)"},
      {R"([{"method": "GET", "path": "a", "steps": [{"status": 700}]}])",
       R"(rule 1 (GET a): "status" must be an HTTP status from 100 to 599)"},
      {R"([{"method": "GET", "path": "a", "steps": [{"drop": "sideways"}]}])",
       R"(rule 1 (GET a): "drop" is "before_reply" or "after_write")"},
      {R"([{"method": "GET", "path": "a", "steps": [{"delay_ms": -5}]}])",
       R"(rule 1 (GET a): "delay_ms" takes a whole number of milliseconds and nothing else)"},
      {R"([{"path": "a", "steps": [{"status": 500}]}])", R"(rule 1: "method" must be a method or "*")"},
  };
  for (const Case& c : cases) {
    write(c.text);
    FaultFileWatcher watcher(*standin, path("faults.json"), {});
    // start() returns an optional message, so a file wrongly accepted gives an empty optional,
    // which is unequal to any text and fails here.
    EXPECT_EQ(watcher.start(), path("faults.json") + ": " + c.message) << c.text;
  }
  EXPECT_EQ(send("GET", "api/v1/exams"), 200);  // nothing refused was taken
  write("[");
  FaultFileWatcher watcher(*standin, path("faults.json"), {});
  const std::optional<std::string> refused = watcher.start();
  ASSERT_TRUE(refused);
  // The JSON parser's own wording follows this prefix, so only the start is compared. rfind with
  // position 0 finds the prefix at the very beginning or not at all.
  EXPECT_EQ(refused->rfind(path("faults.json") + ": the fault file is not JSON: ", 0), 0u) << *refused;
}

}  // namespace
