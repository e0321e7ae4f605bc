// Office-visit history and recent patients against the stand-in.

#include "data_layer/models/office_visit.h"
#include "standin_fixture.h"
#include "support/zone_scope.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

Json item(const char* type, const char* uuid) {
  return Json{{"type", type},
              {"title", std::string("Title of ") + uuid},
              {"uuid", uuid},
              {"created_by", "Dr A"},
              {"last_edited_by", nullptr},
              {"data", Json{{"exam", uuid}}},
              {"created_at", "2024-03-05T14:07:09.000Z"},
              {"updated_at", "2024-03-05T14:08:00.000Z"}};
}

using OfficeVisitTest = StandinTest;

}  // namespace

TEST_F(OfficeVisitTest, RetrieveKeepsTheServiceOrderOfDaysAndSendsTheLocalOffset) {
  // The zone must be set before retrieve() runs, since the offset it sends is taken from the local
  // zone.
  ZoneScope zone("America/St_Johns");  // UTC-3:30 in winter (the test clock stands in January)
  // The days are neither ascending nor descending, so a container that sorts its keys would be
  // caught. The middle day is empty and must still appear in the result.
  Json reply = Json::object();
  reply["2024-03-05"] = Json::array({item("graph", "e-2"), item("note", "n-1")});
  reply["2024-01-09"] = Json::array();
  reply["2024-02-20"] = Json::array({item("attachment", "a-1")});
  std::vector<standin::CapturedRequest> seen;
  standin->setResourceAuth("patients", standin::AuthLevel::session);  // no application token is sent
  standin->setAction("patients", "office-visits", [&](const standin::CapturedRequest& r, const std::string& id) {
    seen.push_back(r);
    // The id contains a space, so this also checks that it survives its trip through the request
    // path.
    EXPECT_EQ(id, "p 1");
    return standin::RouteReply{200, reply};
  });
  OfficeVisit client;
  const OfficeVisit visit = run(client.retrieve(QStringLiteral("p 1")));

  // The checks below dereference records, so the test stops here if the reply left it unset.
  ASSERT_TRUE(visit.records.has_value());
  std::vector<QString> days;
  for (const auto& [day, items] : *visit.records) days.push_back(day);
  EXPECT_EQ(days, (std::vector<QString>{"2024-03-05", "2024-01-09", "2024-02-20"}));
  EXPECT_EQ((*visit.records)[0].second.size(), 2);
  EXPECT_EQ((*visit.records)[0].second[1].uuid, "n-1");
  EXPECT_TRUE((*visit.records)[1].second.isEmpty());
  EXPECT_EQ(visit.toJson()["records"], reply);  // written back in the same order

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].param("timezone-offset"), "-3:30:00.000000");
  EXPECT_EQ(seen[0].header("Accept"), "application/vnd.api+json");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/vnd.api+json");
  EXPECT_EQ(seen[0].header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer user-token-1");
  EXPECT_FALSE(seen[0].header("X-Veltrix-Token").has_value());
}

TEST(OfficeVisitItems, RepliesAndOffsets) {
  // An empty array in place of the map of days leaves records unset rather than failing.
  EXPECT_FALSE(OfficeVisit::fromJson(Json::array()).records.has_value());  // nothing recorded
  Json missingUuid = item("note", "n-1");
  missingUuid.erase("uuid");
  // One bad entry fails the whole visit; it is not skipped.
  EXPECT_THROW(OfficeVisit::fromJson(Json{{"2024-03-05", Json::array({missingUuid})}}), JsonTypeError);
  Json nullTitle = item("note", "n-1");
  nullTitle["title"] = nullptr;
  EXPECT_THROW(OfficeVisitItem::fromJson(nullTitle), JsonTypeError);
  EXPECT_THROW(OfficeVisit::fromJson(Json{{"2024-03-05", "not a list"}}), JsonTypeError);
  const Json roundTrip = item("graph", "e-1");
  EXPECT_EQ(OfficeVisitItem::fromJson(roundTrip).toJson(), roundTrip);

  using std::chrono::seconds;
  struct Case {
    long long offset;
    const char* text;
  };
  // The sign stands once, before the hours, and the rest is worked out from the size of the
  // offset: -12600 s is 3 h 30 min below zero, so "-3:30". Rounding the hours down would give -4
  // instead. Hours are not padded, minutes and seconds are.
  const Case cases[] = {{7200, "2:00:00.000000"},
                        {-18000, "-5:00:00.000000"},
                        {19800, "5:30:00.000000"},
                        {0, "0:00:00.000000"},
                        {-12600, "-3:30:00.000000"}};
  for (const auto& c : cases) EXPECT_EQ(timezoneOffsetText(seconds(c.offset)), c.text) << c.offset;
}

