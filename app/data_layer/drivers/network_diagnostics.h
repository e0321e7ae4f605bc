#pragma once

// A short, timed log of the network trouble the application meets: failed and retried attempts,
// gateway replies, the offline screen and its end. Once the cloud service answers again it goes
// out as one warning to the remote log (never the local one), at most once every 300 s, so that
// the service learns what a clinic's network did while it could not be reached.
//
// The entry point installs one instance as the transport's diagnostics; the connectivity watch
// records the offline screen and the return online. Everything runs on the UI thread.

#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "data_layer/drivers/http_transport.h"

namespace vx::data {

class NetworkDiagnostics final : public TransportDiagnostics {
public:
  static constexpr qsizetype maxEvents = 40;
  static constexpr milliseconds reportInterval{300000};
  static constexpr qsizetype maxErrorLength = 200;

  // Appends "<UTC time, ISO 8601> <text>"; beyond maxEvents the oldest goes and is counted.
  void addEvent(const QString& text) override;
  // "GET /path attempt 2: SocketException: Connection refused after 0.5s, retrying"
  void recordFailure(const QString& method, const QUrl& url, const std::exception& error, milliseconds elapsed,
                     int attempt, bool willRetry) override;
  // `reason`: "noNetwork", "serverUnreachable" or "serverError". No report goes out until
  // recordOnline.
  void recordOffline(const QString& reason) override;
  void recordOnline(milliseconds outage) override;
  // Sends the report when there are events, the offline screen is not shown and the last report
  // is at least reportInterval old.
  void onServerReached() override;
  void setSetupDescription(std::function<QString()> source) override;

  // The short text of a failure: "timeout (...)", "SocketException: ...", "TlsException: ...",
  // "ClientException: ..." or the class name of anything else; cut to maxErrorLength and "…".
  static QString describeError(const std::exception& error);
  // Whole milliseconds as seconds with one decimal: 1234 ms gives "1.2s", 2 min "120.0s".
  static QString _seconds(milliseconds duration);

private:
  QStringList _events;  // oldest first
  int _droppedEvents = 0;  // dropped from the front since the last report
  std::optional<milliseconds> _lastReport;  // on the monotonic clock
  bool _offline = false;
  std::function<QString()> setupDescriber;
};

}  // namespace vx::data
