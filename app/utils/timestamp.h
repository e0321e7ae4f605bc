#pragma once

// Date-times as the cloud service writes them: microsecond precision, either a UTC instant (the
// text had a zone designator) or a local wall-clock time (it had none). Built on std::chrono and
// Howard Hinnant's date library; QDateTime keeps only milliseconds, which would change the
// server's times when they are sent back as filters.

#include <QString>
#include <chrono>
#include <compare>
#include <date/date.h>
#include <date/tz.h>
#include <optional>
#include <string>
#include <string_view>

#include "utils/clock.h"

namespace vx {

using LocalTimePoint = date::local_time<std::chrono::microseconds>;

// The zone local times are taken in: the TZ environment variable when it names a zone, else the
// system's zone.
const date::time_zone* localZone();

class Timestamp {
public:
  // A UTC instant.
  static Timestamp utc(TimePoint t) { return Timestamp(t.time_since_epoch(), true); }
  // A local wall-clock time.
  static Timestamp local(LocalTimePoint t) { return Timestamp(t.time_since_epoch(), false); }
  // The current instant of the installed clock, as UTC.
  static Timestamp nowUtc() { return utc(clock().now()); }

  // ISO 8601: a date alone, or a date, "T" or a blank, and a time of day (hours, optional minutes
  // and seconds, optional fraction of a second) with an optional zone designator ("Z", +hh:mm,
  // +hhmm, +hh). A designator gives a UTC time, none gives a local time. Anything else throws
  // JsonFormatError.
  static Timestamp parse(std::string_view text);
  static Timestamp parse(const QString& text) { return parse(std::string_view(text.toStdString())); }
  static std::optional<Timestamp> tryParse(std::string_view text) noexcept;

  bool isUtc() const { return utc_; }
  // The instant (a local time is placed in localZone()).
  TimePoint toUtc() const;
  // The wall-clock time in localZone() (a local time is returned as it is).
  LocalTimePoint toLocal() const;
  Timestamp asUtc() const { return utc(toUtc()); }
  Timestamp asLocal() const { return local(toLocal()); }

  // 2024-03-05T14:07:09.120Z: milliseconds always, three more digits when the microseconds are
  // not zero, "Z" only for a UTC time.
  std::string toIsoString() const;
  QString toString() const { return QString::fromStdString(toIsoString()); }
  // The same with a blank between date and time, as the list filters on times carry it:
  // 2024-03-05 14:07:09.120431Z.
  QString toFilterText() const;

  // Same kind and same value.
  bool operator==(const Timestamp&) const = default;

private:
  Timestamp(std::chrono::microseconds sinceEpoch, bool utc) : sinceEpoch_(sinceEpoch), utc_(utc) {}
  std::chrono::microseconds sinceEpoch_{0};
  bool utc_ = true;
};

}  // namespace vx
