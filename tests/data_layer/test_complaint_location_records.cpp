// Chief complaints and their snapshots, pain-location markings with their points, and
// interactions: their JSON and the point sync of a marking.

#include <gtest/gtest.h>

#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/patient_chief_complaint.h"
#include "data_layer/models/patient_interaction.h"
#include "data_layer/models/patient_location_indication.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Json;
using vx::PatientChiefComplaint;
using vx::PatientChiefComplaintSnapshot;
using vx::PatientInteraction;
using vx::PatientLocationIndication;
using vx::PatientLocationIndicationPoint;

namespace {

// The fields that the records share, without braces and with a trailing comma, so that each record
// can add its own fields behind them. It must stay above kPoint, which is built from it when the
// program starts.
const std::string kBase =
    R"("id":"r-1","created_at":"2024-03-05T14:07:09.120Z","updated_at":null,"deleted_at":null,"last_edited_by":null,)";
const std::string kPoint =
    "{" + kBase + R"("x":120.5,"y":-3.25,"comment":null,"patient":null,"location-indication":null})";

// The comparison is made on text, so a changed key order or a null left out fails it. The
// complaint contains the snapshot, and the marking and the interaction contain the point, so
// nested records are covered in both directions.
TEST(ComplaintAndLocationJson, RecordsRoundTripWithKeyOrderAndNulls) {
  const std::string snapshot =
      "{" + kBase + R"("complaint_title":"Back","complaint_text":"Dull","patient":null,"chief-complaint":null})";
  const std::string complaint =
      "{" + kBase +
      R"("name":"Back pain","onset":"May","location":"Lower back","duration":"weeks","characteristics":"dull","aggravated":"sitting","alleviated":"heat","related":null,"treatment_to_date":null,"symptoms":"stiff","notes":null,"rating":7,"is_resolved":false,"patient":null,"snapshots":[)" +
      snapshot + "]}";
  const std::string marking =
      "{" + kBase + R"("description":"Left shoulder","patient":null,"points":[)" + kPoint + "]}";
  const std::string interaction =
      "{" + kBase + R"("entity_uuid":"n-1","interaction_type":"viewed","patient":null,"points":[)" + kPoint + "]}";
  EXPECT_EQ(vx::test::roundTrip<PatientChiefComplaint>(Json::parse(complaint)), complaint);
  EXPECT_EQ(vx::test::roundTrip<PatientChiefComplaintSnapshot>(Json::parse(snapshot)), snapshot);
  EXPECT_EQ(vx::test::roundTrip<PatientLocationIndication>(Json::parse(marking)), marking);
  EXPECT_EQ(vx::test::roundTrip<PatientLocationIndicationPoint>(Json::parse(kPoint)), kPoint);
  EXPECT_EQ(vx::test::roundTrip<PatientInteraction>(Json::parse(interaction)), interaction);
}

TEST(ComplaintAndLocationJson, WholeNumbersAreRealsAndMissingFlagsAreNull) {
  const auto point = PatientLocationIndicationPoint::fromJson(Json{{"x", 120}, {"y", 7}});
  EXPECT_EQ(point.x, 120.0);
  // A whole number must also leave as a real: 120 goes out as 120.0.
  EXPECT_EQ(point.toJson()["x"].is_number_float(), true);
  EXPECT_EQ(PatientChiefComplaint::fromJson(Json{{"id", "c"}}).isResolved, std::nullopt);
  // A complaint made in code is sent unresolved (is_resolved false): the service lists it as open.
  EXPECT_EQ(PatientChiefComplaint().isResolved, false);
  // The fraction is cut off and not rounded, which would give 5.
  EXPECT_EQ(PatientChiefComplaint::fromJson(Json{{"rating", 4.9}}).rating, 4);
}

TEST(ComplaintAndLocationJson, WrongKindsFailTheWholeConversion) {
  // The record type to parse, and the one key that gets a value of the wrong kind.
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Nothing is converted between kinds: the text "7" is no rating and 1 is no flag. A list field
  // refuses an object or a text, and also a list whose entry is not an object, as in [1].
  const std::vector<Case> cases = {
      {"complaint", "rating", "7"},
      {"complaint", "is_resolved", 1},
      {"complaint", "snapshots", Json::object()},
      {"snapshot", "chief-complaint", Json::array()},
      {"marking", "points", Json::array({1})},
      {"point", "x", "120"},
      {"interaction", "points", "none"},
      {"interaction", "entity_uuid", 5},
  };
  for (const Case& c : cases) {
    // The id beside the bad key is valid, so the error can only come from that key.
    const Json json{{"id", "x"}, {c.key, c.value}};
    const std::string record = c.record;
    auto parse = [&] {
      if (record == "complaint") PatientChiefComplaint::fromJson(json);
      else if (record == "snapshot") PatientChiefComplaintSnapshot::fromJson(json);
      else if (record == "marking") PatientLocationIndication::fromJson(json);
      else if (record == "point") PatientLocationIndicationPoint::fromJson(json);
      else PatientInteraction::fromJson(json);
    };
    EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key;
  }
}

class LocationRequests : public vx::test::StandinTest {};

TEST_F(LocationRequests, SyncPointsSendsThePointsInOrderWithNullsAndAnEmptyList) {
  // The action is registered first so that the sync requests below are answered with 200 and an
  // empty object.
  standin->setAction("patient-location-indications", "sync-points",
                     [](const vx::standin::CapturedRequest&, const std::string&) {
                       return vx::standin::RouteReply{200, Json::object()};
                     });
  PatientLocationIndication marking;
  const auto before = standin->requestCount();
  // A marking that was never created has no id to put into the path, so the call throws, and the
  // unchanged count shows that it does so before sending.
  EXPECT_THROW(run(marking.syncPoints({})), vx::data::ModelIdentifierException);
  EXPECT_EQ(standin->requestCount(), before);

  marking.description = "Left shoulder";
  // create() gives the marking the id that both the path and the body of the sync need.
  run(marking.create());
  ASSERT_TRUE(marking.id);
  PatientLocationIndicationPoint a, b;
  a.x = 10;
  a.y = 20.5;
  a.comment = "sharp";
  b.x = 1;
  b.y = 2;
  run(marking.syncPoints({a, b}));
  run(marking.syncPoints({}));
  const std::string path =
      "/api/v1/patient-location-indications/" + marking.id->toStdString() + "/vx-actions/sync-points";
  std::vector<Json> bodies;
  // Filtering by method and path leaves out the request that created the marking, so exactly the
  // two syncs remain.
  for (const auto& r : standin->requests())
    if (r.method == "PATCH" && r.path == path) bodies.push_back(vx::test::bodyOf(r));
  ASSERT_EQ(bodies.size(), 2u);
  // Point a comes before b as passed in, 10 is written as 10.0, and the comment that b lacks is
  // sent as null.
  EXPECT_EQ(
      bodies[0].dump(),
      R"({"data":{"type":"patient-location-indications","id":")" + marking.id->toStdString() +
          R"(","attributes":{"location-points":[{"x":10.0,"y":20.5,"comment":"sharp"},{"x":1.0,"y":2.0,"comment":null}]}}})");
  // An empty list is sent as such and not skipped, so the server is told that the marking has no
  // points.
  EXPECT_EQ(bodies[1]["data"]["attributes"].dump(), R"({"location-points":[]})");
}

}  // namespace
