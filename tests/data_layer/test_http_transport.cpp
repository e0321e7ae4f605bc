// The transport against the stand-in: retries and their gaps, time-outs of the headers and of
// the body, cancellation, client renewal, body decoding and header checks.

#include <gtest/gtest.h>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "standin_fixture.h"
#include "utils/service_config.h"

using namespace std::chrono_literals;
using vx::data::HttpCancelToken;
using vx::data::HttpTransport;
using vx::data::HttpTransportResponse;
using vx::standin::FaultStep;

namespace {

// Sends requests straight through HttpTransport, without records in between, so replies and errors
// are seen before they are turned into the data layer's exceptions.
class Transport : public vx::test::StandinTest {
protected:
  // The base address already ends in a slash, so paths are given without a leading one. The fault
  // scripts match on the path with it.
  QUrl url(const char* path) const { return QUrl(QString::fromStdString(standin->baseUrl()) + QLatin1String(path)); }
  // A request without a body and with a 30 second limit. Without a token each call gets one of its
  // own, so cancelling in one test step cannot touch another request.
  QCoro::Task<HttpTransportResponse> send(const char* method, const char* path,
                                          std::shared_ptr<HttpCancelToken> token = {}, bool retry = true,
                                          vx::data::HttpHeaders headers = {}) {
    return HttpTransport::send(QString::fromLatin1(method), url(path), std::nullopt,
                               token ? token : std::make_shared<HttpCancelToken>(), std::move(headers), 30s, retry);
  }
};

// Checks each gap from both sides: 1 ms before its end nothing new has been sent, and at its end
// the next attempt goes out. Only two faults are scripted, so the third attempt gets the ordinary
// 200.
TEST_F(Transport, GetAnswered503Then503Then200MakesThreeAttemptsWithTheGaps) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::reply(503), FaultStep::reply(503)});
  auto call = start(send("GET", "api/landlord/ping"));

  ASSERT_TRUE(spinUntilRequests(1));
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.events.size() == 1; }));
  clock.advance(499ms);  // the second attempt waits 500 ms
  EXPECT_EQ(standin->requestCount(), 1u);
  clock.advance(1ms);
  ASSERT_TRUE(spinUntilRequests(2));
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.events.size() == 2; }));
  clock.advance(1499ms);  // the third waits 1500 ms
  EXPECT_EQ(standin->requestCount(), 2u);
  clock.advance(1ms);
  waitFor(call);

  ASSERT_FALSE(call->error);
  EXPECT_EQ(call->value->statusCode, 200);
  EXPECT_EQ(standin->requestCount(), 3u);
  // The durations read 0.0s because the fake clock stands still while an attempt is under way; it
  // is advanced only during the gaps. The success is recorded because it took more than one
  // attempt.
  EXPECT_EQ(diagnostics.events, (QStringList{"GET /api/landlord/ping attempt 1: HTTP 503 after 0.0s, retrying",
                                             "GET /api/landlord/ping attempt 2: HTTP 503 after 0.0s, retrying",
                                             "GET /api/landlord/ping succeeded on attempt 3"}));
  // Only the 200 counts as reaching the server; the two 503 replies do not.
  EXPECT_EQ(diagnostics.serverReached, 1);
}

// When the attempts are used up, the last reply is returned as a normal response, not thrown as an
// error. The body with n = 3 proves that it is the third reply and not an earlier one.
TEST_F(Transport, GetAnswered502ThreeTimesReturnsTheThirdReply) {
  standin->scriptFaults("GET", "/api/landlord/ping",
                        {FaultStep::reply(502), FaultStep::reply(502), FaultStep::reply(502, "{\"n\":3}")});
  auto call = start(send("GET", "api/landlord/ping"));
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.events.size() == 1; }));
  clock.advance(500ms);
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.events.size() == 2; }));
  clock.advance(1500ms);
  waitFor(call);
  ASSERT_FALSE(call->error);
  EXPECT_EQ(call->value->statusCode, 502);
  EXPECT_EQ(call->value->bodyText(), "{\"n\":3}");
  // The last event has no "retrying", which is how a final gateway error differs from the two
  // before it.
  EXPECT_EQ(diagnostics.events.last(), "GET /api/landlord/ping attempt 3: HTTP 502 after 0.0s");
  EXPECT_EQ(diagnostics.serverReached, 0);
}

