#pragma once

// The one place where the application talks HTTP to the cloud service. Both request styles hand
// it a method, a URL, an optional body, a cancellation token, the headers and a time-out, and get
// back the reply's status, headers and body. It owns one shared QNetworkAccessManager for the
// whole run (renewed when it may hold stale connections), bounds each attempt by separate timers
// for the reply's headers and for its body, retries idempotent requests on gateway statuses and
// connection failures, and lets callers abort through HttpCancelToken. Each host goes through the
// proxy that the system settings name for it, looked up once before its first request (falling
// back to the environment's proxy variables), and again for every known host after a change of
// network.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/request_headers.h"

class QNetworkProxyFactory;
#include "data_layer/drivers/http_cancel_token.h"

namespace vx::data {

using std::chrono::milliseconds;

struct HttpTransportResponse {
  QString method;
  int statusCode = 0;
  HttpHeaders headers;  // names in lower case
  QByteArray body;  // the whole body, checked to be valid UTF-8
  QString bodyText() const { return QString::fromUtf8(body); }
};

// No reply headers, or no complete body, within the time-out. Never leaves the request styles.
class TimeoutException : public std::runtime_error {
public:
  TimeoutException(const QString& message, milliseconds duration)
      : std::runtime_error(message.toStdString()), message_(message), duration_(duration) {}
  const QString& message() const { return message_; }
  milliseconds duration() const { return duration_; }

private:
  QString message_;
  milliseconds duration_;
};

// A socket, TLS or HTTP protocol failure (refused, reset, closed early, connect time-out ...).
// The message is the transport's own short text for the failure; it never holds the URL.
class TransportIoError : public std::runtime_error {
public:
  enum class Kind {
    socket,  // the connection itself: refused, reset, closed, host not found, connect time-out
    tls,  // handshake or certificate failure
    other,  // HTTP protocol and client errors
  };
  TransportIoError(Kind kind, const QString& message, bool neverSent = false)
      : std::runtime_error(message.toStdString()), kind_(kind), message_(message), neverSent_(neverSent) {}
  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  // The request cannot have reached the service (no connection was made: refused, host not
  // found, no network, TLS refused); otherwise it may have arrived and been acted on.
  bool neverSent() const { return neverSent_; }

private:
  Kind kind_;
  QString message_;
  bool neverSent_;
};

// What the network diagnostics log learns from the transport.
class TransportDiagnostics {
public:
  virtual ~TransportDiagnostics() = default;
  virtual void addEvent(const QString& text) = 0;
  // A failed attempt (numbered from 1): `error` is the TimeoutException or TransportIoError it
  // ended with; `url` comes without its query.
  virtual void recordFailure(const QString& method, const QUrl& url, const std::exception& error, milliseconds elapsed,
                             int attempt, bool willRetry) = 0;
  // The connectivity watch: the offline screen shown (the reason's name) and the end of the outage.
  virtual void recordOffline(const QString& reason) = 0;
  virtual void recordOnline(milliseconds outage) = 0;
  virtual void onServerReached() = 0;
  // The source of the "client: ..., proxy: ..." description of the transport's setup.
  virtual void setSetupDescription(std::function<QString()> source) = 0;
};

struct TransportSettings {
  milliseconds connectTimeout{15000};  // from starting to connect until the request is sent
  milliseconds idleRenewal{50000};  // a request starting later than this after the last activity gets a fresh client
  milliseconds firstRetryGap{500};
  milliseconds secondRetryGap{1500};
};

class HttpTransport {
public:
  // One exchange; at most three attempts for GET and HEAD with `retry` on. Throws
  // RequestCancelledException, TimeoutException, TransportIoError, JsonFormatError (a body that
  // is not UTF-8) or HeaderValueException (a header value with CR or LF; nothing is sent).
  static QCoro::Task<HttpTransportResponse> send(QString method, QUrl url, std::optional<QByteArray> body,
                                                 HttpCancelTokenPtr token, HttpHeaders headers, milliseconds timeout,
                                                 bool retry = true);

  // Replaces the shared client; requests in flight finish on the old one, which is then deleted.
  static void resetConnections();

  static void setDiagnostics(TransportDiagnostics* diagnostics);  // not owned; nullptr for none
  static TransportSettings settings();
  static void setSettings(const TransportSettings& settings);
  // "client: QNetworkAccessManager, proxy: " + each host and its directive ("host → PROXY a:1;
  // DIRECT"), or "not looked up yet".
  static QString describeSetup();

  // For other clients of the service that keep their own QNetworkAccessManager (the file cache):
  // a factory answering with the proxy the transport uses for each host, and a wait for the
  // host's proxy lookup before the first request to it.
  static QNetworkProxyFactory* newProxyFactory();
  static QCoro::Task<> ensureProxyResolved(QUrl url);

  // Looks the proxy of every host seen so far up again, without waiting for the lookups; for
  // changes of network.
  static void onNetworkChanged();
  // How many exchanges (send calls) have not ended yet, their retries included.
  static int exchangesRunning();
  // Of those, how many wait out the gap before their next attempt (on the application clock),
  // so that nothing of theirs is on the network.
  static int exchangesBetweenAttempts();
  // Forgets every host's proxy and the hosts seen, and waits for lookup workers still running
  // (their answers are dropped). For tests, which need a fresh start.
  static void forgetProxies();
};

// The proxy settings of the process environment for `url`, as a directive: "PROXY host:port;
// DIRECT" from http_proxy or https_proxy by the URL's scheme (lower case before upper case), or
// "DIRECT" when none is set or no_proxy names the host. Credentials in the variable stay out of
// the directive, which is logged and described.
QString environmentProxyDirective(const QUrl& url);

}  // namespace vx::data
