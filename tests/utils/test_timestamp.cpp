/*
 * Checks how server data becomes values and text again: timestamps parsed, written and converted
 * between zones, and JSON values read by kind or shown as text. A timestamp carries a UTC flag
 * beside its time, and the tests check both. Conversions to and from local time depend on the
 * process's zone, so the test that needs them sets it through a scope first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "utils/json.h"
#include "utils/timestamp.h"
#include "support/zone_scope.h"

using vx::Timestamp;
using namespace std::chrono;

namespace {

using ScopedTz = vx::test::ZoneScope;

}  // namespace

TEST(Timestamp, ParsesAndWritesBackTheServersTextsExactly) {
  struct Case {
    const char* in;
    const char* out;
    bool utc;
  };
  // An offset is folded into UTC, so 16:07:09.5+02:00 becomes 14:07:09.500Z, while a text without
  // a zone stays local and is written without Z. Fractions get three digits, or six when
  // microseconds are present. A seventh digit is cut, not rounded: .1234567 gives .123456, where
  // rounding would give .123457.
  const Case cases[] = {
      {"2024-03-05T14:07:09.120Z", "2024-03-05T14:07:09.120Z", true},
      {"2024-03-05T14:07:09.123456Z", "2024-03-05T14:07:09.123456Z", true},
      {"2024-03-05T14:07:09.000001Z", "2024-03-05T14:07:09.000001Z", true},
      {"2024-03-05 14:07:09Z", "2024-03-05T14:07:09.000Z", true},
      {"2024-03-05T16:07:09.5+02:00", "2024-03-05T14:07:09.500Z", true},
      {"2024-03-05T09:37:09-0430", "2024-03-05T14:07:09.000Z", true},
      {"2024-03-05T14:07:09.1234567Z", "2024-03-05T14:07:09.123456Z", true},
      {"2024-03-05", "2024-03-05T00:00:00.000", false},
      {"2024-03-05T14:07", "2024-03-05T14:07:00.000", false},
      {"2024-02-29T23:59:59.999999", "2024-02-29T23:59:59.999999", false},
  };
  for (const auto& c : cases) {
    const Timestamp t = Timestamp::parse(std::string_view(c.in));
    EXPECT_EQ(t.toIsoString(), c.out) << c.in;
    EXPECT_EQ(t.isUtc(), c.utc) << c.in;
  }
}

TEST(Timestamp, RejectsTextsThatAreNotIso8601) {
  // Fields are checked against the calendar, not just for shape: 2024 is a leap year, yet February
  // 30 fails. A dot needs at least one digit after it.
  for (const char* bad : {"", "2024-3-5", "2024-02-30", "2024-03-05T25:00:00Z", "2024-03-05T14:07:09.Z",
                          "2024-03-05X14:07", "2024-03-05T14:07:09Zjunk", "yesterday", "2024-13-01"}) {
    EXPECT_THROW(Timestamp::parse(std::string_view(bad)), vx::JsonFormatError) << bad;
    EXPECT_FALSE(Timestamp::tryParse(bad).has_value()) << bad;
  }
}

TEST(Timestamp, KeepsMicrosecondsThatMillisecondTypesWouldLose) {
  const Timestamp a = Timestamp::parse(std::string_view("2024-03-05T14:07:09.123456Z"));
  const Timestamp b = Timestamp::parse(std::string_view("2024-03-05T14:07:09.123457Z"));
  EXPECT_NE(a, b);
  EXPECT_EQ(b.toUtc() - a.toUtc(), microseconds(1));
}

TEST(Timestamp, ConvertsBetweenLocalAndUtcInTheZoneOfTz) {
  ScopedTz tz("America/New_York");
  const Timestamp local = Timestamp::parse(std::string_view("2024-07-01T08:00:00"));
  EXPECT_EQ(local.asUtc().toIsoString(), "2024-07-01T12:00:00.000Z");  // EDT, UTC-4
  const Timestamp winter = Timestamp::parse(std::string_view("2024-01-15T12:00:00.250Z"));
  EXPECT_EQ(winter.asLocal().toIsoString(), "2024-01-15T07:00:00.250");  // EST, UTC-5
  // A local time and the same instant in UTC are different values.
  EXPECT_NE(local, local.asUtc());
  EXPECT_EQ(local.toUtc(), local.asUtc().toUtc());
}

TEST(JsonDisplayText, WritesValuesTheWayErrorTextsShowThem) {
  const auto v = vx::Json::parse(R"({"errors": [], "a": {"b": "x y", "n": null, "k": [1, 2.5, true]}})");
  // Quotes are dropped from keys and strings, and the keys keep their written order, with "errors"
  // before "a".
  EXPECT_EQ(vx::json::displayText(v), QStringLiteral("{errors: [], a: {b: x y, n: null, k: [1, 2.5, true]}}"));
}

TEST(JsonReaders, TakeIntegerPartOfNumbersAndRejectWrongKinds) {
  const auto o = vx::Json::parse(R"({"i": 5.9, "n": -3.5, "s": "t", "b": true, "z": null})");
  EXPECT_EQ(vx::json::optInt(o, "i"), 5);
  // The fraction is cut towards zero; rounding down would give -4.
  EXPECT_EQ(vx::json::optInt(o, "n"), -3);
  EXPECT_EQ(vx::json::optInt(o, "missing"), std::nullopt);
  // A null reads like a missing key, while a value of another kind throws.
  EXPECT_EQ(vx::json::optString(o, "z"), std::nullopt);
  EXPECT_THROW(vx::json::optString(o, "i"), vx::JsonTypeError);
  EXPECT_THROW(vx::json::optBool(o, "s"), vx::JsonTypeError);
  EXPECT_THROW(vx::json::optDouble(o, "b"), vx::JsonTypeError);
}
