/*
 * Keeps each snooze as a dated text entry, so whether it still holds is decided by comparing dates
 * and no timer has to end it. A snooze loads the whole list, changes it in memory and stores it
 * back; a query loads and compares without writing. Both take today from localCalendarDate, so
 * stored and compared dates have the same form. Neither one suspends, so the work is done when the
 * call returns, while a PreferenceError surfaces when the task is awaited.
 */
#include "utils/probe_firmware_update_alert_storage.h"

#include <QRegularExpression>
#include <QStringList>
#include <date/date.h>
#include <date/tz.h>
#include <optional>

#include "utils/app_preference.h"
#include "utils/timestamp.h"

namespace vx {
namespace {

constexpr std::chrono::seconds kKeepFor{30 * 24 * 60 * 60};

QStringList _loadEntries() { return AppPreference::get(prefs::probesUpdateAlertTimestamp).value_or(QStringList()); }

void _saveEntries(const QStringList& entries) {
  if (!AppPreference::set(prefs::probesUpdateAlertTimestamp, entries))
    throw PreferenceError("the probe firmware alert snoozes could not be stored");
}

// The local midnight of a date text written by localCalendarDate; none when it is not one.
std::optional<date::local_days> parseDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d+)-(\\d{2})-(\\d{2})$"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const date::year_month_day ymd{date::year(m.captured(1).toInt()), date::month(m.captured(2).toUInt()),
                                 date::day(m.captured(3).toUInt())};
  // The pattern lets through days that do not exist, such as 2025-02-30; they are refused here.
  if (!ymd.ok()) return std::nullopt;
  return date::local_days(ymd);
}

// Removes malformed entries and those dated before 30 days ago (local time).
void _pruneOldEntries(QStringList& entries) {
  // The cutoff keeps the time of day: at noon on 31 March it is noon on 1 March, so an entry of 1
  // March (its midnight) goes and one of 2 March stays.
  const LocalTimePoint cutoff = localZone()->to_local(clock().now()) - kKeepFor;
  entries.removeIf([&](const QString& entry) {
    const QStringList parts = entry.split(QLatin1Char('|'));
    if (parts.size() != 2) return true;
    const auto day = parseDate(parts[1]);
    return !day || LocalTimePoint(*day) < cutoff;
  });
}

}  // namespace

QString localCalendarDate(TimePoint moment) {
  const auto local = localZone()->to_local(moment);
  const date::year_month_day ymd{date::floor<date::days>(local)};
  return QString::number(int(ymd.year())) + QStringLiteral("-%1-%2")
                                                .arg(unsigned(ymd.month()), 2, 10, QLatin1Char('0'))
                                                .arg(unsigned(ymd.day()), 2, 10, QLatin1Char('0'));
}

QCoro::Task<> snoozeProbeFirmwareAlertForToday(QString serial) {
  if (serial.isEmpty()) co_return;
  const QString today = localCalendarDate(clock().now());
  QStringList entries = _loadEntries();
  const QString prefix = serial + QLatin1Char('|');
  // The separator is part of the prefix, so snoozing AB1 leaves the entry of AB12 alone.
  entries.removeIf([&](const QString& e) { return e.startsWith(prefix); });
  entries.append(prefix + today);
  _pruneOldEntries(entries);
  _saveEntries(entries);
}

QCoro::Task<bool> isProbeFirmwareAlertSnoozedToday(QString serial) {
  if (serial.isEmpty()) co_return false;
  const QString today = localCalendarDate(clock().now());
  for (const QString& entry : _loadEntries()) {
    const QStringList parts = entry.split(QLatin1Char('|'));
    // An entry of yesterday may still be in the list; it stops counting at local midnight because
    // its date differs.
    if (parts.size() == 2 && parts[0] == serial && parts[1] == today) co_return true;
  }
  co_return false;
}

}  // namespace vx
