// The JSON:API request style end to end against the stand-in, through small test records.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "standin_fixture.h"
#include "test_records.h"
#include "data_layer/cloud/cloud_access.h"

using namespace std::chrono_literals;
using namespace vx::data;
using vx::Json;
using vx::standin::FaultStep;
using vx::test::TestExam;
using vx::test::TestPatient;

namespace {

class JsonApi : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    // The two relations keep their key on opposite sides. For belongsTo, patient_uuid is an
    // attribute of the exam itself; for hasMany, exam_uuid is an attribute of each override and
    // the exam holds nothing.
    standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
    standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  }
};

// Asks for page 2 of 25 patients at 20 per page, so the reply holds the five oldest, and checks
// both the exact request line and the page numbers read back from the reply's meta.
TEST_F(JsonApi, FetchManySendsExactlyTheQueryWithTheHeadersAndReturnsItemsAndPageMeta) {
  // Patient i is opened on day i + 1, padded to two digits: i = 8 gives 2024-03-09 and i = 9 gives
  // 2024-03-10. The times are all different, so the sort has just one possible result.
  for (int i = 0; i < 25; ++i)
    standin->put("api/v1", "patients",
                 Json{{"first_name", "P" + std::to_string(i)},
                      {"last_opened_at",
                       "2024-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "T10:00:00.000000Z"}});
  TestPatient query;
  vx::data::FetchManyQuery q;
  q.page = 2;
  q.pageSize = 20;
  q.sortBy = QStringLiteral("-last_opened_at");
  const auto page = run(query.fetchMany(q));

  const auto sent = *standin->lastRequest();
  EXPECT_EQ(sent.method, "GET");
  // The whole target is compared, so the order of the parameters and the unencoded square brackets
  // count too. Filters and includes that were not set must leave no empty parameter behind.
  EXPECT_EQ(sent.target, "/api/v1/patients?sort=-last_opened_at&page[number]=2&page[size]=20");
  for (const auto& [name, value] : vx::test::kJsonApiHeaders)
    EXPECT_EQ(sent.header(name).value_or("<none>"), value) << name;

  ASSERT_EQ(page.resources.size(), 5);
  EXPECT_EQ(page.resources[0].firstName, "P4");  // newest first: P24..P5 on page 1
  EXPECT_EQ(page.resources[4].firstName, "P0");
  EXPECT_EQ(page.resources[0].lastOpenedAt->toIsoString(), "2024-03-05T10:00:00.000Z");
  EXPECT_EQ(page.currentPage, 2);
  EXPECT_EQ(page.lastPage, 2);
  EXPECT_EQ(page.perPage, 20);
  // Page 1 covers records 1 to 20, so page 2 starts at 21 and ends at 25, short of the 40 a full
  // page would reach.
  EXPECT_EQ(page.fromResource, 21);
  EXPECT_EQ(page.toResource, 25);
  EXPECT_EQ(page.totalResources, 25);
  // The page carries the query it was fetched with, so a caller can ask for the next page without
  // keeping its own copy.
  EXPECT_EQ(page.queryParameters.sortBy, "-last_opened_at");
  EXPECT_EQ(page.queryParameters.pageSize, 20);
}

TEST_F(JsonApi, CreateAndUpdateSendTheEnvelopesAndTakeTheServersIdAndTimes) {
  const std::string patientId = standin->put("api/v1", "patients", Json{{"first_name", "Ada"}});
  TestExam exam;
  exam.method = QStringLiteral("source");
  TestPatient parent;
  parent.id = QString::fromStdString(patientId);
  exam.patient = parent;
  // An override is set on the exam to show that a hasMany relation is not written: it appears
  // neither in the create body below nor among the attributes of the later update.
  exam.imbalanceOverrides = QList<vx::test::TestOverride>{vx::test::TestOverride()};
  run(exam.create());
  // The complete body is compared, so an extra key would fail the test. Unset attributes are left
  // out on create, unlike on update, and the parent patient is reduced to its type and id.
  EXPECT_EQ(standin->lastRequest()->jsonBody(),
            Json::parse(R"({"data": {"type": "exams", "attributes": {"method": "source"},
                            "relationships": {"patient": {"data": {"type": "patients", "id": ")" +
                        patientId + R"("}}}}})"));
  // The exam was built without an id or times, so these values can only have come from the reply
  // to create.
  ASSERT_TRUE(exam.id);
  ASSERT_TRUE(exam.createdAt && exam.updatedAt);
  EXPECT_TRUE(exam.createdAt->isUtc());
  const auto stored = standin->store().find("api/v1", "exams", exam.id->toStdString());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->attributes["patient_uuid"], patientId);

  TestPatient removed;
  // The id "remove" is a marker, not a record's id: a parent carrying it is sent as "data": null,
  // which unlinks the patient. The stored patient_uuid is null afterwards.
  removed.id = QStringLiteral("remove");
  exam.patient = removed;
  // An empty optional means "clear this value" on update, so it must reach the server as an
  // explicit null; leaving the key out would not tell the server to change anything.
  exam.method.reset();
  run(exam.update());
  const Json body = standin->lastRequest()->jsonBody();
  EXPECT_EQ(standin->lastRequest()->method, "PATCH");
  EXPECT_EQ(standin->lastRequest()->path, "/api/v1/exams/" + exam.id->toStdString());
  EXPECT_EQ(body["data"]["id"], exam.id->toStdString());
  EXPECT_EQ(body["data"]["relationships"], Json::parse(R"({"patient": {"data": null}})"));
  EXPECT_TRUE(body["data"]["attributes"].contains("method"));  // nulls are sent on update
  EXPECT_TRUE(body["data"]["attributes"]["method"].is_null());
  EXPECT_FALSE(body["data"]["attributes"].contains("imbalance-overrides"));
  EXPECT_TRUE(standin->store().find("api/v1", "exams", exam.id->toStdString())->attributes["patient_uuid"].is_null());

  const Json reply = run(exam.destroy());  // 204
  // A 204 reply has no body to parse, so destroy gives an empty object instead of failing on the
  // empty text.
  EXPECT_EQ(reply, Json::object());
  EXPECT_TRUE(standin->store().find("api/v1", "exams", exam.id->toStdString())->deletedAt);
}

// createModel changes the map it is given: the null last_name is gone from the caller's own object
// after the call, not just from the body that was sent. A caller who needs the nulls must keep a
// copy.
TEST_F(JsonApi, CreateModelDropsNullsFromTheCallersMap) {
  TestPatient p;
  Json attributes = Json::parse(R"({"first_name": "A", "last_name": null})");
  run(p.createModel(attributes));
  EXPECT_EQ(attributes, Json::parse(R"({"first_name": "A"})"));
  EXPECT_EQ(standin->lastRequest()->jsonBody()["data"]["attributes"], Json::parse(R"({"first_name": "A"})"));
}

TEST_F(JsonApi, FetchByIdIncludesRelatedRecordsByForeignKey) {
  const std::string patient = standin->put("api/v1", "patients", Json{{"first_name", "Ada"}});
  const std::string exam = standin->put("api/v1", "exams", Json{{"method", "source"}, {"patient_uuid", patient}});
  standin->put("api/v1", "exam-imbalance-overrides", Json{{"meridian", "LU"}, {"exam_uuid", exam}});
  standin->put("api/v1", "exam-imbalance-overrides", Json{{"meridian", "HT"}, {"exam_uuid", exam}});
  const TestExam fetched = run(TestExam().fetchById(QString::fromStdString(exam), {"patient", "imbalance-overrides"}));
  // The call names patient first, yet the target lists imbalance-overrides first. The includes go
  // out in alphabetical order, not in the order of the call.
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/exams/" + exam + "?include=imbalance-overrides,patient");
  ASSERT_TRUE(fetched.patient);
  // The related records are filled from the same reply, so no second request is needed to read the
  // patient's name.
  EXPECT_EQ(fetched.patient->firstName, "Ada");
  ASSERT_TRUE(fetched.imbalanceOverrides);
  ASSERT_EQ(fetched.imbalanceOverrides->size(), 2);
  EXPECT_EQ(fetched.imbalanceOverrides->at(0).meridian, "LU");

  // An include outside the relationship map fails before anything is sent.
  const auto before = standin->requestCount();
  EXPECT_NE(vx::test::as<ParamException>(failure(TestExam().fetchById("x", {"unknown"}))), nullptr);
  EXPECT_EQ(standin->requestCount(), before);
}

// Runs one fetch per row and checks the exception type and, where given, its exact text. A 202
// counts as an error here although it is a 2xx status, and a 500 whose body is not JSON surfaces
// as a format error because its message cannot be read.
TEST_F(JsonApi, StatusTableGivesTheExceptionsWithTheirTexts) {
  struct Case {
    FaultStep reply;
    // A predicate rather than a type, because some rows must also rule out a second exception
    // type, such as a 401 that must not count as a lost session.
    std::function<bool(const std::exception_ptr&)> isExpected;
    // Null means that the text is not checked.
    const char* text;
  };
  const Case cases[] = {
      {FaultStep::reply(400, R"({"error":"x"})"),
       [](auto e) { return vx::test::as<BadRequestException>(e) != nullptr; }, R"(Invalid Request: {"error":"x"})"},
      {FaultStep::reply(401, R"({"message":"Other"})"),
       [](auto e) { return vx::test::as<UnauthorisedException>(e) && !vx::test::as<SessionEndedException>(e); },
       "Other"},
      {FaultStep::reply(404, "gone"), [](auto e) { return vx::test::as<FetchDataException>(e) != nullptr; },
       "Error During Communication: Error occurred while Communication with Server with StatusCode : 404. Trace: gone"},
      {FaultStep::reply(202, "{}"), [](auto e) { return vx::test::as<FetchDataException>(e) != nullptr; },
       "Error During Communication: Error occurred while Communication with Server with StatusCode : 202. Trace: {}"},
      {FaultStep::reply(422, R"({"message":"The name field is required.","errors":{"name":["required"]}})"),
       [](auto e) { return vx::test::as<UnprocessableContentException>(e) && !vx::test::as<UnauthorisedException>(e); },
       "The name field is required."},
      {FaultStep::reply(500, R"({"message":"Server Error"})"),
       [](auto e) { return vx::test::as<InternalServerException>(e) != nullptr; }, "Server Error"},
      {FaultStep::reply(500, "<html>"), [](auto e) { return vx::test::as<vx::JsonFormatError>(e) != nullptr; },
       nullptr},
  };
  for (const auto& c : cases) {
    standin->scriptFaults("GET", "/api/v1/patients/p1", {c.reply});
    const std::exception_ptr error = failure(TestPatient().fetchById("p1"));
    EXPECT_TRUE(c.isExpected(error)) << c.reply.status;
    if (c.text) {
      std::string text;
      vx::test::as<std::exception>(error, &text);
      EXPECT_EQ(text, c.text);
    }
  }
  // None of these replies may log the user out, not even the 401, whose message "Other" does not
  // stand for a lost session.
  EXPECT_TRUE(logout.calls.empty());
}

// A reply that means the session is lost must log out exactly once, without calling the server,
// and then still fail the request. Replies about the tenant token or the client application also
// make the logout forget the tenant; the others keep it.
TEST_F(JsonApi, ALostSessionLogsOutAndThenFailsWithSessionEnded) {
  struct Case {
    FaultStep reply;
    bool forgetTenant;
    const char* message;
  };
  const Case cases[] = {
      {FaultStep::unauthenticated(), false, "Invalid session. Please login again."},
      {FaultStep::reply(401, R"({"errors":[{"title":"Unauthorized"}]})"), false,
       "Invalid session. Please login again."},
      {FaultStep::invalidTenantToken(), true, "Invalid session. Please login again."},
      {FaultStep::reply(403, R"({"message":"Unknown client application."})"), true,
       "Invalid session. Please login again."},
      {FaultStep::forbidden(), false, "Invalid user session. Please login again."},
      {FaultStep::reply(403, "{}"), false, "Invalid user session. Please login again."},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so that the count of one below belongs to this reply alone.
    logout.calls.clear();
    standin->scriptFaults("GET", "/api/v1/patients/p1", {c.reply});
    const std::exception_ptr error = failure(TestPatient().fetchById("p1"));
    EXPECT_NE(vx::test::as<SessionEndedException>(error), nullptr) << c.reply.body;
    ASSERT_EQ(logout.calls.size(), 1u) << c.reply.body;
    EXPECT_TRUE(logout.calls[0].skipServerCall);
    EXPECT_EQ(logout.calls[0].forgetTenant, c.forgetTenant) << c.reply.body;
    EXPECT_EQ(logout.calls[0].errorMessage, c.message);
  }

  // Without a mounted view nobody is logged out: 401 and 403 are plain UnauthorisedException.
  logout.mounted = false;
  logout.calls.clear();
  // The same two replies that logged out above are used again, so the missing view is the only
  // difference.
  for (const FaultStep& reply : {FaultStep::unauthenticated(), FaultStep::invalidTenantToken()}) {
    standin->scriptFaults("GET", "/api/v1/patients/p1", {reply});
    const std::exception_ptr error = failure(TestPatient().fetchById("p1"));
    EXPECT_NE(vx::test::as<UnauthorisedException>(error), nullptr);
    EXPECT_EQ(vx::test::as<SessionEndedException>(error), nullptr);
  }
  EXPECT_TRUE(logout.calls.empty());
}

// The clock is a fake one, so the 30 seconds pass at once. The transport's time-out must reach the
// caller as ConnectionFailedException and be reported to the connectivity watch once.
TEST_F(JsonApi, ATimeOutBecomesConnectionFailedAndTellsTheConnectivityWatch) {
  standin->scriptFaults("GET", "/api/v1/patients/p1", {FaultStep::stallBeforeHeaders()});
  auto call = start(TestPatient().fetchById("p1"));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  EXPECT_EQ(clock.nextDue(), std::optional<std::chrono::milliseconds>(30s));
  clock.advance(30s);
  waitFor(call);
  std::string text;
  const auto* failed = vx::test::as<ConnectionFailedException>(call->error, &text);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(text, "Couldn't reach the Veltrix servers. Please check your internet connection and try again.");
  EXPECT_EQ(offline.reports, 1);
}

// Separates a save whose outcome is unknown from one that surely did not happen. After the request
// has gone out, a repeat could store the record twice, so the caller gets its own exception; a
// read, or a save that was refused a connection, is a plain connection failure.
TEST_F(JsonApi, ASaveThatWentOutWithoutAnAnswerIsUnconfirmedAndOneNeverSentIsNot) {
  const std::string unconfirmed = UnconfirmedSaveException::defaultMessage().toStdString();
  const std::string unreached = ConnectionFailedException::defaultMessage().toStdString();
  struct Case {
    const char* name;
    FaultStep fault;
    bool storesIt;
  };
  for (const Case& c : {Case{"dropped before the reply", FaultStep::dropAfterRequest(), false},
                        Case{"reply lost after the write", FaultStep::dropAfterWrite(), true}}) {
    SCOPED_TRACE(c.name);
    standin->scriptFaults("POST", "/api/v1/patients", {c.fault});
    TestPatient p;
    p.firstName = QString::fromLatin1(c.name);
    std::string text;
    EXPECT_NE(vx::test::as<UnconfirmedSaveException>(failure(p.create()), &text), nullptr);
    EXPECT_EQ(text, unconfirmed);
    EXPECT_FALSE(p.id);
    const auto stored = standin->store().all("api/v1", "patients");
    // Counts by the row's own first name, so a record stored for one row cannot be taken for the
    // other's. Exactly one copy after the lost reply also shows that the save was not repeated.
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [&](const auto& r) { return r.attributes.value("first_name", "") == c.name; }),
              c.storesIt ? 1 : 0);
  }
  // A read is no save: the same fault is no more than a failed connection.
  standin->scriptFaults("GET", "/api/v1/patients/p1", std::vector<FaultStep>(3, FaultStep::dropAfterRequest()));
  diagnostics.failures.clear();
  auto read = start(TestPatient().fetchById("p1"));
  // A GET is tried three times, hence the three scripted drops. Each failure must be recorded
  // before the clock moves on, because only then is the wait of 500 ms, and after it the one of
  // 1500 ms, about to run.
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 1; }));
  clock.advance(500ms);
  ASSERT_TRUE(vx::test::spinUntil([&] { return diagnostics.failures.size() == 2; }));
  clock.advance(1500ms);
  waitFor(read);
  std::string text;
  EXPECT_EQ(vx::test::as<UnconfirmedSaveException>(read->error), nullptr);
  ASSERT_NE(vx::test::as<ConnectionFailedException>(read->error, &text), nullptr);
  EXPECT_EQ(text, unreached);
  // Nothing listens: the save never left, so it is no more than a failed connection either.
  const int port = standin->port();
  standin->stop();
  TestPatient p;
  const std::exception_ptr refused = failure(p.create());
  EXPECT_EQ(vx::test::as<UnconfirmedSaveException>(refused), nullptr);
  ASSERT_NE(vx::test::as<ConnectionFailedException>(refused, &text), nullptr);
  EXPECT_EQ(text, unreached);
  ASSERT_EQ(standin->start(port), port);
}

