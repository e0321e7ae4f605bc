// The clinic's custom protocols with their points, and its treatment types: JSON and requests.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/custom_protocol.h"
#include "data_layer/models/treatment_type.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::CustomProtocol;
using vx::CustomProtocolPoint;
using vx::Json;
using vx::TreatmentType;
using vx::standin::FaultStep;
using vx::test::bodyOf;

namespace {

TEST(ProtocolJson, RecordsRoundTripWithKeyOrderNullsAndDateTexts) {
  const Json protocol = vx::test::fixture("custom_protocol.json");
  EXPECT_EQ(vx::test::roundTrip<CustomProtocol>(protocol), protocol.dump());
  const std::string type =
      R"({"id":"tt-1","created_at":"2024-03-05T14:07:09.120Z","updated_at":null,"deleted_at":null,"last_edited_by":null,)"
      R"("name":"Press tacks","treatment_type":"ear","is_default":true})";
  // Compared as text rather than as parsed JSON, so a moved key or a dropped null fails as well.
  EXPECT_EQ(vx::test::roundTrip<TreatmentType>(Json::parse(type)), type);

  const CustomProtocol read = CustomProtocol::fromJson(protocol);
  // Guards the calls of at() below, which need both points to be there.
  ASSERT_TRUE(read.points && read.points->size() == 2);
  EXPECT_EQ(read.points->at(0).pointInfoId, 107);
  ASSERT_TRUE(read.points->at(0).protocol);
  EXPECT_EQ((*read.points->at(0).protocol)->pointNames, QStringList());  // an empty list, not none
  EXPECT_EQ(read.pointNames, (QStringList{"HT 7", "SP 6", "PC 6"}));
}

TEST(ProtocolJson, WrongKindsFailTheWholeConversion) {
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Each row breaks one field. In the first a single number among the names is enough to fail the
  // record, and "107" shows that a text of digits is not taken for a number.
  const std::vector<Case> cases = {
      {"protocol", "point_names", Json::array({"HT 7", 7})},
      {"protocol", "point_names", "HT 7, SP 6"},
      {"protocol", "points", Json{{"id", "cpp-1"}}},
      {"protocol", "name", Json::array()},
      {"point", "point_info_id", "107"},
      {"point", "protocol", "cp-1"},
      {"type", "is_default", "yes"},
      {"type", "treatment_type", 1},
  };
  for (const Case& c : cases) {
    // Apart from the id, the wrong value is the only key, so the exception can't come from another
    // field.
    const Json json{{"id", "x"}, {c.key, c.value}};
    // Held as std::string so that == compares the text; on the bare pointers it would compare
    // addresses.
    const std::string record = c.record;
    auto parse = [&] {
      if (record == "protocol") CustomProtocol::fromJson(json);
      else if (record == "point") CustomProtocolPoint::fromJson(json);
      else TreatmentType::fromJson(json);
    };
    EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key << " = " << c.value.dump();
  }
}

class ProtocolRequests : public vx::test::StandinTest {};

TEST_F(ProtocolRequests, PointNamesAreSentAsHeldAndThePointRecordsNever) {
  struct Case {
    // None and an empty list are different states: an empty list is sent as [] by both calls,
    // while none is left out of the create and sent as null by the update.
    std::optional<QStringList> names;
    const char* created;  // attributes of the create
    const char* updated;  // attributes of the update
  };
  const Case cases[] = {
      {QStringList{"HT 7", "SP 6"}, R"({"name":"Insomnia","point_names":["HT 7","SP 6"]})",
       R"({"name":"Insomnia","point_names":["HT 7","SP 6"]})"},
      {QStringList{}, R"({"name":"Insomnia","point_names":[]})", R"({"name":"Insomnia","point_names":[]})"},
      {std::nullopt, R"({"name":"Insomnia"})", R"({"name":"Insomnia","point_names":null})"},
  };
  for (const Case& c : cases) {
    CustomProtocol protocol;
    protocol.name = "Insomnia";
    protocol.pointNames = c.names;
    // Gives the protocol one point record, so that a "points" key would show up in the bodies if
    // the records were sent.
    protocol.points = QList<CustomProtocolPoint>{CustomProtocolPoint()};
    run(protocol.create());
    EXPECT_EQ(bodyOf(*standin->lastRequest())["data"]["attributes"].dump(), c.created);
    // The update below addresses the protocol by the id that the create has filled in.
    ASSERT_TRUE(protocol.id);
    run(protocol.update());
    const Json attributes = bodyOf(*standin->lastRequest())["data"]["attributes"];
    // The time stamps and editor go along as nulls; what matters is the protocol's own fields.
    Json own = Json::object();
    // The keys are copied in this fixed order and only if present. An absent key thus stays
    // distinct from a null one, and "points" would appear in the dump if it were sent.
    for (const char* key : {"name", "points", "point_names"})
      if (attributes.contains(key)) own[key] = attributes[key];
    EXPECT_EQ(own.dump(), c.updated);
  }

  // A failed create leaves the protocol without id, so saving again creates it again.
  CustomProtocol failed;
  failed.name = "Headache";
  // Scripts a 500 reply for the create, which has to surface as ServerLayerError.
  standin->scriptFaults("POST", "/api/v1/custom-protocols", {FaultStep::reply(500, R"({"message":"Server Error"})")});
  EXPECT_THROW(run(failed.create()), vx::data::ServerLayerError);
  EXPECT_EQ(failed.id, std::nullopt);
}

TEST_F(ProtocolRequests, ListsReadOnlyTheFirstPage) {
  // One record more than the page size of 999, so a list that went on to a second page would
  // return 1000.
  for (int i = 0; i < 1000; ++i)
    standin->put("api/v1", "custom-protocols", Json{{"name", "P" + std::to_string(i)}, {"point_names", {"LU 9"}}});
  const auto protocols = run(CustomProtocol().fetchMany());
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/custom-protocols?page[size]=999");
  ASSERT_EQ(protocols.resources.size(), 999);
  EXPECT_EQ(protocols.totalResources, 1000);
  EXPECT_EQ(protocols.resources[0].points, std::nullopt);  // the reply has no point records
  EXPECT_EQ(protocols.resources[0].pointNames, QStringList{"LU 9"});

  // Again one more than a page, here 101 against 100. Just the first type is a default, which lets
  // the checks below tell it from the next.
  for (int i = 0; i < 101; ++i)
    standin->put("api/v1", "treatment-types",
                 Json{{"name", "T" + std::to_string(i)}, {"treatment_type", "body"}, {"is_default", i == 0}});
  const auto types = run(TreatmentType().fetchMany());
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/treatment-types?page[size]=100");
  ASSERT_EQ(types.resources.size(), 100);
  EXPECT_EQ(types.resources[0].isDefault, true);
  EXPECT_EQ(types.resources[1].treatmentType, "body");
  // Counts both lists together; records put straight into the store are not requests.
  EXPECT_EQ(standin->requestCount(), 2u);  // one request each: later pages are not read
}

}  // namespace
