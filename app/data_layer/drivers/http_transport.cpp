#include "data_layer/drivers/http_transport.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkRequest>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include <qcoro/qcorosignal.h>

#include "data_layer/drivers/http_attempt.h"
#include "data_layer/drivers/network_diagnostics.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/drivers/http_proxy.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "utils/json.h"

namespace vx::data {
namespace {

using detail::ClientPool;
using detail::HttpAttempt;

struct TransportState {
  TransportSettings settings;
  ClientPool* pool = nullptr;
  std::optional<milliseconds> lastActivity;
  TransportDiagnostics* diagnostics = nullptr;
  TransportDiagnostics* describedTo = nullptr;
  int exchangesRunning = 0;  // send calls that have not ended
  int exchangesBetweenAttempts = 0;  // of those, the ones waiting out a retry gap
};

TransportState& state() {
  static TransportState s;
  return s;
}

// Counts itself in `count` while it lives; in a coroutine frame, until the frame ends or is
// destroyed where it waits.
class CountedScope {
public:
  explicit CountedScope(int& count) : count_(count) { ++count_; }
  ~CountedScope() { --count_; }
  CountedScope(const CountedScope&) = delete;
  CountedScope& operator=(const CountedScope&) = delete;

private:
  int& count_;
};

// ---- The shared client ----

void releasePool(ClientPool* pool) {
  if (pool->manager) pool->manager->deleteLater();
  delete pool;
}

ClientPool* newPool() {
  auto* pool = new ClientPool;
  // Parented to the application so it goes with it at exit.
  pool->manager = new QNetworkAccessManager(QCoreApplication::instance());
  pool->manager->setAutoDeleteReplies(false);
  pool->manager->setProxyFactory(HttpTransport::newProxyFactory());
  return pool;
}

ClientPool* currentPool() {
  auto& s = state();
  if (!s.pool || !s.pool->manager) {
    if (s.pool) delete s.pool;
    s.pool = newPool();
  }
  return s.pool;
}

void markActivity() { state().lastActivity = clock().elapsed(); }

// Qt reports an HTTP error status as an error of the reply (content, protocol or server class);
// with a status code present the reply itself is the answer. Network-layer errors (connection
// refused or closed, time-outs, TLS) are failures even when headers had arrived.
bool isNetworkLayerError(QNetworkReply::NetworkError e) {
  return e != QNetworkReply::NoError && e < QNetworkReply::ProxyConnectionRefusedError;
}

// A failed reply as the transport's own text. Qt's errorString() holds the whole URL, query
// included, and these texts reach the logs and the remote diagnostics report.
TransportIoError ioErrorOf(QNetworkReply::NetworkError code) {
  using E = QNetworkReply::NetworkError;
  using K = TransportIoError::Kind;
  auto error = [](K kind, const char* text, bool neverSent = false) {
    return TransportIoError(kind, QString::fromLatin1(text), neverSent);
  };
  switch (code) {
    case E::NoError: return error(K::other, "The reply ended without an HTTP status");
    case E::ConnectionRefusedError: return error(K::socket, "Connection refused", true);
    case E::RemoteHostClosedError: return error(K::socket, "Connection closed by the server");
    case E::HostNotFoundError: return error(K::socket, "Host not found", true);
    case E::TimeoutError: return error(K::socket, "Connection timed out");
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError: return error(K::socket, "Network unavailable", true);
    case E::ProxyConnectionRefusedError: return error(K::socket, "Proxy refused the connection", true);
    case E::ProxyConnectionClosedError: return error(K::socket, "Proxy closed the connection");
    case E::ProxyNotFoundError: return error(K::socket, "Proxy not found", true);
    case E::ProxyTimeoutError: return error(K::socket, "Proxy timed out");
    case E::SslHandshakeFailedError: return error(K::tls, "TLS handshake failed", true);
    // The connection closed before the reply began and the request was not sent again.
    case E::ContentReSendError: return error(K::socket, "Connection closed by the server");
    default: break;
  }
  // Protocol, redirect, proxy authentication and other client errors: the code's name.
  const char* name = QMetaEnum::fromType<E>().valueToKey(code);
  return TransportIoError(K::other,
                          name ? QString::fromLatin1(name) : QStringLiteral("Network error %1").arg(int(code)));
}

// The body of one attempt, read once. Qt's HTTP client sends a request again by itself when the
// connection closes before the reply begins (a service that took the request and went away, or
// a pooled connection that had died): for that it rewinds the body, which this device refuses,
// and the client ends the reply with ContentReSendError instead. Every request carries one (an
// empty one when it has no body: "Content-Length: 0"), so that nothing goes out twice within one
// attempt and only the transport's own retries of GET and HEAD send a request again; plain http
// through a proxy is the exception (HttpAttempt::start).
class OneShotBody final : public QIODevice {
public:
  OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return false; }  // sized: streamed as it is, never buffered again
  qint64 size() const override { return bytes_.size(); }
  bool reset() override { return false; }
  bool seek(qint64 to) override { return to >= pos() && QIODevice::seek(to); }

protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 n = std::min(maxSize, bytes_.size() - pos());
    if (n <= 0) return 0;
    std::memcpy(data, bytes_.constData() + pos(), std::size_t(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray bytes_;
};

QCoro::Task<HttpTransportResponse> sendOnce(QString method, QUrl url, HttpHeaders headers,
                                            std::optional<QByteArray> body, milliseconds timeout,
                                            HttpCancelTokenPtr token) {
  if (token->isCancelled()) throw RequestCancelledException(url);
  auto resolving = HttpTransport::ensureProxyResolved(url);
  co_await resolving;
  if (token->isCancelled()) throw RequestCancelledException(url);  // cancelled while the proxy was looked up
  auto& s = state();
  if (s.lastActivity && clock().elapsed() - *s.lastActivity > s.settings.idleRenewal) HttpTransport::resetConnections();
  markActivity();
  ClientPool* pool = currentPool();
  QPointer<HttpAttempt> attempt =
      new HttpAttempt(pool, method, url, std::move(body), headers, timeout, s.settings.connectTimeout, token);
  attempt->start();
  if (attempt && !attempt->isDone()) {
    auto finished = qCoro(attempt.data(), &HttpAttempt::finished);
    co_await finished;
  }
  markActivity();
  if (!attempt) throw TransportIoError(TransportIoError::Kind::other, QStringLiteral("The request was dropped"));
  std::exception_ptr error = attempt->error;
  std::optional<HttpTransportResponse> response = std::move(attempt->response);
  attempt->deleteLater();
  if (error) std::rethrow_exception(error);
  co_return std::move(*response);
}

}  // namespace

namespace detail {

HttpAttempt::HttpAttempt(ClientPool* pool, QString method, QUrl url, std::optional<QByteArray> body,
                         const HttpHeaders& headers, milliseconds timeout, milliseconds connectTimeout,
                         HttpCancelTokenPtr token)
    : pool_(pool),
      method_(std::move(method)),
      url_(std::move(url)),
      body_(std::move(body)),
      headers_(headers),
      timeout_(timeout),
      connectTimeout_(connectTimeout),
      token_(std::move(token)) {
  ++pool_->inFlight;
}

HttpAttempt::~HttpAttempt() {
  stopTimers();
  if (abortId_) token_->removePending(abortId_);
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
  releasePoolSlot();
}

void HttpAttempt::releasePoolSlot() {
  if (!slotHeld_) return;
  slotHeld_ = false;
  if (--pool_->inFlight == 0 && pool_->retired) releasePool(pool_);
}

void HttpAttempt::start() {
  QNetworkRequest request(url_);
  request.setTransferTimeout(0);  // the attempt's own timers bound it
  for (const auto& [name, value] : headers_) request.setRawHeader(name.toUtf8(), value.toUtf8());
  QNetworkAccessManager* nam = pool_->manager;
  const QByteArray verb = method_.toLatin1();
  if (url_.scheme() == QLatin1String("http") && detail::goesThroughProxy(url_)) {
    // Plain http through a proxy (a service on loopback or in a test set-up; the cloud service is
    // https): the proxy may first answer 407, and Qt then sends the request again with the
    // proxy's credentials, which needs a body it can rewind. Over https the request goes through
    // the proxy's tunnel, whose credentials are settled before the request is sent.
    if (verb == "GET") reply_ = nam->get(request);
    else if (verb == "HEAD") reply_ = nam->head(request);
    else if (verb == "DELETE" && !body_) reply_ = nam->deleteResource(request);
    else reply_ = nam->sendCustomRequest(request, verb, body_.value_or(QByteArray()));
  } else {
    // Every method with a body Qt cannot send twice (OneShotBody), parented to the reply.
    auto* body = new OneShotBody(body_.value_or(QByteArray()), nullptr);
    reply_ = nam->sendCustomRequest(request, verb, body);
    body->setParent(reply_);
  }

  abortId_ = token_->addPending([self = QPointer<HttpAttempt>(this)] {
    if (self) {
      self->abortId_ = 0;
      self->abortWith(Abort::cancelled);
    }
  });
  timer_ = clock().schedule(timeout_, this, [this] {
    timer_ = 0;
    abortWith(Abort::timedOut);
  });
  connect(reply_, &QNetworkReply::socketStartedConnecting, this, [this] {
    if (connectTimer_) clock().cancel(connectTimer_);
    connectTimer_ = clock().schedule(connectTimeout_, this, [this] {
      connectTimer_ = 0;
      abortWith(Abort::connectTimedOut);
    });
  });
  auto connected = [this] {
    if (connectTimer_) clock().cancel(connectTimer_);
    connectTimer_ = 0;
  };
  connect(reply_, &QNetworkReply::requestSent, this, connected);
  connect(reply_, &QNetworkReply::encrypted, this, connected);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpAttempt::onHeaders);
  connect(reply_, &QNetworkReply::finished, this, &HttpAttempt::onFinished);
}

void HttpAttempt::stopTimers() {
  if (timer_) clock().cancel(timer_);
  if (connectTimer_) clock().cancel(connectTimer_);
  timer_ = connectTimer_ = 0;
}

void HttpAttempt::abortWith(Abort why) {
  if (done_ || abort_ != Abort::none) return;
  abort_ = why;
  if (reply_) reply_->abort();  // finished() follows, possibly at once
}

void HttpAttempt::onHeaders() {
  if (headersIn_ || !reply_ || !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return;
  headersIn_ = true;
  if (method_ == QLatin1String("HEAD")) {
    // The reply of a HEAD ends with its headers. Sent as a custom verb, Qt does not know that and
    // would wait for the body its Content-Length announces.
    stopTimers();
    if (abortId_) token_->removePending(abortId_);
    abortId_ = 0;
    response = replyHead();
    reply_->disconnect(this);
    reply_->abort();
    finish();
    return;
  }
  if (connectTimer_) clock().cancel(connectTimer_);
  connectTimer_ = 0;
  if (timer_) clock().cancel(timer_);
  timer_ = clock().schedule(timeout_, this, [this] {
    timer_ = 0;
    abortWith(Abort::timedOut);
  });
}

void HttpAttempt::onFinished() {
  if (done_ || !reply_) return;
  stopTimers();
  if (abortId_) token_->removePending(abortId_);
  abortId_ = 0;
  const QNetworkReply::NetworkError code = reply_->error();
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  try {
    if (abort_ == Abort::cancelled) throw RequestCancelledException(url_);
    if (abort_ == Abort::timedOut) {
      const QString secs =
          QString::number(std::chrono::duration_cast<std::chrono::seconds>(timeout_).count()) + QLatin1Char('s');
      throw TimeoutException(headersIn_ ? QStringLiteral("response body not received within ") + secs
                                        : QStringLiteral("no response within ") + secs,
                             timeout_);
    }
    if (abort_ == Abort::connectTimedOut)
      throw TransportIoError(TransportIoError::Kind::socket, QStringLiteral("Connection timed out"), true);
    if (!status.isValid() || isNetworkLayerError(code)) throw ioErrorOf(code);
    HttpTransportResponse r = replyHead();
    r.body = reply_->readAll();
    if (!r.body.isValidUtf8()) throw JsonFormatError("FormatException: the reply body is not valid UTF-8");
    response = std::move(r);
  } catch (...) {
    error = std::current_exception();
  }
  finish();
}

HttpTransportResponse HttpAttempt::replyHead() const {
  HttpTransportResponse r;
  r.method = method_;
  r.statusCode = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  for (const auto& [name, value] : reply_->rawHeaderPairs())
    r.headers.emplace_back(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
  return r;
}

void HttpAttempt::finish() {
  done_ = true;
  if (reply_) {
    reply_->disconnect(this);
    reply_->deleteLater();
    reply_ = nullptr;
  }
  releasePoolSlot();
  emit finished();
}

}  // namespace detail

QCoro::Task<HttpTransportResponse> HttpTransport::send(QString method, QUrl url, std::optional<QByteArray> body,
                                                       HttpCancelTokenPtr token, HttpHeaders headers,
                                                       milliseconds timeout, bool retry) {
  for (const auto& [name, value] : headers)
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
        value.contains(QLatin1Char('\n')))
      throw HeaderValueException(name);
  const CountedScope running(state().exchangesRunning);
  if (!token) token = std::make_shared<HttpCancelToken>();
  auto& s = state();
  if (s.diagnostics && s.describedTo != s.diagnostics) {
    s.describedTo = s.diagnostics;
    s.diagnostics->setSetupDescription([] { return HttpTransport::describeSetup(); });
  }
  const bool idempotent = method == QLatin1String("GET") || method == QLatin1String("HEAD");
  const QString path = url.path(QUrl::FullyEncoded);

  for (int attempt = 1;; ++attempt) {
    const bool mayRetry = retry && idempotent && attempt <= 2;
    const milliseconds started = clock().elapsed();
    std::optional<HttpTransportResponse> reply;
    std::exception_ptr error;
    try {
      auto once = sendOnce(method, url, headers, body, timeout, token);
      reply = co_await once;
    } catch (...) {
      error = std::current_exception();
    }
    const milliseconds elapsed = clock().elapsed() - started;
    TransportDiagnostics* diag = state().diagnostics;

    if (reply) {
      const bool gateway = reply->statusCode == 502 || reply->statusCode == 503 || reply->statusCode == 504;
      if (diag && retry && gateway)
        diag->addEvent(method + QLatin1Char(' ') + path + QStringLiteral(" attempt ") + QString::number(attempt) +
                       QStringLiteral(": HTTP ") + QString::number(reply->statusCode) + QStringLiteral(" after ") +
                       NetworkDiagnostics::_seconds(elapsed) + (mayRetry ? QStringLiteral(", retrying") : QString()));
      else if (diag && retry && attempt > 1)
        diag->addEvent(method + QLatin1Char(' ') + path + QStringLiteral(" succeeded on attempt ") +
                       QString::number(attempt));
      if (diag && !gateway) diag->onServerReached();
      if (!(gateway && mayRetry)) co_return std::move(*reply);
      serverLog(ServerLogLevel::debug, QStringLiteral("http_transport:: ") + method + QLatin1Char(' ') +
                                           withoutQueryText(url) + QStringLiteral(" returned ") +
                                           QString::number(reply->statusCode) + QStringLiteral(", retrying"));
    } else {
      try {
        std::rethrow_exception(error);
      } catch (const RequestCancelledException&) {
        throw;
      } catch (const TimeoutException& e) {
        if (diag && retry) diag->recordFailure(method, withoutQuery(url), e, elapsed, attempt, false);
        throw;
      } catch (const TransportIoError& e) {
        if (diag && retry) diag->recordFailure(method, withoutQuery(url), e, elapsed, attempt, mayRetry);
        if (!mayRetry) throw;
        serverLog(ServerLogLevel::debug, QStringLiteral("http_transport:: ") + method + QLatin1Char(' ') +
                                             withoutQueryText(url) + QStringLiteral(" failed (") + e.message() +
                                             QStringLiteral("), retrying"));
      }
    }
    const milliseconds gap = attempt == 1 ? state().settings.firstRetryGap : state().settings.secondRetryGap;
    const CountedScope between(state().exchangesBetweenAttempts);
    co_await vx::delay(gap);
  }
}

void HttpTransport::resetConnections() {
  auto& s = state();
  ClientPool* old = s.pool;
  s.pool = newPool();
  if (!old) return;
  old->retired = true;
  if (old->inFlight == 0) releasePool(old);
}

void HttpTransport::setDiagnostics(TransportDiagnostics* diagnostics) {
  state().diagnostics = diagnostics;
  state().describedTo = nullptr;
}

TransportSettings HttpTransport::settings() { return state().settings; }
void HttpTransport::setSettings(const TransportSettings& settings) { state().settings = settings; }

int HttpTransport::exchangesRunning() { return state().exchangesRunning; }
int HttpTransport::exchangesBetweenAttempts() { return state().exchangesBetweenAttempts; }

}  // namespace vx::data
