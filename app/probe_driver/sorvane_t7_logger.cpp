/*
 * Turns driver messages into stored events and coloured console lines. A message passes the level
 * filter in log(), gets the prefix and a wall-clock time, joins the event list, is announced
 * through eventsChanged and goes to the sink. The list has no size limit here and grows until
 * clearLogEvents().
 */
#include "probe_driver/sorvane_t7_logger.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QtDebug>
#include <chrono>

#include "utils/clock.h"

namespace vx::probe {
namespace {

// Debug lines (each reading) reach the console only when asked for (utils/console_log.h).
Q_LOGGING_CATEGORY(lcProbe, "vx.probe", QtInfoMsg)

QString colourFor(SorvaneT7LogLevel level) {
  // These sequences lack the leading escape character; log() puts it in front.
  switch (level) {
    case SorvaneT7LogLevel::error: return QStringLiteral("[1;31m");
    case SorvaneT7LogLevel::info: return QStringLiteral("[1;32m");
    case SorvaneT7LogLevel::debug: return QStringLiteral("[1;35m");
    case SorvaneT7LogLevel::verbose: return QStringLiteral("[1;30m");
  }
  return QStringLiteral("[1;33m");
}

}  // namespace

QString toString(SorvaneT7LogLevel level) {
  switch (level) {
    case SorvaneT7LogLevel::error: return QStringLiteral("SorvaneT7LogLevel.error");
    case SorvaneT7LogLevel::info: return QStringLiteral("SorvaneT7LogLevel.info");
    case SorvaneT7LogLevel::debug: return QStringLiteral("SorvaneT7LogLevel.debug");
    case SorvaneT7LogLevel::verbose: return QStringLiteral("SorvaneT7LogLevel.verbose");
  }
  return {};
}

// noquote() matters because QDebug would otherwise quote the text and write the escape characters
// out as visible codes.
void QtLoggingSink::print(std::optional<SorvaneT7LogLevel> level, const QString& text) {
  if (!level) {
    qCInfo(lcProbe).noquote() << text;
    return;
  }
  switch (*level) {
    case SorvaneT7LogLevel::error: qCWarning(lcProbe).noquote() << text; break;
    case SorvaneT7LogLevel::info: qCInfo(lcProbe).noquote() << text; break;
    case SorvaneT7LogLevel::debug:
    case SorvaneT7LogLevel::verbose: qCDebug(lcProbe).noquote() << text; break;
  }
}

// Only the address of defaultSink_ is taken here, so it does not matter that this member is
// constructed after sink_.
SorvaneT7Logger::SorvaneT7Logger(SorvaneT7LogSink* sink, QObject* parent)
    : QObject(parent), sink_(sink ? sink : &defaultSink_) {}

void SorvaneT7Logger::clearLogEvents() {
  events_.clear();
  publish();
}

void SorvaneT7Logger::log(const QString& message, SorvaneT7LogLevel level) {
  // A higher number means more detail: at level debug (2), verbose (3) is dropped and error (0)
  // passes.
  if (static_cast<int>(level) > static_cast<int>(level_)) return;
  const QString text = kPrefix + message;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(vx::clock().now().time_since_epoch());
  events_.append(SorvaneT7LogEvent{level, text, now.count()});
  publish();
  const QChar esc(0x1B);
  sink_->print(level, esc + colourFor(level) + text + esc + QStringLiteral("[0m"));
}

void SorvaneT7Logger::printPlain(const QString& text) { sink_->print(std::nullopt, text); }

// After disposeLogger() events are still stored and printed; only the signal stops.
void SorvaneT7Logger::publish() {
  if (closed_) return;
  if (!isSignalConnected(QMetaMethod::fromSignal(&SorvaneT7Logger::eventsChanged))) return;
  emit eventsChanged(events_);
}

}  // namespace vx::probe