// A POST is not repeated after a 503, though the failure is still recorded. With retry switched
// off, a GET is neither repeated nor recorded.
TEST_F(Transport, PostAnswered503IsReturnedAtOnceAndRetryOffRecordsNothing) {
  standin->scriptFaults("POST", "/api/landlord/ping", {FaultStep::reply(503)});
  auto post = run(send("POST", "api/landlord/ping"));
  EXPECT_EQ(post.statusCode, 503);
  EXPECT_EQ(diagnostics.events, QStringList{"POST /api/landlord/ping attempt 1: HTTP 503 after 0.0s"});

  diagnostics.events.clear();
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::reply(503)});
  auto ping = run(send("GET", "api/landlord/ping", {}, /*retry=*/false));
  EXPECT_EQ(ping.statusCode, 503);
  auto ok = run(send("GET", "api/landlord/ping", {}, /*retry=*/false));
  EXPECT_EQ(ok.statusCode, 200);
  EXPECT_TRUE(diagnostics.events.isEmpty());
  EXPECT_EQ(diagnostics.serverReached, 1);  // still told about the non-gateway reply
  // One POST and two GETs, so neither 503 led to a further request.
  EXPECT_EQ(standin->requestCount(), 3u);
}

// A GET to a closed port is tried three times with the usual gaps, and a POST just once. Unlike a
// gateway status, a refused connection leaves no response to return, so the last attempt ends in
// an error.
TEST_F(Transport, RefusedConnectionsAreRetriedForGetOnly) {
  const QUrl closed = url("api/landlord/ping");
  standin->stop();
  auto call = start(HttpTransport::send("GET", closed, std::nullopt, std::make_shared<HttpCancelToken>(), {}, 30s));
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 1; }));
  clock.advance(500ms);
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 2; }));
  clock.advance(1500ms);
  waitFor(call);
  ASSERT_NE(vx::test::as<vx::data::TransportIoError>(call->error), nullptr);
  ASSERT_EQ(diagnostics.failures.size(), 3);
  // Each recorded failure says whether another attempt follows: "(retry)" on the first, "(final)"
  // on the third.
  EXPECT_TRUE(diagnostics.failures[0].endsWith("(retry)"));
  EXPECT_TRUE(diagnostics.failures[2].startsWith("attempt 3:") && diagnostics.failures[2].endsWith("(final)"));

  diagnostics.failures.clear();
  auto post = start(HttpTransport::send("POST", closed, QByteArray("{}"), std::make_shared<HttpCancelToken>(),
                                        {{"Content-Type", "application/json"}}, 30s));
  waitFor(post);
  EXPECT_NE(vx::test::as<vx::data::TransportIoError>(post->error), nullptr);
  EXPECT_EQ(diagnostics.failures.size(), 1);
}

// The limit is exact: the call is still open at 29.999 s and fails at 30 s. A time-out is final
// even for a GET, so the caller does not wait through three limits in a row.
TEST_F(Transport, NoHeadersWithinTheTimeOutIsATimeOutThatIsNotRetried) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallBeforeHeaders()});
  auto call = start(send("GET", "api/landlord/ping"));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  clock.advance(29999ms);
  EXPECT_FALSE(call->done);
  clock.advance(1ms);
  waitFor(call);
  std::string text;
  const auto* timeout = vx::test::as<vx::data::TimeoutException>(call->error, &text);
  ASSERT_NE(timeout, nullptr);
  EXPECT_EQ(text, "no response within 30s");
  EXPECT_EQ(timeout->duration(), 30s);
  EXPECT_EQ(standin->requestCount(), 1u);
  EXPECT_EQ(diagnostics.failures, QStringList{"attempt 1: no response within 30s (final)"});
}

// Headers and body each have a limit of their own. The headers are held back for 10 s and then
// released, which moves the call from the first limit to the second, with a different text in the
// error.
TEST_F(Transport, HeadersInTimeButNoBodyIsABodyTimeOut) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallAfterHeaders(/*holdHeaders=*/true)});
  auto call = start(send("GET", "api/landlord/ping"));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  clock.advance(10s);  // the header timer (30 s) keeps running
  standin->releaseStalls();  // now the headers go out and the body stalls
  // The body timer starts when the headers are in: 10 s + 30 s.
  ASSERT_TRUE(vx::test::spinUntil([&] { return clock.nextDue() == std::optional<std::chrono::milliseconds>(40s); }));
  // Brings the clock to 39.999 s, and the next step to 40 s.
  clock.advance(29999ms);
  EXPECT_FALSE(call->done);
  clock.advance(1ms);
  waitFor(call);
  std::string text;
  ASSERT_NE(vx::test::as<vx::data::TimeoutException>(call->error, &text), nullptr);
  EXPECT_EQ(text, "response body not received within 30s");
}

