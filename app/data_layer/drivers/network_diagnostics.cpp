/*
 * Keeps a bounded list of timestamped lines about network trouble and sends them as one remote
 * warning when the service is reached. Failures and the changes between offline and online all
 * enter through addEvent, and onServerReached empties the list. The offline flag and the time of
 * the last report decide whether a report may go out; until then the lines stay for a later call.
 * Nothing is locked, so the calls must come from one thread.
 */
#include "data_layer/drivers/network_diagnostics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "utils/clock.h"
#include "utils/round_half_away.h"
#include "utils/sqlite/logger.h"
#include "utils/timestamp.h"

namespace vx::data {
namespace {

// The system the report names.
#if defined(Q_OS_WIN)
constexpr QLatin1StringView operatingSystem("windows");
#else
constexpr QLatin1StringView operatingSystem("linux");
#endif

// The unqualified class name of the error's dynamic type ("JsonFormatError").
QString classNameOf(const std::exception& error) {
  // typeid on a reference to a polymorphic class gives the type of the object actually thrown, not
  // std::exception.
  const char* mangled = typeid(error).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the raw name is used. The buffer comes from malloc, hence the free below,
  // which accepts null.
  QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  std::free(plain);
  const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
  return scope >= 0 ? name.mid(scope + 2) : name;
}

// The ellipsis comes on top of the limit: 300 characters become 200 plus "…".
QString cut(QString text) {
  if (text.size() <= NetworkDiagnostics::maxErrorLength) return text;
  qsizetype keep = NetworkDiagnostics::maxErrorLength;
  if (text.at(keep - 1).isHighSurrogate()) --keep;  // never half a character
  return text.left(keep) + QChar(0x2026);
}

}  // namespace

void NetworkDiagnostics::addEvent(const QString& text) {
  // The + operators bind tighter than <<, so this appends one joined string. A 41st event then
  // pushes out the first and raises the dropped count to 1.
  _events << Timestamp::nowUtc().toString() + QLatin1Char(' ') + text;
  if (_events.size() > maxEvents) {
    _events.removeFirst();
    ++_droppedEvents;
  }
}

void NetworkDiagnostics::recordFailure(const QString& method, const QUrl& url, const std::exception& error,
                                       milliseconds elapsed, int attempt, bool willRetry) {
  // Only the encoded path is logged, without host or query.
  addEvent(method + QLatin1Char(' ') + url.path(QUrl::FullyEncoded) + QStringLiteral(" attempt ") +
           QString::number(attempt) + QStringLiteral(": ") + describeError(error) + QStringLiteral(" after ") +
           _seconds(elapsed) + (willRetry ? QStringLiteral(", retrying") : QString()));
}

void NetworkDiagnostics::recordOffline(const QString& reason) {
  // Holds reports back in onServerReached until recordOnline clears it.
  _offline = true;
  addEvent(QStringLiteral("OFFLINE screen shown: ") + reason);
}

void NetworkDiagnostics::recordOnline(milliseconds outage) {
  // The flag is cleared and the event added before the call below; otherwise the report would be
  // blocked, or would lack the end of the outage.
  _offline = false;
  addEvent(QStringLiteral("ONLINE again after ") + _seconds(outage));
  onServerReached();
}

void NetworkDiagnostics::onServerReached() {
  if (_events.isEmpty() || _offline) return;
  const milliseconds now = clock().elapsed();
  // The first report needs no wait. After one at 1000 s, a call at 1200 s returns with the events
  // kept, and one at 1300 s sends them.
  if (_lastReport && now - *_lastReport < reportInterval) return;
  _lastReport = now;
  QString report =
      QStringLiteral("Network issues report: ") + QString::number(_events.size()) + QStringLiteral(" events");
  // After 45 events since the last report, it lists 40 and adds "(+5 older events dropped)".
  if (_droppedEvents >= 1)
    report += QStringLiteral(" (+") + QString::number(_droppedEvents) + QStringLiteral(" older events dropped)");
  report += QStringLiteral(". ") + operatingSystem;
  const QString setup = setupDescriber ? setupDescriber() : QString();
  if (!setup.isEmpty()) report += QStringLiteral(", ") + setup;
  report += QLatin1Char('\n') + _events.join(QLatin1Char('\n'));
  _events.clear();
  _droppedEvents = 0;
  // The list is empty before the report is sent: its own request reaching the service finds
  // nothing to report.
  Logger::warn(report, {.type = LogType::remote, .stack = false, .report = false});
}

// The source is called anew for each report, so whatever it captures must stay valid as long as
// this object can report.
void NetworkDiagnostics::setSetupDescription(std::function<QString()> source) { setupDescriber = std::move(source); }

// The limit covers prefix and message together, so a long time-out text loses its closing bracket.
QString NetworkDiagnostics::describeError(const std::exception& error) {
  if (const auto* timeout = dynamic_cast<const TimeoutException*>(&error))
    return cut(QStringLiteral("timeout (") + timeout->message() + QLatin1Char(')'));
  if (const auto* io = dynamic_cast<const TransportIoError*>(&error)) {
    switch (io->kind()) {
      case TransportIoError::Kind::socket: return cut(QStringLiteral("SocketException: ") + io->message());
      case TransportIoError::Kind::tls: return cut(QStringLiteral("TlsException: ") + io->message());
      case TransportIoError::Kind::other: return cut(QStringLiteral("ClientException: ") + io->message());
    }
  }
  return cut(classNameOf(error));
}

QString NetworkDiagnostics::_seconds(milliseconds duration) {
  // Rounds to whole tenths before formatting: 1250 ms is 12.5 tenths, which becomes 13 and prints
  // as "1.3s".
  const std::int64_t tenths = roundHalfAwayFromZero(double(duration.count()) / 100.0);
  return QString::number(double(tenths) / 10.0, 'f', 1) + QLatin1Char('s');
}

}  // namespace vx::data
