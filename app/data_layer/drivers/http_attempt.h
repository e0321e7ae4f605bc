#pragma once

// One attempt of HttpTransport: a QNetworkReply with its connect, header and body timers and its
// registration with the cancellation token. Private to the transport.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <exception>
#include <optional>

#include "data_layer/drivers/http_transport.h"
#include "utils/clock.h"

namespace vx::data::detail {

// A shared client and the attempts running on it.
struct ClientPool {
  QPointer<QNetworkAccessManager> manager;
  int inFlight = 0;
  bool retired = false;
};

class HttpAttempt : public QObject {
  Q_OBJECT
public:
  HttpAttempt(ClientPool* pool, QString method, QUrl url, std::optional<QByteArray> body, const HttpHeaders& headers,
              milliseconds timeout, milliseconds connectTimeout, HttpCancelTokenPtr token);
  ~HttpAttempt() override;

  void start();
  bool isDone() const { return done_; }
  // After finished(): the response, or the error to throw.
  std::optional<HttpTransportResponse> response;
  std::exception_ptr error;

signals:
  void finished();

private:
  enum class Abort { none, cancelled, timedOut, connectTimedOut };
  void abortWith(Abort why);
  void onHeaders();
  void onFinished();
  // The reply as the transport returns it (`body` read by the caller).
  HttpTransportResponse replyHead() const;
  void stopTimers();
  void finish();
  void releasePoolSlot();
  bool slotHeld_ = true;

  ClientPool* pool_;
  QString method_;
  QUrl url_;
  std::optional<QByteArray> body_;
  HttpHeaders headers_;
  milliseconds timeout_;
  milliseconds connectTimeout_;
  HttpCancelTokenPtr token_;
  QPointer<QNetworkReply> reply_;
  HttpCancelToken::AbortId abortId_ = 0;
  Clock::TimerId timer_ = 0;  // header timer, then body timer
  Clock::TimerId connectTimer_ = 0;
  bool headersIn_ = false;
  bool done_ = false;
  Abort abort_ = Abort::none;
};

}  // namespace vx::data::detail
