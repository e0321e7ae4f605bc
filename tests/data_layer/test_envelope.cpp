// The JSON:API envelope in both directions.

#include <gtest/gtest.h>

#include "data_layer/contracts/http_json_api.h"

using namespace vx::data;
using vx::Json;

namespace {

// Each key is the relation's name in the flat record, and the first value is its JSON:API type.
// The two differ for both relations ("imbalance-overrides" against "exam-imbalance-overrides"), so
// a lookup that confuses name and type fails the tests below.
RelationshipMap relations() {
  return {{"patient", {"patients", RelationKind::belongsTo, QStringLiteral("patient_uuid")}},
          {"imbalance-overrides", {"exam-imbalance-overrides", RelationKind::hasMany, QStringLiteral("exam_uuid")}}};
}

}  // namespace

// Wrapping moves the id and the relations out of the attributes. Only belongsTo relations are
// written to the envelope; hasMany lists are taken out and not sent.
TEST(Envelope, WrapsAttributesWithBelongsToRelationsAndDropsTheRest) {
  struct Case {
    const char* attributes;
    const char* envelope;
  };
  // A null id leaves "id" out of the envelope. The patient id "remove" is a marker that clears the
  // link, so it becomes "data": null. A patient that is itself null says nothing about the link:
  // the third case has no "relationships" member at all.
  const Case cases[] = {
      {R"({"id": null, "name": "A", "patient": {"id": "p1"}})",
       R"({"data": {"type": "exams", "attributes": {"name": "A"}, "relationships": {"patient": {"data": {"type": "patients", "id": "p1"}}}}})"},
      {R"({"id": "e1", "name": "A", "patient": {"id": "remove"}})",
       R"({"data": {"type": "exams", "id": "e1", "attributes": {"name": "A"}, "relationships": {"patient": {"data": null}}}})"},
      {R"({"name": "A", "patient": null, "imbalance-overrides": [{"id": "o1"}]})",
       R"({"data": {"type": "exams", "attributes": {"name": "A"}}})"},
  };
  for (const auto& c : cases) {
    Json attributes = Json::parse(c.attributes);
    const Json envelope = HttpJsonApi::_wrapResponseData("exams", attributes, relations());
    EXPECT_EQ(envelope, Json::parse(c.envelope)) << envelope.dump();
    EXPECT_FALSE(attributes.contains("id"));  // the caller's map changed in place
    EXPECT_FALSE(attributes.contains("patient"));
  }
  // A relation that is neither an object nor null is refused with a type error, not dropped
  // without notice.
  Json bad = Json::parse(R"({"patient": "p1"})");
  EXPECT_THROW(HttpJsonApi::_wrapResponseData("exams", bad, relations()), vx::JsonTypeError);
}

TEST(Envelope, UnwrapsSingleAndListDocuments) {
  // A document without "data" comes back unchanged.
  EXPECT_EQ(*HttpJsonApi::_unWrapResponseData(Json::parse(R"({"meta": {"a": 1}})"), {}),
            Json::parse(R"({"meta": {"a": 1}})"));
  // A single record without "attributes" yields no value, which callers must check before they
  // dereference the result.
  EXPECT_FALSE(HttpJsonApi::_unWrapResponseData(Json::parse(R"({"data": {"type": "x", "id": "1"}})"), {}).has_value());
  // An "id" among the attributes wins over the one of the resource: "2" replaces "1".
  EXPECT_EQ(*HttpJsonApi::_unWrapResponseData(
                Json::parse(R"({"data": {"type": "x", "id": "1", "attributes": {"a": 1, "id": "2"}}})"), {}),
            Json::parse(R"({"id": "2", "a": 1})"));

  // The second item has no attributes. In a list that is no failure, unlike in a single record:
  // the item stays, with its id alone.
  const Json list =
      Json::parse(R"({"data": [{"type": "x", "id": "1", "attributes": {"a": 1}}, {"type": "x", "id": "2"}],
                                    "meta": {"page": {"currentPage": 1, "total": 2}}})");
  EXPECT_EQ(*HttpJsonApi::_unWrapResponseData(list, {}, true),
            Json::parse(R"({"items": [{"id": "1", "a": 1}, {"id": "2"}], "meta": {"currentPage": 1, "total": 2}})"));
  // Without the list flag the items are still unwrapped, but the page numbers are not passed on
  // and "meta" is an empty object.
  EXPECT_EQ((*HttpJsonApi::_unWrapResponseData(list, {}, false))["meta"], Json::object());
}

// For a single record the included records are matched by type alone: this document has no
// "relationships", yet both relations are filled.
TEST(Envelope, AttachesIncludedRecordsOfASingleRecordByType) {
  const Json doc = Json::parse(R"({"data": {"type": "exams", "id": "e1", "attributes": {}},
    "included": [{"type": "exam-imbalance-overrides", "id": "o1", "attributes": {"m": "LU"}},
                 {"type": "patients", "id": "p1", "attributes": {"n": "A"}},
                 {"type": "exam-imbalance-overrides", "id": "o2", "attributes": {"m": "HT"}},
                 {"type": "patients", "id": "p2"},
                 {"type": "no-such-relation", "id": "z"}]})");
  const Json flat = *HttpJsonApi::_unWrapResponseData(doc, relations());
  // A hasMany relation collects every match in document order, although a patient stands between
  // the two overrides.
  EXPECT_EQ(flat["imbalance-overrides"], Json::parse(R"([{"id": "o1", "m": "LU"}, {"id": "o2", "m": "HT"}])"));
  EXPECT_EQ(flat["patient"], Json::parse(R"({"id": "p1", "n": "A"})"));  // belongsTo: the first only
  EXPECT_FALSE(flat.contains("no-such-relation"));  // skipped, not a failure
}

// In a list the type alone can't tell which item an included record belongs to, so each item gets
// just the records its own relationships name by type and id.
TEST(Envelope, AttachesToListItemsWhatTheirRelationshipsPointAt) {
  const Json doc = Json::parse(R"({"data": [
      {"type": "exams", "id": "e1", "attributes": {},
       "relationships": {"patient": {"data": {"type": "patients", "id": "p1"}, "links": {"self": "x"}},
                         "imbalance-overrides": {"data": [{"type": "exam-imbalance-overrides", "id": "o2"}]}}},
      {"type": "exams", "id": "e2", "attributes": {}, "relationships": {"patient": {"data": null}}}],
    "included": [{"type": "patients", "id": "p1", "attributes": {"n": "A"}},
                 {"type": "exam-imbalance-overrides", "id": "o1"},
                 {"type": "exam-imbalance-overrides", "id": "o2", "attributes": {"m": "HT"}}]})");
  const Json out = *HttpJsonApi::_unWrapResponseData(doc, relations(), true);
  const Json& first = out["items"][0];
  EXPECT_EQ(first["patient"], Json::parse(R"({"id": "p1", "n": "A"})"));
  // Override o1 is included too, but no item points at it, so it must not show up here.
  EXPECT_EQ(first["imbalance-overrides"], Json::parse(R"([{"id": "o2", "m": "HT"}])"));
  // Comparing the whole item shows that a relationship with null data adds no "patient" key, not
  // even a null one.
  EXPECT_EQ(out["items"][1], Json::parse(R"({"id": "e2"})"));
}
