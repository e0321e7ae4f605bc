// The stand-in's comparison filters on times ("le,", "lt,") and its "not-id" filter, read as the
// service reads them.

#include <gtest/gtest.h>

#include "list_filters.h"
#include "time_filters.h"

using vx::standin::matchesComparisonFilter;
using vx::standin::parseServiceTime;
using vx::standin::StoredResource;

TEST(StandinComparisonFilters, TimesInTheServicesFormsToTheMicrosecond) {
  const long long base = 1709632029LL * 1000000LL;  // 2024-03-05T09:47:09Z
  struct Case {
    const char* text;
    std::optional<long long> micros;
  };
  const Case cases[] = {
      {"2024-03-05T09:47:09Z", base},
      {"2024-03-05 09:47:09.120431Z", base + 120431},
      {"2024-03-05T09:47:09.12", base + 120000},
      {"2024-03-05T10:47:09+01:00", base},
      {"2024-03-05T04:47:09-0500", base},
      {"2024-03-05T11:47:09+02", base},
      {"2024-03-05", base - (9 * 3600 + 47 * 60 + 9) * 1000000LL},
      {"2024-03-05T09:47", std::nullopt},
      {"2024-13-05T09:47:09Z", std::nullopt},
      {"yesterday", std::nullopt},
      {"2024-03-05T09:47:09.Z", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseServiceTime(c.text), c.micros) << c.text;
}

TEST(StandinComparisonFilters, AtOrBeforeBeforeAndEveryOtherId) {
  StoredResource exam;
  exam.id = "e-1";
  exam.createdAt = "2024-03-05T09:47:09.120431Z";
  exam.attributes = {{"delivered_at", "2024-03-06T08:00:00Z"}, {"method", "source"}};

  struct Case {
    const char* name;
    const char* value;
    std::optional<bool> match;
  };
  const Case cases[] = {
      {"created_at", "le,2024-03-05 09:47:09.120431Z", true},
      {"created_at", "lt,2024-03-05 09:47:09.120431Z", false},
      {"created_at", "le,2024-03-05 09:47:09.120430Z", false},
      {"created_at", "lt,2024-03-05T09:47:09.120432Z", true},
      {"delivered_at", "le,2024-03-06T08:00:00.000Z", true},
      {"method", "le,2024-03-06T08:00:00Z", false},  // not a time: no match
      {"missing", "lt,2024-03-06T08:00:00Z", false},
      {"not-id", "e-1", false},
      {"not-id", "e-2", true},
      {"created_at", "le,soon", std::nullopt},  // left to attribute equality
      {"method", "source", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesComparisonFilter(exam, c.name, c.value), c.match) << c.name << "=" << c.value;
}

// The day's plan of a patient, asked with the instant in any of the service's forms and the
// offset as the application writes it or as a zone: one plan per local day, opened on the first
// ask; what is not such a pair is refused.
TEST(StandinComparisonFilters, TheDaysPlanIsFoundWhateverFormTheInstantTakes) {
  vx::standin::ResourceStore store;
  const auto first = vx::standin::dayPlan(store, "api/v1", "p-1,2026-12-27T18:10:00Z,-5:00:00.000000");
  ASSERT_TRUE(first.has_value());
  struct Case {
    const char* pair;
    bool sameDay;
  };
  const Case cases[] = {
      {"p-1,2026-12-27T18:10:00.123Z,-5:00:00.000000", true},
      {"p-1,2026-12-27T18:10:00.123456Z,-5:00:00.000000", true},
      {"p-1,2026-12-27T13:10:00-05:00,-5:00:00.000000", true},
      {"p-1,2026-12-27T20:10:00.5+02:00,-05:00", true},
      {"p-1,2026-12-28T04:59:59.999Z,-5:00:00.000000", true},
      {"p-1,2026-12-28T04:59:59.999Z, 0:00:00.000000", false},  // an unencoded "+": UTC, the next day
  };
  for (const Case& c : cases) {
    const auto plan = vx::standin::dayPlan(store, "api/v1", c.pair);
    ASSERT_TRUE(plan.has_value()) << c.pair;
    EXPECT_EQ(plan->id == first->id, c.sameDay) << c.pair;
  }
  for (const char* refused : {"p-1,2026-12-27T18:10,-5:00:00", "p-1,2026-12-27T18:10:00Z,later",
                              "p-1,2026-12-27T18:10:00Z", ",2026-12-27T18:10:00Z,0:00:00.000000"})
    EXPECT_FALSE(vx::standin::dayPlan(store, "api/v1", refused).has_value()) << refused;
}
