#pragma once

// Which probes' firmware-update offers were put off today, kept across restarts in the per-machine
// store ("preference_probes_update_alert_timestamp") as entries "<serial>|<local date>", for
// example "ABC123|2025-03-05". At most one entry per serial; entries older than 30 days go at
// every snooze. Failures of the store are thrown (PreferenceError).

#include <QString>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"

namespace vx {

// Records that the offer was declined today for `serial`; an empty serial is never recorded.
QCoro::Task<> snoozeProbeFirmwareAlertForToday(QString serial);
// Whether the offer was declined today (local calendar day) for `serial`; false for an empty one.
QCoro::Task<bool> isProbeFirmwareAlertSnoozedToday(QString serial);
// The local calendar date of `moment`: the year unpadded, "-", the month and the day with two digits.
QString localCalendarDate(TimePoint moment);

}  // namespace vx