// Cancelling belongs to the record, not to a single call: the running fetch ends with
// RequestCancelledException, and a later fetch on the same record fails without sending anything.
// Neither is reported as being offline.
TEST_F(JsonApi, CancellingARecordsRequestsIsNotAConnectionFailure) {
  standin->scriptFaults("GET", "/api/v1/patients/p1", {FaultStep::stallBeforeHeaders()});
  TestPatient record;
  auto call = start(record.fetchById("p1"));
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  record.cancelHttpRequests();
  waitFor(call);
  EXPECT_NE(vx::test::as<RequestCancelledException>(call->error), nullptr);
  EXPECT_EQ(offline.reports, 0);
  const auto before = standin->requestCount();
  EXPECT_NE(vx::test::as<RequestCancelledException>(failure(record.fetchById("p1"))), nullptr);
  EXPECT_EQ(standin->requestCount(), before);
}

TEST_F(JsonApi, AFilterValueArrivesUnchangedAndAddsNoParameter) {
  // Holds the characters that have a meaning in a query. Left unencoded, the filter would end at
  // the "&" and arrive as "a", and the second record stored below would be returned instead of the
  // first.
  const std::string value = "a&b=c#d e+f%";
  standin->put("api/v1", "patients", Json{{"first_name", value}});
  standin->put("api/v1", "patients", Json{{"first_name", "a"}});
  vx::data::FetchManyQuery q;
  q.filters["first_name"] = value;
  const auto page = run(TestPatient().fetchMany(q));
  const auto sent = *standin->lastRequest();
  // One parameter in total: no stray "b" split off from the value, and no sort or page parameters
  // that were not asked for.
  EXPECT_EQ(sent.query.size(), 1u);
  EXPECT_EQ(sent.param("filter[first_name]"), value);
  ASSERT_EQ(page.resources.size(), 1);
  EXPECT_EQ(page.resources[0].firstName, QString::fromStdString(value));
}

