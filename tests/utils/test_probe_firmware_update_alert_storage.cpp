/*
 * Checks that an alert snoozed for a probe stays quiet for the rest of the local calendar day, and
 * that old or unreadable entries are cleared when another is written. The fixture fixes the zone,
 * the clock and the platform services; tests move the day with setNow and look at the raw entries
 * in the fake store. An entry has the form serial|date, and all of them share one preference key.
 */
#include <gtest/gtest.h>

#include <date/date.h>

#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "support/run_task.h"
#include "support/zone_scope.h"
#include "utils/app_preference.h"
#include "utils/manual_clock.h"
#include "utils/probe_firmware_update_alert_storage.h"

namespace vx::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class ProbeFirmwareAlertSnooze : public ::testing::Test {
protected:
  // Local time in New York: 2025-03-05 23:59 is 2025-03-06 04:59 UTC.
  static TimePoint at(int day, int hour, int minute) {
    // New York is five hours behind UTC until daylight saving starts on 9 March 2025, so this
    // holds for the days used here. Hours past 23 carry over: at(5, 23, 59) adds 28 hours and
    // gives 04:59 on the 6th.
    return TimePoint(date::sys_days(date::year(2025) / 3 / unsigned(day)) + hours(hour + 5) + minutes(minute));
  }
  QStringList stored() const {
    return store().values.value(QString::fromLatin1(prefs::probesUpdateAlertTimestamp.name)).toStringList();
  }
  platform::fakes::FakeKeyValueStore& store() const {
    // The cast is valid because services comes from makeFakePlatformServices.
    return static_cast<platform::fakes::FakeKeyValueStore&>(*services->keyValueStore());
  }
  void snooze(const QString& serial) { runTask(snoozeProbeFirmwareAlertForToday(serial)); }
  bool snoozed(const QString& serial) { return runTask(isProbeFirmwareAlertSnoozedToday(serial)); }

  ZoneScope zone{"America/New_York"};
  ManualClock clock{at(5, 12, 0)};
  ManualClock::Scope clockScope{clock};
  std::unique_ptr<platform::PlatformServices> services = platform::fakes::makeFakePlatformServices();
  // Must follow services, whose pointer it installs. Destruction runs in reverse, so the scope
  // ends before the services are freed.
  HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, services.get(), platform::services()};
};

TEST_F(ProbeFirmwareAlertSnooze, HoldsForTheLocalCalendarDay) {
  EXPECT_EQ(localCalendarDate(at(5, 23, 59)), QStringLiteral("2025-03-05"));
  clock.setNow(at(5, 23, 59));
  snooze(QStringLiteral("ABC123"));
  snooze(QStringLiteral("ABC123"));
  // The second snooze on the same day leaves a single entry for the serial.
  EXPECT_EQ(stored(), QStringList{"ABC123|2025-03-05"});
  EXPECT_TRUE(snoozed(QStringLiteral("ABC123")));
  EXPECT_FALSE(snoozed(QStringLiteral("abc123")));
  clock.setNow(at(6, 0, 0));  // a minute later, the next local day
  EXPECT_FALSE(snoozed(QStringLiteral("ABC123")));
}

TEST_F(ProbeFirmwareAlertSnooze, EmptyAndBarredSerialsNeverCount) {
  snooze(QString());
  EXPECT_FALSE(store().values.contains(QString::fromLatin1(prefs::probesUpdateAlertTimestamp.name)));
  EXPECT_FALSE(snoozed(QString()));
  // The bar separates serial and date in an entry, so a serial containing one is not stored.
  snooze(QStringLiteral("A|B"));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(snoozed(QStringLiteral("A|B")));
}

TEST_F(ProbeFirmwareAlertSnooze, AnySnoozeDropsEntriesOlderThan30Days) {
  // Of the six entries only KEEP survives the next snooze: one is too old, and the rest have a
  // word for a date, an extra bar, no date, or 30 February, which does not exist.
  store().values.insert(
      QString::fromLatin1(prefs::probesUpdateAlertTimestamp.name),
      QStringList{"OLD|2025-02-03", "KEEP|2025-02-04", "BAD|yesterday", "A|B|2025-03-05", "NODATE", "X|2025-02-30"});
  // Not pruned by reading.
  EXPECT_FALSE(snoozed(QStringLiteral("OLD")));
  EXPECT_EQ(stored().size(), 6);
  snooze(QStringLiteral("NEW"));  // 2025-03-05: 30 days after 02-03, 29 after 02-04
  EXPECT_EQ(stored(), (QStringList{"KEEP|2025-02-04", "NEW|2025-03-05"}));
}

TEST_F(ProbeFirmwareAlertSnooze, StoreFailuresReachTheCaller) {
  store().failWrites = true;
  EXPECT_THROW(snooze(QStringLiteral("ABC123")), PreferenceError);
  // Covers reading with no platform services installed, where the write above fails inside the
  // store.
  platform::setServices(nullptr);
  EXPECT_THROW(snoozed(QStringLiteral("ABC123")), PreferenceError);
}

}  // namespace
}  // namespace vx::test