TEST(OfficeVisitItems, ReadStrictlyByKeyAndKind) {
  enum class Fails { no, type, format };
  struct Case {
    const char* key;
    // Keeps two cases apart: an empty optional erases the key, while Json(nullptr) leaves it
    // present with a null value.
    std::optional<Json> value;
    Fails fails;
  };  // no value: the key is left out
  // Among the missing keys tried here, created_by is accepted, but data and updated_at are type
  // errors, just like a null uuid. Month 13 has the right kind and shape but is still refused, as
  // a format error.
  const Case cases[] = {
      {"type", Json(5), Fails::type},
      {"title", Json::array(), Fails::type},
      {"uuid", Json(nullptr), Fails::type},
      {"created_by", Json(7), Fails::type},
      {"created_by", std::nullopt, Fails::no},
      {"last_edited_by", Json(false), Fails::type},
      {"data", std::nullopt, Fails::type},
      {"data", Json(nullptr), Fails::type},
      {"data", Json::array({1}), Fails::type},
      {"data", Json("exam"), Fails::type},
      {"created_at", Json(20240305), Fails::type},
      {"created_at", Json("yesterday"), Fails::format},
      {"updated_at", std::nullopt, Fails::type},
      {"updated_at", Json("2024-13-01T00:00:00Z"), Fails::format},
  };
  for (const auto& c : cases) {
    // Each row starts from a fresh valid entry, so the only possible cause of a failure is the key
    // under test.
    Json j = item("note", "n-1");
    if (c.value) j[c.key] = *c.value;
    else j.erase(c.key);
    const std::string what = std::string(c.key) + " = " + (c.value ? c.value->dump() : "(missing)");
    switch (c.fails) {
      case Fails::no: EXPECT_NO_THROW(OfficeVisitItem::fromJson(j)) << what; break;
      case Fails::type: EXPECT_THROW(OfficeVisitItem::fromJson(j), JsonTypeError) << what; break;
      case Fails::format: EXPECT_THROW(OfficeVisitItem::fromJson(j), JsonFormatError) << what; break;
    }
  }
  EXPECT_THROW(OfficeVisitItem::fromJson(Json::array()), JsonTypeError);
  Json noEditor = item("note", "n-1");
  // The absent creator must come back as an explicit null in its usual place, not vanish from the
  // output.
  noEditor.erase("created_by");
  const OfficeVisitItem read = OfficeVisitItem::fromJson(noEditor);
  EXPECT_EQ(read.createdBy, std::nullopt);
  EXPECT_EQ(read.createdAt.toIsoString(), "2024-03-05T14:07:09.000Z");
  EXPECT_EQ(
      read.toJson(),
      Json::parse(  // ordered: the keys compare in order
          R"({"type":"note","title":"Title of n-1","uuid":"n-1","created_by":null,"last_edited_by":null,)"
          R"("data":{"exam":"n-1"},"created_at":"2024-03-05T14:07:09.000Z","updated_at":"2024-03-05T14:08:00.000Z"})"));
}

