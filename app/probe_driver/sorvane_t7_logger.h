#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vx::probe {

// Levels of the driver log, from least to most detailed.
enum class SorvaneT7LogLevel { error, info, debug, verbose };
// "SorvaneT7LogLevel." followed by the member name.
QString toString(SorvaneT7LogLevel level);

struct SorvaneT7LogEvent {
  SorvaneT7LogLevel level;
  QString message;  // as printed, with the driver prefix, without colour
  std::int64_t at;  // wall-clock milliseconds since the epoch
};

// Where printed driver lines go. The default writes them to Qt's logging.
class SorvaneT7LogSink {
public:
  virtual ~SorvaneT7LogSink() = default;
  // `level` is none for plain console lines that bypass the driver's formatting.
  virtual void print(std::optional<SorvaneT7LogLevel> level, const QString& text) = 0;
};

class QtLoggingSink final : public SorvaneT7LogSink {
public:
  void print(std::optional<SorvaneT7LogLevel> level, const QString& text) override;
};

// The probe driver's own log: every line begins "[SorvaneT7Logger] ", is kept as an event and
// printed in a bold colour per level. Lines more detailed than `level` are dropped.
class SorvaneT7Logger : public QObject {
  Q_OBJECT
public:
  static inline const QString kPrefix = QStringLiteral("[SorvaneT7Logger] ");

  // `sink` is not owned; none means Qt's logging.
  explicit SorvaneT7Logger(SorvaneT7LogSink* sink = nullptr, QObject* parent = nullptr);

  SorvaneT7LogLevel level() const { return level_; }
  void setLevel(SorvaneT7LogLevel level) { level_ = level; }
  const QList<SorvaneT7LogEvent>& events() const { return events_; }
  void clearLogEvents();
  void disposeLogger() { closed_ = true; }

  void log(const QString& message, SorvaneT7LogLevel level = SorvaneT7LogLevel::info);
  void debug(const QString& message) { log(message, SorvaneT7LogLevel::debug); }
  void verbose(const QString& message) { log(message, SorvaneT7LogLevel::verbose); }
  void error(const QString& message) { log(message, SorvaneT7LogLevel::error); }
  // A console line without prefix or colour, and not kept as an event.
  void printPlain(const QString& text);

signals:
  // The whole event list after each change.
  void eventsChanged(const QList<vx::probe::SorvaneT7LogEvent>& events);

private:
  void publish();

  SorvaneT7LogSink* sink_;
  QtLoggingSink defaultSink_;
  SorvaneT7LogLevel level_ = SorvaneT7LogLevel::info;
  QList<SorvaneT7LogEvent> events_;
  bool closed_ = false;
};

}  // namespace vx::probe