TEST_F(Transport, CancellingDuringTheBodyAbortsAndTheTokenStaysCancelled) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallAfterHeaders(true)});
  auto token = std::make_shared<HttpCancelToken>();
  auto call = start(send("GET", "api/landlord/ping?name=Ada", token));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  clock.advance(1s);
  standin->releaseStalls();
  // A due time of 31 s, 1 s for the headers plus 30 s, shows that the call is now waiting for the
  // body. Cancelling before this point would test the header phase instead.
  ASSERT_TRUE(vx::test::spinUntil([&] { return clock.nextDue() == std::optional<std::chrono::milliseconds>(31s); }));
  token->cancel();
  waitFor(call);
  std::string text;
  ASSERT_NE(vx::test::as<vx::data::RequestCancelledException>(call->error, &text), nullptr);
  EXPECT_EQ(text, "RequestCancelledException: " + standin->baseUrl() + "api/landlord/ping");  // no query
  // The finished call has removed itself from the token, so the token keeps no hold on requests
  // that are over.
  EXPECT_EQ(token->pendingCount(), 0u);
  // A cancelled request is the caller's wish, not a failure to be recorded.
  EXPECT_TRUE(diagnostics.failures.isEmpty());

  const auto before = standin->requestCount();
  auto again = start(send("GET", "api/landlord/ping", token));
  waitFor(again);
  EXPECT_NE(vx::test::as<vx::data::RequestCancelledException>(again->error), nullptr);
  EXPECT_EQ(standin->requestCount(), before);
}

// The client's own port identifies the connection: the same port means that it was reused. The
// limit runs from the last activity, not from the first request, so the gaps here are 49 s and
// then 51 s.
TEST_F(Transport, ARequestMoreThan50SecondsAfterTheLastActivityRunsOnAFreshClient) {
  auto port = [&] { return standin->lastRequest()->remotePort; };
  run(send("GET", "api/landlord/ping"));
  const int first = port();
  clock.advance(49s);
  run(send("GET", "api/landlord/ping"));
  EXPECT_EQ(port(), first);  // same pooled connection
  clock.advance(51s);
  run(send("GET", "api/landlord/ping"));
  EXPECT_NE(port(), first);  // a new client opened a new connection
}

// The server did answer, so this is a fault of the content and not of the connection, and another
// attempt is not made.
TEST_F(Transport, ABodyThatIsNotUtf8FailsWithAFormatErrorAndIsNotRetried) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::invalidUtf8()});
  auto call = start(send("GET", "api/landlord/ping"));
  waitFor(call);
  EXPECT_NE(vx::test::as<vx::JsonFormatError>(call->error), nullptr);
  EXPECT_EQ(standin->requestCount(), 1u);
}

// Puts each sequence at the end of an otherwise plain body. The rows sit on both sides of the
// limits, such as the highest code point and the first one above it, or the neighbours of the
// surrogates and the surrogates themselves.
TEST_F(Transport, BodiesAreAcceptedExactlyWhenTheyAreWellFormedUtf8) {
  struct Case {
    const char* what;
    std::string bytes;  // the end of the body, after a run of ASCII
    bool valid;
  };
  const Case cases[] = {
      {"nothing after the ASCII", "", true},
      {"two-byte U+00E9", "\xC3\xA9", true},
      {"three-byte U+20AC", "\xE2\x82\xAC", true},
      {"four-byte U+1F600", "\xF0\x9F\x98\x80", true},
      {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"byte order mark and U+FFFF", "\xEF\xBB\xBF\xEF\xBF\xBF", true},
      {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", true},
      {"overlong two-byte '/'", "\xC0\xAF", false},
      {"overlong two-byte U+007F", "\xC1\xBF", false},
      {"overlong three-byte U+07FF", "\xE0\x9F\xBF", false},
      {"overlong four-byte U+FFFF", "\xF0\x8F\xBF\xBF", false},
      {"high surrogate U+D800", "\xED\xA0\x80", false},
      {"low surrogate U+DFFF", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"bytes FE and FF", "\xFE\xFF", false},
      {"lone continuation byte", "\x80", false},
      {"continuation that is ASCII", "\xC3\x28", false},
      {"three-byte cut short before ASCII", "\xE2\x82\x41", false},
      {"three-byte cut short by the end", "\xE2\x82", false},
      {"four-byte cut short by the end", "\xF0\x9F\x98", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The long ASCII start makes sure that the check does not stop early or judge a body by its
    // first bytes. Sequences cut short by the end also need to be the very last bytes.
    const std::string body = "a reply body with a run of plain ASCII before the bytes: " + c.bytes;
    standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::reply(200, body)});
    auto call = start(send("GET", "api/landlord/ping"));
    waitFor(call);
    if (c.valid) {
      ASSERT_FALSE(call->error);
      // An accepted body is handed over byte for byte; the byte order mark, for instance, is not
      // stripped.
      EXPECT_EQ(call->value->body, QByteArray::fromStdString(body));
    } else {
      EXPECT_NE(vx::test::as<vx::JsonFormatError>(call->error), nullptr);
    }
  }
  EXPECT_EQ(standin->requestCount(), std::size(cases));  // one attempt each
}

