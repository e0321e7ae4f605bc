// The field-list conversions of records.

#include <gtest/gtest.h>

#include "support/json_keys.h"
#include "test_records.h"

using vx::Json;
using vx::test::TestExam;
using vx::test::TestPatient;

// The sample covers the kinds of field a record can hold: text, whole number, double, text list,
// time, one nested record and a list of records. A key that the table lacks, such as unknown_key,
// is skipped without an error.
TEST(RecordFields, ReadsTheFlattenedReplyByTheRecordsTable) {
  const Json flat = Json::parse(R"({
    "id": "e1", "method": "source", "orb_score": 5.9, "mean": 42, "tags": ["a", "b"],
    "created_at": "2024-03-05T14:07:09.123456Z", "unknown_key": 1,
    "patient": {"id": "p1", "first_name": "Ada"},
    "imbalance-overrides": [{"id": "o1", "meridian": "LU"}, {"id": "o2", "meridian": "HT"}]})");
  const TestExam exam = TestExam::fromJson(flat);
  EXPECT_EQ(exam.id, "e1");
  EXPECT_EQ(exam.orbScore, 5);  // integer part
  EXPECT_EQ(exam.mean, 42.0);
  EXPECT_EQ(exam.tags, (QStringList{"a", "b"}));
  EXPECT_EQ(exam.createdAt->toIsoString(), "2024-03-05T14:07:09.123456Z");
  ASSERT_TRUE(exam.patient);
  EXPECT_EQ(exam.patient->firstName, "Ada");
  EXPECT_EQ(exam.patient->isAnonymous, std::nullopt);  // missing key: null, not the code default
  ASSERT_TRUE(exam.imbalanceOverrides);
  EXPECT_EQ(exam.imbalanceOverrides->size(), 2);
  EXPECT_EQ(exam.imbalanceOverrides->at(1).meridian, "HT");
  EXPECT_EQ(exam.resourceModel(), "exams");
  EXPECT_TRUE(exam.includableResources.contains("patient"));
  // The round trip holds although toJson writes absent fields as null, because a null reads back
  // as an empty optional. The resource name and relations need no key, since the constructor sets
  // them.
  EXPECT_EQ(TestExam::fromJson(exam.toJson()), exam);
}

TEST(RecordFields, AValueOfTheWrongKindFailsTheWholeConversion) {
  // Each sample has one bad value, and the throw must come from that field instead of leaving it
  // null. The failing text is streamed so that the loop shows which sample broke.
  for (const char* bad : {R"({"method": 5})", R"({"orb_score": "5"})", R"({"patient": "p1"})",
                          R"({"imbalance-overrides": {"id": "o"}})", R"({"tags": [1]})", R"({"created_at": 7})"})
    EXPECT_THROW(TestExam::fromJson(Json::parse(bad)), vx::JsonTypeError) << bad;
  // Text that is no time is a format error, whereas the number 7 above is a type error, so callers
  // can tell the two apart.
  EXPECT_THROW(TestExam::fromJson(Json::parse(R"({"created_at": "yesterday"})")), vx::JsonFormatError);
  EXPECT_THROW(TestPatient::fromJson(Json::parse(R"({"is_anonymous": "true"})")), vx::JsonTypeError);
}

TEST(RecordFields, WritesEveryKeyInTableOrderWithNulls) {
  TestExam exam;
  exam.method = QStringLiteral("jing_well");
  exam.createdAt = vx::Timestamp::parse(std::string_view("2024-03-05T14:07:09.12Z"));
  TestPatient parent;
  parent.id = QStringLiteral("p1");
  exam.patient = parent;
  const Json j = exam.toJson();
  // The five base keys come first because fields() puts baseFields ahead of the record's own
  // entries. Unset fields still appear, so the list is complete for a nearly empty record.
  EXPECT_EQ(vx::test::keysOf(j),
            (std::vector<std::string>{"id", "created_at", "updated_at", "deleted_at", "last_edited_by", "method",
                                      "orb_score", "mean", "tags", "patient", "imbalance-overrides"}));
  EXPECT_EQ(j["created_at"], "2024-03-05T14:07:09.120Z");
  EXPECT_TRUE(j["orb_score"].is_null());
  EXPECT_EQ(j["patient"]["id"], "p1");
  // An unset has-many relation is written as null, not as an empty list.
  EXPECT_TRUE(j["imbalance-overrides"].is_null());
}

TEST(RecordFields, EqualityComparesValuesNotRequestState) {
  TestPatient a, b;
  a.firstName = b.firstName = QStringLiteral("Ada");
  a.cancelHttpRequests();  // a record's token is not part of its value
  // The defaulted operator== also compares the base part, so this holds only while the base leaves
  // its request token out of equality.
  EXPECT_EQ(a, b);
  b.lastName = QStringLiteral("Lovelace");
  EXPECT_NE(a, b);
}
