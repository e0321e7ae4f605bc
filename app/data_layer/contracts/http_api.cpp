/*
 * Sends plain-JSON requests to the cloud service and turns the reply into decoded JSON or a typed
 * exception. `get`, `post` and `patch` build the address and log it without its query, then go
 * through `_request`, which adds the headers and the instance's cancel token, waits for the
 * transport and hands the reply to `inspectPlainResponse`. A failed connection and an error status
 * take separate paths: the first is caught around the send, the second is thrown after it.
 */
#include "data_layer/contracts/http_api.h"

#include "data_layer/drivers/http_cancel_token.h"
#include "data_layer/drivers/http_transport.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "utils/app_globals.h"
#include "utils/service_config.h"

namespace vx::data {
// An error reply whose body is, say, a JSON list therefore ends in a JsonTypeError instead of the
// exception that belongs to its status.
Json decodeErrorBody(const HttpTransportResponse& r) {
  Json body = json::parse(r.body);
  if (!body.is_object())
    throw JsonTypeError(std::string("type error: the error body expected a map, got ") + json::kindName(body));
  return body;
}

Json inspectPlainResponse(const HttpTransportResponse& r) {
  switch (r.statusCode) {
    case 200:
    case 201: return json::parse(r.body);
    // The body is not parsed, so callers get an empty object rather than null.
    case 204: return Json::object();
    case 400: throw BadRequestException(r.bodyText());
    case 401: throw UnauthorisedException(decodeErrorBody(r));
    case 403: {
      Json body = decodeErrorBody(r);
      // Only a boolean false marks the tenant as invalid; a missing member, null or the text
      // "false" falls through to UnauthorisedException.
      const Json* valid = json::member(body, "valid_tenant");
      if (valid && valid->is_boolean() && !valid->get<bool>()) throw InvalidTenantException(std::move(body));
      throw UnauthorisedException(std::move(body));
    }
    case 422: throw UnprocessableContentException(decodeErrorBody(r));
    case 500: throw InternalServerException(decodeErrorBody(r));
    default: throw FetchDataException::forStatus(r.statusCode, r.bodyText());
  }
}

// Created on first use and then shared by the requests of this instance, so one cancel covers them
// together.
HttpCancelTokenPtr HttpApi::cancelToken() {
  if (!token_) token_ = std::make_shared<HttpCancelToken>();
  return token_;
}

void HttpApi::cancelHttpRequests() { cancelToken()->cancel(); }

HttpHeaders HttpApi::buildHeaders() const { return buildRequestHeaders(RequestHeaderKind::plainJson); }

QCoro::Task<Json> HttpApi::get(QString path, QString query, HttpApiGetOptions options) {
  const QString url = config::serviceBaseUrlText() + path + query;
  serverLog(ServerLogLevel::debug, QStringLiteral("http_api::GET -- ") + withoutQueryText(QUrl(url)));
  auto request = _request(QStringLiteral("GET"), url, std::nullopt, options);
  co_return co_await request;
}

QCoro::Task<Json> HttpApi::post(QString path, std::optional<Json> body, bool silent) {
  const QString url = config::serviceBaseUrlText() + path;
  if (!silent) serverLog(ServerLogLevel::debug, QStringLiteral("http_api::POST -- ") + withoutQueryText(QUrl(url)));
  auto request = _request(QStringLiteral("POST"), url, std::move(body));
  co_return co_await request;
}

QCoro::Task<Json> HttpApi::patch(QString path, Json body) {
  const QString url = config::serviceBaseUrlText() + path;
  serverLog(ServerLogLevel::debug, QStringLiteral("http_api::PATCH -- ") + withoutQueryText(QUrl(url)));
  auto request = _request(QStringLiteral("PATCH"), url, std::move(body));
  co_return co_await request;
}

QCoro::Task<Json> HttpApi::_request(QString method, QString urlText, std::optional<Json> body,
                                    HttpApiGetOptions options) {
  HttpHeaders headers = buildHeaders();
  HttpCancelTokenPtr token = cancelToken();
  const QUrl url(urlText, QUrl::TolerantMode);
  std::optional<QByteArray> bytes;
  // An absent body sends no bytes, unlike an empty JSON object, which goes out as text.
  if (body) bytes = json::dumpBytes(*body);
  HttpTransportResponse response;
  try {
    auto sending = HttpTransport::send(method, url, std::move(bytes), token, std::move(headers),
                                       options.timeout.value_or(kTimeout), options.retry);
    response = co_await sending;
  } catch (const TimeoutException& e) {
    serverLog(ServerLogLevel::debug, QStringLiteral("http_api::_request TimeoutException for ") +
                                         withoutQueryText(url) + QStringLiteral(": ") + e.message());
    if (options.reportOffline) reportOffline();
    // A timeout and a network error reach the caller as the same exception; only the log line
    // keeps them apart.
    throw ConnectionFailedException();
  } catch (const TransportIoError& e) {
    serverLog(ServerLogLevel::debug, QStringLiteral("http_api::_request network error for ") + withoutQueryText(url) +
                                         QStringLiteral(": ") + e.message());
    if (options.reportOffline) reportOffline();
    throw ConnectionFailedException();
  }
  // Stands outside the try block, so an exception for a status is never taken for a connection
  // failure.
  co_return inspectPlainResponse(response);
}

}  // namespace vx::data