TEST_F(JsonApi, RecordIdsArePercentEncodedPathSegments) {
  // Encoding the slashes and the question mark keeps the id one segment. Sent as it stands, it
  // would climb out of patients into tenants and turn "y" into a query.
  const auto error = failure(TestPatient().fetchById("../tenants/x?y"));
  EXPECT_NE(vx::test::as<FetchDataException>(error), nullptr);  // 404 for that id, not another resource
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients/..%2Ftenants%2Fx%3Fy");
}

// A PATCH or DELETE without an id would address the whole collection, so both fail before a
// request is made.
TEST_F(JsonApi, UpdateOrDeleteWithoutIdSendsNothing) {
  TestPatient p;
  EXPECT_NE(vx::test::as<ModelIdentifierException>(failure(p.update())), nullptr);
  EXPECT_NE(vx::test::as<ModelIdentifierException>(failure(p.destroy())), nullptr);
  EXPECT_EQ(standin->requestCount(), 0u);
}

// Percent-encoding cannot help with these: an empty id leaves the collection's path, and "." and
// ".." are dot segments, which URL handling resolves away. For example, patients/.. would become
// the parent path.
TEST_F(JsonApi, IdsAndActionNamesThatAreNoPathSegmentAreRefusedBeforeSending) {
  for (const QString bad : {"", ".", ".."}) {
    EXPECT_NE(vx::test::as<ModelIdentifierException>(failure(TestPatient().fetchById(bad))), nullptr)
        << bad.toStdString();
    TestPatient p;
    p.id = bad;
    EXPECT_NE(vx::test::as<ModelIdentifierException>(failure(p.update())), nullptr) << bad.toStdString();
    EXPECT_NE(vx::test::as<ModelIdentifierException>(failure(p.destroy())), nullptr) << bad.toStdString();
  }
  // The action is a path segment behind the record's id, so it falls under the same rule even
  // though the id "e1" is fine.
  for (const QString action : {".", ".."}) {
    Json attributes = Json::object();
    EXPECT_NE(vx::test::as<ModelIdentifierException>(
                  failure(TestExam().driverUpdate("exams", RecordPath("e1", action), attributes))),
              nullptr)
        << action.toStdString();
  }
  EXPECT_EQ(standin->requestCount(), 0u);
  // Dots inside an id are only characters of it.
  failure(TestPatient().fetchById("..."));
  // Three dots are no dot segment, so the id is sent as it is. Only the target matters here; the
  // result of the fetch is ignored.
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients/...");
}

