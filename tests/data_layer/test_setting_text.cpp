/*
 * Checks how the text of a tenant setting is looked up by name, where a missing setting, a name
 * without a record and a record without a value all give none, and how the message for a missing
 * setting is worded.
 */
#include <gtest/gtest.h>

#include "data_layer/models/preference.h"

namespace vx {
namespace {

// The default is filled in every time, so a look-up that fell back to it would return "the
// default" and fail the cases that expect none.
Preference withValue(std::optional<QString> value) {
  Preference p;
  p.name = QStringLiteral("clinic_name");
  p.value = std::move(value);
  p.defaultValue = QStringLiteral("the default");
  return p;
}

struct SettingCase {
  const char* what;
  TenantPreferences preferences;
  std::optional<QString> expected;
};

TEST(SettingText, GivesTheStoredTextOnlyWhenTheRecordHasOne) {
  // An empty value counts as stored text and comes back as an empty string, so callers can tell it
  // from the three cases that give none.
  const SettingCase cases[] = {
      {"no such setting", {{QStringLiteral("other"), withValue(QStringLiteral("x"))}}, std::nullopt},
      {"a name without a record", {{QStringLiteral("clinic_name"), std::nullopt}}, std::nullopt},
      // The default is not the value: a record without one has no text.
      {"a record without a value", {{QStringLiteral("clinic_name"), withValue(std::nullopt)}}, std::nullopt},
      {"an empty value", {{QStringLiteral("clinic_name"), withValue(QString(""))}}, QString("")},
      {"a value",
       {{QStringLiteral("clinic_name"), withValue(QStringLiteral("North Clinic"))}},
       QStringLiteral("North Clinic")},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settingText(c.preferences, QStringLiteral("clinic_name")), c.expected);
  }
}

TEST(SettingText, MissingPreferenceTextNamesTheSetting) {
  // Two different names show that the setting's key is put into the message unchanged.
  EXPECT_EQ(missingPreferenceText(QStringLiteral("measurement_scale")),
            QStringLiteral("No preference measurement_scale found"));
  EXPECT_EQ(missingPreferenceText(QStringLiteral("jing_well_retest_splits")),
            QStringLiteral("No preference jing_well_retest_splits found"));
}

}  // namespace
}  // namespace vx
