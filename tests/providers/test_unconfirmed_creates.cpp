// Finding the record a create stored when its answer was lost: which values must match.

#include <gtest/gtest.h>

#include "providers/extensions/unconfirmed_creates.h"

using vx::Json;
using vx::providers::holdsSentValues;

namespace {

// Runs holdsSentValues over a table of stored records, each compared with the same sent record, to
// fix which differences still count as a match. Plain values that were sent must be present and
// equal, while nulls, relations and additional stored fields do not matter.
TEST(UnconfirmedCreates, TheStoredRecordMustHoldEveryPlainValueSent) {
  // Only first_name, llu and screening_mode can decide: the other members are null or, like
  // patient, an object.
  const Json sent = Json::parse(R"({"id": null, "first_name": "Nora", "llu": 41, "screening_mode": false,
                                    "middle_name": null, "patient": {"id": "p1"}, "created_at": null})");
  struct Case {
    const char* name;
    const char* stored;
    bool holds;
  };
  // For example, llu 41 against 42 fails, and so does a record without llu, but middle_name "Ann"
  // against a sent null passes. An empty array is answered with false.
  const Case cases[] = {
      {"the same values, with the service's own fields",
       R"({"id": "e1", "first_name": "Nora", "llu": 41, "screening_mode": false, "created_at": "2026-01-01",
           "last_edited_by": "u1"})",
       true},
      {"more values than were sent", R"({"first_name": "Nora", "llu": 41, "screening_mode": false, "lpc": 3})", true},
      {"a value sent empty, stored since", R"({"first_name": "Nora", "llu": 41, "screening_mode": false,
                                           "middle_name": "Ann"})",
       true},
      {"a relation of another record", R"({"first_name": "Nora", "llu": 41, "screening_mode": false,
                                          "patient": {"id": "p2"}})",
       true},
      {"one reading differs", R"({"first_name": "Nora", "llu": 42, "screening_mode": false})", false},
      {"a flag differs", R"({"first_name": "Nora", "llu": 41, "screening_mode": true})", false},
      {"a value sent is missing", R"({"first_name": "Nora", "screening_mode": false})", false},
      {"not a record", R"([])", false},
  };
  for (const Case& c : cases) EXPECT_EQ(holdsSentValues(sent, Json::parse(c.stored)), c.holds) << c.name;
}

}  // namespace
