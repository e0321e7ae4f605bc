#pragma once

// The request style of the cloud service's plain-JSON endpoints (log-in, ping, set-up, releases,
// recent patients, global search, file downloads ...): a JSON body out, the decoded JSON reply
// back, no envelope and no namespace. A 401 or 403 is the caller's to handle: this style never
// logs anybody out.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/request_headers.h"
#include "utils/json.h"

namespace vx::data {

// The transport's types (data_layer/drivers): named here, defined only where requests are sent.
class HttpCancelToken;
struct HttpTransportResponse;

struct HttpApiGetOptions {
  bool reportOffline = true;  // tell the connectivity watch about a failed connection
  bool retry = true;
  std::optional<std::chrono::milliseconds> timeout;  // 60 s when absent
};

class HttpApi {
public:
  static constexpr std::chrono::milliseconds kTimeout{60000};

  HttpApi() = default;
  // A copy is a new client instance with its own cancellation token.
  HttpApi(const HttpApi&) {}
  HttpApi& operator=(const HttpApi&) { return *this; }
  HttpApi(HttpApi&&) noexcept = default;
  HttpApi& operator=(HttpApi&&) noexcept = default;
  virtual ~HttpApi() = default;
  bool operator==(const HttpApi&) const { return true; }

  // GET base + path + query.
  QCoro::Task<Json> get(QString path, QString query, HttpApiGetOptions options = {});
  // POST base + path; `silent` leaves out the request's log line.
  QCoro::Task<Json> post(QString path, std::optional<Json> body, bool silent = false);
  QCoro::Task<Json> patch(QString path, Json body);

  // "Content-Type" and "Accept" "application/json", "X-Tenant", "X-Tenant-Token",
  // "X-Veltrix-Token", "Authorization".
  virtual HttpHeaders buildHeaders() const;

  void cancelHttpRequests();
  std::shared_ptr<HttpCancelToken> cancelToken();

  QCoro::Task<Json> _request(QString method, QString url, std::optional<Json> body, HttpApiGetOptions options = {});

private:
  std::shared_ptr<HttpCancelToken> token_;
};

// The status mapping of a plain-JSON reply.
Json inspectPlainResponse(const HttpTransportResponse& response);
// The JSON object of an error reply (both request styles read their error bodies this way); a body
// that is not an object is a JsonTypeError.
Json decodeErrorBody(const HttpTransportResponse& response);

// The base of the plain-JSON service clients; it adds nothing to the request style.
class ApiModel : public HttpApi {};

}  // namespace vx::data
