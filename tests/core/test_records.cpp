#include <gtest/gtest.h>

#include <QSet>

#include "core/analysis_errors.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "utils/manual_clock.h"

using namespace std::chrono;
using vx::NimbrelTenantPreferences;

namespace {
vx::Preference pref(const QString& name, std::optional<QString> value) {
  vx::Preference p;
  p.name = name;
  p.value = std::move(value);
  return p;
}
}  // namespace

TEST(PatientRecord, NamesAndEffectiveGender) {
  vx::Patient p;
  p.lastName = "Lee";
  EXPECT_EQ(p.fullRealName(), " Lee");
  EXPECT_EQ(p.displayName(), " Lee");
  p.firstName = "Ann";
  p.middleName = "";
  EXPECT_EQ(p.fullRealName(), "Ann  Lee");
  p.anonymousNickname = "Anonymous Female";
  EXPECT_EQ(p.fullName(), "Anonymous Female");
  EXPECT_EQ(p.displayName(), "Anonymous Female");
  EXPECT_EQ(p.fullRealName(), "Ann  Lee");

  vx::Patient g;
  EXPECT_EQ(g.effectiveGender(), "F");
  g.gender = "F";
  g.showGenderOptions = "Y";
  g.genderSelectionOnGraphs = "N";
  g.graphEffectiveGender = "M";
  EXPECT_EQ(g.effectiveGender(), "F");
  g.genderSelectionOnGraphs = "Y";
  EXPECT_EQ(g.effectiveGender(), "M");
  EXPECT_EQ(vx::Patient().isActive, true);
  EXPECT_EQ(vx::Patient().followupNeeded, false);
}

TEST(PatientRecord, AgeInYearsOf365AndAQuarterDays) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  vx::Patient p;
  EXPECT_EQ(p.age(), 0);  // no birth date
  p.dob = vx::Timestamp::utc(clock.now() - days(365));
  EXPECT_EQ(p.age(), 0);
  p.dob = vx::Timestamp::utc(clock.now() - days(366));
  EXPECT_EQ(p.age(), 1);
  EXPECT_LT(p.ageAtDate(clock.now() - days(400)), 0.0);
}

TEST(ExamRecord, ReadingsInChannelOrderLeftBeforeRight) {
  vx::Exam e;
  e.llu = 1;
  e.lst = 24;
  const auto readings = e.examReadings();
  ASSERT_EQ(readings.size(), 24u);
  EXPECT_EQ(readings[0].first, "llu");
  EXPECT_EQ(readings[1].first, "rlu");
  EXPECT_EQ(readings[2].first, "lpc");
  EXPECT_EQ(readings[22].first, "lst");
  EXPECT_EQ(readings[23].first, "rst");
  EXPECT_EQ(readings[0].second, 1);
  EXPECT_FALSE(readings[1].second.has_value());
  EXPECT_EQ(readings[22].second, 24);
  EXPECT_EQ(e.displayMethod(), "Unknown");
  e.method = "screening";
  EXPECT_EQ(e.displayMethod(), "screening");
  e.method = "jing_well";
  EXPECT_EQ(e.displayMethod(), "Jing-Well");
}

TEST(ExamRecord, CopiesShareOverrideRecordsAndCompareByValue) {
  vx::Exam a;
  vx::ExamImbalanceOverride o;
  o.meridian = "KI";
  a.imbalanceOverrides = QList{vx::SharedRecord(o)};
  vx::Exam b = a;
  (*b.imbalanceOverrides)[0]->state = "low";
  EXPECT_EQ((*a.imbalanceOverrides)[0]->state, "low");
  vx::Exam c;
  vx::ExamImbalanceOverride o2 = *(*a.imbalanceOverrides)[0];
  c.imbalanceOverrides = QList{vx::SharedRecord(o2)};
  EXPECT_EQ(a, c);
  o2.state = "high";
  c.imbalanceOverrides = QList{vx::SharedRecord(o2)};
  EXPECT_NE(a, c);
}

TEST(TenantPreferences, BuiltInListHasFiftyEightUniqueNames) {
  const auto& list = NimbrelTenantPreferences::builtIn();
  ASSERT_EQ(list.size(), 58u);
  EXPECT_EQ(list.front().name, "clinic_name");
  EXPECT_EQ(list[21].name, "measurement_scale");
  EXPECT_EQ(list[21].defaultValue, "200");
  EXPECT_EQ(list.back().name, "scale_down_imported_images");
  QSet<QString> names;
  for (const auto& p : list) names.insert(p.name);
  EXPECT_EQ(names.size(), 58);
}

TEST(TenantPreferences, FromPrefsFallsBackToTheDefault) {
  vx::TenantPreferences prefs;
  EXPECT_EQ(NimbrelTenantPreferences::fromPrefs("probe_volume", prefs), "8");
  prefs["probe_volume"] = pref("probe_volume", std::nullopt);
  EXPECT_EQ(NimbrelTenantPreferences::fromPrefs("probe_volume", prefs), "8");
  prefs["probe_volume"] = pref("probe_volume", "");
  EXPECT_EQ(NimbrelTenantPreferences::fromPrefs("probe_volume", prefs), "");
  EXPECT_THROW(NimbrelTenantPreferences::fromPrefs("no_such_setting", prefs), vx::MissingValueError);
}

TEST(TenantPreferences, MeasurementCalcSettingsByMethod) {
  vx::TenantPreferences prefs;
  EXPECT_EQ(NimbrelTenantPreferences::measurementCalcSettings(prefs, "jing_well"),
            (vx::MeasurementCalcSettings{"proportional", 15, 25}));
  prefs["source_measurement_calculations"] = pref("source_measurement_calculations", "fixed");
  prefs["source_measurement_calculations_split_value"] = pref("x", "30");
  prefs["source_measurement_calculations_normal_range"] = pref("x", "20");
  prefs["jing_well_measurement_calculations_normal_range"] = pref("x", std::nullopt);
  EXPECT_EQ(NimbrelTenantPreferences::measurementCalcSettings(prefs, "source"),
            (vx::MeasurementCalcSettings{"fixed", 20, 30}));
  // Any method but "source" reads the jing-well settings.
  EXPECT_EQ(NimbrelTenantPreferences::measurementCalcSettings(prefs, "Source Points"),
            (vx::MeasurementCalcSettings{"proportional", 15, 25}));
  prefs["jing_well_measurement_calculations_split_value"] = pref("x", "2.5");
  EXPECT_THROW(NimbrelTenantPreferences::measurementCalcSettings(prefs, "jing_well"), vx::NumberFormatError);
}
