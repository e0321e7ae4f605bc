// The stand-in's comparison filters on times ("le,", "lt,") and its "not-id" filter, read as the
// service reads them.

#include <gtest/gtest.h>

#include "list_filters.h"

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