// A success status is not enough: the reply must hold a record with a string id. The four bodies
// have null data, no data at all, a record without an id, and one whose id is the number 7.
TEST_F(JsonApi, ACreateOrFetchWhoseReplyHoldsNoRecordWithAnIdFails) {
  for (const char* reply :
       {R"({"data": null})", R"({"meta": {}})", R"({"data": {"type": "patients", "attributes": {}}})",
        R"({"data": {"type": "patients", "id": 7, "attributes": {}}})"}) {
    standin->scriptFaults("POST", "/api/v1/patients", {FaultStep::reply(201, reply)});
    TestPatient p;
    p.firstName = "A";
    EXPECT_NE(vx::test::as<vx::JsonTypeError>(failure(p.create())), nullptr) << reply;
    // The failed create must not leave the record looking saved, since a set id would let a later
    // update or destroy go ahead.
    EXPECT_FALSE(p.id) << reply;
    standin->scriptFaults("GET", "/api/v1/patients/p1", {FaultStep::reply(200, reply)});
    EXPECT_NE(vx::test::as<vx::JsonTypeError>(failure(TestPatient().fetchById("p1"))), nullptr) << reply;
  }
}

// Headers are built from the stored preferences at the time of the call. A missing value becomes
// the literal text "null" instead of dropping the header, while a tenant slug that is not
// acceptable stops the request altogether.
TEST_F(JsonApi, HeadersFromTheStoreAbsentValuesAsNullAndBadSlugsRefused) {
  store().values.remove("preference_user_bearer_token_key");
  store().values.remove("preference_tenant_token_key");
  const HttpHeaders headers = TestPatient().buildJsonApiHeaders();
  EXPECT_EQ(headerValue(headers, "Authorization"), "Bearer null");
  EXPECT_EQ(headerValue(headers, "X-Tenant-Token"), "null");

  store().values.insert("preference_tenant_key", "../evil");
  EXPECT_NE(vx::test::as<TenantSlugException>(failure(TestPatient().fetchById("p1"))), nullptr);
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(JsonApi, LandlordRecordsUseTheirNamespace) {
  // A record type made only for this test. It shows what a record needs: a type name and options
  // for the base, plus a fields() list that ties JSON names to members.
  class Meridian : public vx::data::JsonApiRecord<Meridian> {
  public:
    Meridian() : JsonApiRecord(QStringLiteral("meridians"), {}, landlord()) {}
    // Static because it runs as an argument of the base constructor, before the record exists.
    // Only the namespace is changed; the other options keep their defaults.
    static vx::data::JsonApiModelOptions landlord() {
      vx::data::JsonApiModelOptions o;
      o.nameSpace = QStringLiteral("api/landlord");
      return o;
    }
    std::optional<QString> name;
    // The base fields must be joined in. A list with "name" alone would leave out the ones that
    // the base provides.
    static auto fields() {
      return std::tuple_cat(vx::data::baseFields<Meridian>(),
                            std::make_tuple(vx::data::field<Meridian>("name", &Meridian::name)));
    }
    bool operator==(const Meridian&) const = default;
  };
  standin->put("api/landlord", "meridians", Json{{"name", "Lung"}});
  const auto page = run(Meridian().fetchMany());
  // The namespace replaces the usual api/v1 in front of the type name.
  EXPECT_EQ(standin->lastRequest()->path, "/api/landlord/meridians");
  ASSERT_EQ(page.resources.size(), 1);
  EXPECT_EQ(page.resources[0].name, "Lung");
}

}  // namespace