// Once the connection breaks, the headers already received are of no use: the call fails and does
// not return a response with part of a body. As a POST it is not tried again, so the clock need
// not move.
TEST_F(Transport, AConnectionDroppedAfterTheHeadersIsAConnectionFailure) {
  standin->scriptFaults("POST", "/api/landlord/ping", {FaultStep::drop()});
  auto call =
      start(HttpTransport::send("POST", url("api/landlord/ping"), QByteArray("{}"), std::make_shared<HttpCancelToken>(),
                                {{"Content-Type", "application/json"}}, 30s));
  waitFor(call);
  EXPECT_NE(vx::test::as<vx::data::TransportIoError>(call->error), nullptr);
}

TEST_F(Transport, ARequestTakenWithoutAnAnswerGoesOutOncePerAttempt) {
  struct Case {
    const char* method;
    std::size_t sent;  // POST, PATCH and DELETE once; GET and HEAD on each of their three attempts
  };
  for (const Case& c : {Case{"POST", 1}, Case{"PATCH", 1}, Case{"DELETE", 1}, Case{"GET", 3}, Case{"HEAD", 3}}) {
    standin->clearRequests();
    diagnostics.failures.clear();
    HttpTransport::resetConnections();  // connections that never saw this fault
    // Eight drops are more than any method should use, so a surplus copy would be dropped and
    // counted as well instead of getting an answer that ends the call successfully.
    standin->scriptFaults(c.method, "/api/landlord/ping", std::vector<FaultStep>(8, FaultStep::dropAfterRequest()));
    std::optional<QByteArray> body;
    // Only POST and PATCH carry a body; DELETE, GET and HEAD go out without one.
    if (c.sent == 1 && std::string(c.method) != "DELETE") body = QByteArray(R"({"name":"A"})");
    auto call = start(HttpTransport::send(c.method, url("api/landlord/ping"), body, std::make_shared<HttpCancelToken>(),
                                          {{"Content-Type", "application/json"}}, 30s));
    // Two gaps lie between three attempts. The methods sent once fail without any wait, so the
    // clock is left alone for them.
    if (c.sent == 3) {
      ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 1; })) << c.method;
      clock.advance(500ms);
      ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 2; })) << c.method;
      clock.advance(1500ms);
    }
    waitFor(call);
    EXPECT_NE(vx::test::as<vx::data::TransportIoError>(call->error), nullptr) << c.method;
    vx::test::spinUntil([&] { return standin->requestCount() > c.sent; }, 300);  // a late copy would show here
    EXPECT_EQ(standin->requestCount(), c.sent) << c.method;
  }
  // Answered requests, with and without a body, go through as before.
  standin->clearFaults();
  standin->clearRequests();
  EXPECT_EQ(run(send("GET", "api/landlord/ping")).statusCode, 200);
  EXPECT_EQ(run(HttpTransport::send("POST", url("api/landlord/ping"), QByteArray(R"({"a":1})"),
                                    std::make_shared<HttpCancelToken>(), {{"Content-Type", "application/json"}}, 30s))
                .statusCode,
            403);  // the stand-in's answer to a create without the clinic's headers
  ASSERT_EQ(standin->requestCount(), 2u);
  // The body arrives whole and unchanged on a request that is answered normally.
  EXPECT_EQ(standin->requests()[1].body, R"({"a":1})");
}

// A line break would end the X-Tenant header and let the rest of the value pass as a header of its
// own, here X-Evil. The value is refused as a whole, before a connection is used.
TEST_F(Transport, HeaderValuesWithLineBreaksAreRefusedBeforeAnythingIsSent) {
  auto call = start(send("GET", "api/landlord/ping", {}, true, {{"X-Tenant", "demo\r\nX-Evil: 1"}}));
  waitFor(call);
  std::string text;
  ASSERT_NE(vx::test::as<vx::data::HeaderValueException>(call->error, &text), nullptr);
  EXPECT_EQ(text.find("demo"), std::string::npos);  // the value stays out of the text
  EXPECT_EQ(standin->requestCount(), 0u);
}

}  // namespace