TEST(RecentPatientsRecord, ReadsEveryKeyOptionallyButStrictlyByKind) {
  const Json full = Json::parse(
      R"({"uuid":"p-1","first_name":"Ann","middle_name":null,"last_name":"Lee","anonymous_nickname":null,)"
      R"("last_opened_at":"2024-03-05T14:07:09.250431Z","gender":"F","mugshot_uuid":"m-1","mugshot_exists_on_disk":false})");
  const RecentPatient p = RecentPatient::fromJson(full);
  EXPECT_EQ(p.lastName, QString("Lee"));
  EXPECT_EQ(p.middleName, std::nullopt);
  EXPECT_EQ(p.mugshotExistsOnDisk, false);
  EXPECT_EQ(p.toJson(), full);  // every key, in this order, nulls included
  // An empty object reads as a record with nothing set, so no key is required here, unlike in a
  // history entry.
  EXPECT_EQ(RecentPatient::fromJson(Json::object()), RecentPatient{});
  EXPECT_EQ(
      RecentPatient{}.toJson(),
      Json::parse(R"({"uuid":null,"first_name":null,"middle_name":null,"last_name":null,"anonymous_nickname":null,)"
                  R"("last_opened_at":null,"gender":null,"mugshot_uuid":null,"mugshot_exists_on_disk":null})"));

  // The one format error is a text in last_opened_at that is no date; a number there is already
  // the wrong kind. The last row is not an object at all.
  struct Case {
    const char* json;
    bool formatError;
  };
  const Case cases[] = {
      {R"({"uuid": 12})", false},
      {R"({"first_name": ["Ann"]})", false},
      {R"({"gender": true})", false},
      {R"({"last_opened_at": 1709647629})", false},
      {R"({"last_opened_at": "yesterday"})", true},
      {R"({"mugshot_exists_on_disk": "yes"})", false},
      {R"({"mugshot_exists_on_disk": 1})", false},
      {R"("p-1")", false},
  };
  for (const auto& c : cases) {
    if (c.formatError) EXPECT_THROW(RecentPatient::fromJson(Json::parse(c.json)), JsonFormatError) << c.json;
    else EXPECT_THROW(RecentPatient::fromJson(Json::parse(c.json)), JsonTypeError) << c.json;
  }
  // The errors are tried at each depth: no list, an object instead of a list, an element that is
  // no object, and a wrong kind inside an element.
  for (const char* bad : {R"({"patients": "p-1"})", R"({"patients": {"uuid": "p-1"}})", R"({"patients": ["p-1"]})",
                          R"({"patients": [{"uuid": 1}]})"})
    EXPECT_THROW(RecentPatients::fromJson(Json::parse(bad)), JsonTypeError) << bad;
  // An empty list and a null list are different states, and each is written back as it came: []
  // and null.
  const RecentPatients empty = RecentPatients::fromJson(Json::parse(R"({"patients": []})"));
  ASSERT_TRUE(empty.patients.has_value());
  EXPECT_TRUE(empty.patients->isEmpty());
  EXPECT_EQ(RecentPatients::fromJson(Json::parse(R"({"patients": null})")).toJson(),
            Json::parse(R"({"patients":null})"));
  EXPECT_EQ(empty.toJson(), Json::parse(R"({"patients":[]})"));
}

TEST(RecentPatientsRecord, FullNameAndReplies) {
  RecentPatient p;
  p.firstName = "Ann";
  p.middleName = "Marie";
  p.lastName = "Lee";
  EXPECT_EQ(p.fullName(), "Ann Marie Lee");
  // A nickname replaces the whole name, though all three parts are still set.
  p.anonymousNickname = "Blue Heron";
  EXPECT_EQ(p.fullName(), "Blue Heron");
  RecentPatient lastOnly;
  lastOnly.lastName = "Lee";
  // The space before the last name is kept when the first name is missing, so the result starts
  // with a blank.
  EXPECT_EQ(lastOnly.fullName(), " Lee");
  // Stricter than the visit history, which takes an empty array as "nothing recorded".
  EXPECT_THROW(RecentPatients::fromJson(Json::array()), JsonTypeError);
  EXPECT_FALSE(RecentPatients::fromJson(Json::object()).patients.has_value());
}

TEST_F(OfficeVisitTest, RecentPatientsRetrieveAndUpdate) {
  std::vector<Json> posted;
  standin->setPlainRoute("GET", "recent-patients", [](const standin::CapturedRequest&, const std::string&) {
    return standin::RouteReply{200, Json{{"patients", Json::array({Json{{"uuid", "p-1"},
                                                                        {"first_name", "Ann"},
                                                                        {"last_opened_at", "2024-03-05T14:07:09.000Z"},
                                                                        {"mugshot_exists_on_disk", true}}})}}};
  });
  standin->setPlainRoute("POST", "recent-patients", [&](const standin::CapturedRequest& r, const std::string&) {
    // Keeps the body for the check after the call; the empty object sent in reply is enough for
    // the update to finish.
    posted.push_back(r.jsonBody());
    return standin::RouteReply{200, Json::object()};
  });
  RecentPatients client;
  const RecentPatients recent = run(client.retrieve());
  ASSERT_TRUE(recent.patients.has_value());
  ASSERT_EQ(recent.patients->size(), 1);
  EXPECT_EQ(recent.patients->front().uuid, QString("p-1"));
  EXPECT_EQ(recent.patients->front().mugshotExistsOnDisk, true);
  EXPECT_EQ(recent.patients->front().lastOpenedAt->toIsoString(), "2024-03-05T14:07:09.000Z");

  // then() turns the update into a task of bool, which is started here and then waited for.
  auto done = start(client.update(QStringLiteral("p-1")).then([] { return true; }));
  waitFor(done);
  ASSERT_EQ(posted.size(), 1u);
  // The body holds the id alone, under "patient_uuid", whereas the list that is read back calls it
  // "uuid".
  EXPECT_EQ(posted[0], (Json{{"patient_uuid", "p-1"}}));
}
