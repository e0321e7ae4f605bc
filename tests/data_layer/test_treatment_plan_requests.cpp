// The requests of treatment plans, plan points, plan foods and the reference lists, against the
// cloud stand-in.

#include <gtest/gtest.h>

#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/meridian_pattern.h"
#include "data_layer/models/treatment_plan.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "support/zone_scope.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using standin::CapturedRequest;
using standin::FaultStep;
using standin::RouteReply;

namespace {

// Content type given with the scripted replies, whose bodies are JSON:API documents.
const char* kJsonApi = "application/vnd.api+json";

// Shared base of the tests below. It adds a view of the requests recorded after a given point and
// a shortcut for a plan known only by its id.
class TreatmentPlanRequests : public StandinTest {
protected:
  // The requests after `from`.
  std::vector<CapturedRequest> since(std::size_t from) const {
    // The list is copied into a local first, so both iterators belong to the same container. The
    // start is clamped to its size: with 2 requests recorded, a `from` of 5 gives an empty vector
    // instead of an iterator past the end.
    auto all = standin->requests();
    return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
  }
  // Only the id is set and the other fields keep their defaults. That is enough for the actions,
  // which address a plan by id, and for naming a plan as the parent of a point or food.
  TreatmentPlan planWithId(const char* id) {
    TreatmentPlan plan;
    plan.id = QString::fromUtf8(id);
    return plan;
  }
};

// A reply body holding one plan plus the given `included` array. The plan resource carries no
// `relationships`, so a test that reads `points` from the result relies on included points being
// picked up without any linkage.
Json planDocument(const char* id, Json included) {
  return Json{
      {"data",
       {{"type", "treatment-plans"}, {"id", id}, {"attributes", {{"locked", false}, {"treatment_method", "Needles"}}}}},
      {"included", std::move(included)}};
}

// One point as it appears in `included`. The item number is 3 for every point built here, and the
// add-points test checks for that value.
Json pointResource(const char* id, const char* name) {
  return Json{{"type", "treatment-plan-points"}, {"id", id}, {"attributes", {{"item_name", name}, {"item_id", 3}}}};
}

// The clock stands still for the whole test, so the instant in the filter is the same in every
// round and only the offset after the second comma follows the zone.
TEST_F(TreatmentPlanRequests, DayPlanFilterCarriesTheInstantAndTheLocalOffset) {
  // 00:30 UTC on 1 January: still 31 December in St. John's, morning in Kolkata.
  clock.setNow(TimePoint(std::chrono::seconds(1767225600)) + std::chrono::minutes(30));
  struct Case {
    const char* tz;
    const char* offset;
  };
  // The offset has unpadded hours, a sign only when negative, and six decimals on the seconds. The
  // date is in January, so St. John's is on standard time, 3:30 behind UTC.
  const Case cases[] = {
      {"America/St_Johns", "-3:30:00.000000"}, {"Asia/Kolkata", "5:30:00.000000"}, {"UTC", "0:00:00.000000"}};
  for (const Case& c : cases) {
    ZoneScope zone(c.tz);
    // Queued anew in each round, one scripted reply for the one request that the round sends.
    standin->scriptFaults(
        "GET", "/api/v1/treatment-plans",
        {FaultStep::reply(200, planDocument("tp-1", Json::array({pointResource("pt-1", "LU 9")})).dump(), kJsonApi)});
    const std::size_t before = standin->requestCount();
    const TreatmentPlan plan =
        run(TreatmentPlan().fetchPatientDate("p-1", Timestamp::nowUtc(), {"points", "recommendations", "note"}));
    const auto sent = since(before);
    // Fatal on purpose: the lines below index `sent[0]`, which must exist.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("filter[patient_date_pair]"), std::string("p-1,2026-01-01T00:30:00.000Z,") + c.offset)
        << c.tz;
    // The caller named points, recommendations, note. The order on the wire does not follow the
    // order of the argument.
    EXPECT_EQ(sent[0].param("include"), "note,points,recommendations");
    // This query asks for a single plan, so it carries neither paging nor sorting, unlike the list
    // queries further down, which send a page size of 999.
    EXPECT_FALSE(sent[0].param("page[size]").has_value());
    EXPECT_FALSE(sent[0].param("sort").has_value());
    EXPECT_EQ(plan.id, "tp-1");
    EXPECT_EQ(plan.treatmentMethod, "Needles");
    ASSERT_TRUE(plan.points.has_value());
    EXPECT_EQ(plan.points->at(0).itemName, "LU 9");
  }
  const std::size_t before = standin->requestCount();
  // A name the plan does not accept as an include raises the exception before anything is sent,
  // which the unchanged request count confirms.
  EXPECT_THROW(run(TreatmentPlan().fetchPatientDate("p-1", Timestamp::nowUtc(), {"foods"})), data::ParamException);
  EXPECT_EQ(standin->requestCount(), before);
}

TEST_F(TreatmentPlanRequests, DayPlanQueryAnsweredWithAListIsNotAPlan) {
  // A page of plans (here of none), the answer of an ordinary list query, is not the one plan asked for.
  standin->scriptFaults(
      "GET", "/api/v1/treatment-plans",
      {FaultStep::reply(200, R"({"data":[],"meta":{"page":{"currentPage":1,"total":0}}})", kJsonApi)});
  // An empty `data` array is not read as "no plan for that day": the caller gets a type error, not
  // a blank plan.
  EXPECT_THROW(run(TreatmentPlan().fetchPatientDate("p-1", Timestamp::nowUtc(), {})), JsonTypeError);
}

// The date sent is the calendar day in UTC, whatever the local zone says. In Kolkata it is already
// 1 January at 23:30 UTC, yet 2025-12-31 is sent.
TEST_F(TreatmentPlanRequests, RepeatTreatmentSendsTheUtcDayAtMidnight) {
  std::vector<CapturedRequest> seen;
  std::vector<std::string> ids;
  // The handler holds references to both vectors, so they are declared before it and have to
  // outlive the last request of the test.
  standin->setAction("treatment-plans", "repeat-treatment", [&](const CapturedRequest& r, const std::string& id) {
    seen.push_back(r);
    ids.push_back(id);
    return RouteReply{200, Json::object()};
  });
  const TimePoint newYear = TimePoint(std::chrono::seconds(1767225600));
  struct Case {
    const char* tz;
    TimePoint now;
    const char* date;
  };
  // The UTC case lies one microsecond before midnight and must still give 31 December, which shows
  // that the time is cut down to the day and not rounded. The text sent has no zone suffix.
  const Case cases[] = {
      {"Asia/Kolkata", newYear - std::chrono::minutes(30), "2025-12-31T00:00:00.000"},  // 05:00 on 1 January locally
      {"America/St_Johns", newYear + std::chrono::minutes(30),
       "2026-01-01T00:00:00.000"},  // 21:00 on 31 December locally
      {"UTC", newYear - std::chrono::microseconds(1), "2025-12-31T00:00:00.000"},
  };
  for (const Case& c : cases) {
    ZoneScope zone(c.tz);
    clock.setNow(c.now);
    // The coroutine takes the plan as a by-value parameter, which is kept in the coroutine frame
    // across the suspension. It captures nothing, since captures would live in the temporary
    // lambda instead. The result of the action is dropped and `true` returned, so that `run` has a
    // value to hand back.
    run([](TreatmentPlan plan) -> QCoro::Task<bool> {
      auto request = plan.repeatTreatment(QStringLiteral("tp-old"), QStringLiteral("custom-treatments"));
      co_await request;
      co_return true;
    }(planWithId("tp-today")));
    // Calling `back()` on an empty vector is undefined, so the test stops here if no request
    // arrived. `ids` is filled together with `seen` and is covered by the same check.
    ASSERT_FALSE(seen.empty());
    const CapturedRequest& r = seen.back();
    EXPECT_EQ(r.method, "PATCH");
    // Path and body name the plan passed as the source, tp-old, and not tp-today, the plan the
    // method is called on.
    EXPECT_EQ(r.path, "/api/v1/treatment-plans/tp-old/vx-actions/repeat-treatment");
    EXPECT_EQ(ids.back(), "tp-old");
    // The bodies are compared as text, so the order of keys counts as well as their values.
    EXPECT_EQ(
        bodyOf(r).dump(),
        std::string(
            R"({"data":{"type":"treatment-plans","id":"tp-old","attributes":{"section":"custom-treatments","date":")") +
            c.date + "\"}}}")
        << c.tz;
  }
}

TEST_F(TreatmentPlanRequests, ActionsWithoutAnIdSendNothing) {
  // The actions yield different task types. This wrapper awaits any of them and returns a
  // `Task<bool>`, so they fit one function type in the table below. An exception from the awaited
  // task passes through to `run`.
  auto awaitDone = [](auto task) -> QCoro::Task<bool> {
    co_await task;
    co_return true;
  };
  TreatmentPlan plan;  // no id
  // This plan does have an id. Its entry in the table fails because the source id is absent, so
  // the plan's own id is not used as a fallback.
  TreatmentPlan today = planWithId("tp-today");
  TreatmentPlanPoint point;
  TreatmentPlanFood food;
  // Each entry is a callable that starts nothing until it is invoked. The models and the wrapper
  // are captured by reference and must stay alive until the loop is done.
  const std::vector<std::pair<const char*, std::function<QCoro::Task<bool>()>>> actions = {
      {"update", [&] { return awaitDone(plan.update()); }},
      {"delete", [&] { return awaitDone(plan.destroy()); }},
      {"addPoints", [&] { return awaitDone(plan.addPoints({point})); }},
      {"updateRecommendation", [&] { return awaitDone(plan.updateRecommendation("li-1", true)); }},
      {"repeatTreatment", [&] { return awaitDone(today.repeatTreatment(std::nullopt, "points")); }},
      {"point update", [&] { return awaitDone(point.update()); }},
      {"point delete", [&] { return awaitDone(point.destroy()); }},
      {"food delete", [&] { return awaitDone(food.destroy()); }},
  };
  // Both creating the task and running it happen inside the macro, so the exception is caught
  // whether it is raised at the call or on awaiting.
  for (const auto& [name, action] : actions) EXPECT_THROW(run(action()), data::ModelIdentifierException) << name;
  EXPECT_EQ(standin->requestCount(), 0u);
}

// Points travel as plain objects in the plan's attributes, not as resources of their own. The id
// and sort order set on the first point do not appear in the expected body.
TEST_F(TreatmentPlanRequests, AddPointsPostsEveryPointWithTheSixKeys) {
  std::vector<CapturedRequest> seen;
  standin->setAction("treatment-plans", "add-points", [&](const CapturedRequest& r, const std::string&) {
    seen.push_back(r);
    return RouteReply{
        200, planDocument("tp-1", Json::array({pointResource("pt-1", "LU 9"), pointResource("pt-2", "Shenmen")}))};
  });
  TreatmentPlanPoint lu9;
  lu9.id = "ignored";
  lu9.itemName = "LU 9";
  lu9.itemType = "body";
  lu9.left = true;
  lu9.treatmentModality = "tonify";
  lu9.itemReason = "Y/Y";
  lu9.sortOrder = 0;
  TreatmentPlanPoint shenmen;
  shenmen.itemName = "Shenmen";
  shenmen.itemType = "ear";
  // Clearing the field differs from leaving it alone: an untouched side is sent as `false`, as
  // with `left` here, while a cleared one is sent as `null`.
  shenmen.right.reset();
  TreatmentPlan plan = planWithId("tp-1");
  const TreatmentPlan answered = run(plan.addPoints({lu9, shenmen}));

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api/v1/treatment-plans/tp-1/vx-actions/add-points");
  // Unset texts are sent as `null`, so every point has the same six keys. Creating a single point,
  // tested further down, leaves unset fields out instead.
  EXPECT_EQ(
      bodyOf(seen[0]).dump(),
      R"({"data":{"type":"treatment-plans","id":"tp-1","attributes":{"treatment-points":[)"
      R"({"item_name":"LU 9","item_type":"body","left":true,"right":false,"treatment_modality":"tonify","item_reason":"Y/Y"},)"
      R"({"item_name":"Shenmen","item_type":"ear","left":false,"right":null,"treatment_modality":null,"item_reason":null}]}}})");
  // The returned plan is built from the reply, with its points in the order of `included`.
  ASSERT_TRUE(answered.points.has_value());
  EXPECT_EQ(answered.points->size(), 2);
  EXPECT_EQ(answered.points->at(1).itemName, "Shenmen");
  EXPECT_EQ(answered.points->at(1).itemId, 3);
}

// An absent flag and a `false` flag mean different things: the first leaves its key out, the
// second sends it. With home absent and office `false`, only `treated_in_office` joins the item's
// id.
TEST_F(TreatmentPlanRequests, UpdateRecommendationSendsOnlyTheGivenFlags) {
  std::vector<CapturedRequest> seen;
  standin->setAction("treatment-plans", "update-recommendation", [&](const CapturedRequest& r, const std::string&) {
    seen.push_back(r);
    return RouteReply{200, Json{{"data",
                                 {{"type", "treatment-plan-recommendations"},
                                  {"id", "r-1"},
                                  {"attributes", {{"library_item_uuid", "li-1"}, {"treat_at_home", true}}}}}}};
  });
  struct Case {
    std::optional<bool> home, office;
    const char* attributes;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, R"({"library_item_uuid":"li-1"})"},
      {true, std::nullopt, R"({"library_item_uuid":"li-1","treat_at_home":true})"},
      {std::nullopt, false, R"({"library_item_uuid":"li-1","treated_in_office":false})"},
      {false, true, R"({"library_item_uuid":"li-1","treat_at_home":false,"treated_in_office":true})"},
  };
  TreatmentPlan plan = planWithId("tp-1");
  for (const Case& c : cases) {
    const Json reply = run(plan.updateRecommendation("li-1", c.home, c.office));
    // The id is read at the top level, so the call hands back the resource itself, without the
    // surrounding `data` member.
    EXPECT_EQ(reply.value("id", ""), "r-1");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().method, "PATCH");
    EXPECT_EQ(seen.back().path, "/api/v1/treatment-plans/tp-1/vx-actions/update-recommendation");
    const Json data = bodyOf(seen.back())["data"];
    EXPECT_EQ(data["id"], "tp-1");
    EXPECT_EQ(data["attributes"].dump(), c.attributes);
  }
}

TEST_F(TreatmentPlanRequests, PlanUpdateSendsItsParentsAsRelationshipsAndNoLists) {
  standin->defineRelation("treatment-plans", "note", {"notes", "belongsTo", "note_uuid"});
  standin->put("api/v1", "treatment-plans", Json{{"locked", false}}, "tp-1");
  TreatmentPlan plan = TreatmentPlan::fromJson(fixture("treatment_plan.json"));
  run(plan.update());
  const Json data = bodyOf(*standin->lastRequest())["data"];
  EXPECT_EQ(standin->lastRequest()->path, "/api/v1/treatment-plans/tp-1");
  // Times are written with three decimals when they fall on a whole millisecond and with six
  // otherwise, hence .120Z next to .120001Z. An empty deletion time is sent as `null`.
  EXPECT_EQ(data["attributes"].dump(),
            R"({"created_at":"2024-03-05T14:07:09.120Z","updated_at":"2024-03-05T14:07:09.120001Z","deleted_at":null,)"
            R"("last_edited_by":"Dr. Lane","locked":false,"treatment_method":"Needles"})");
  EXPECT_EQ(data["relationships"].dump(), R"({"note":{"data":{"type":"notes","id":"n-1"}}})");
}

TEST_F(TreatmentPlanRequests, PointCreateTakesTheItemNumber) {
  TreatmentPlanPoint p;
  p.itemName = "LU 9";
  p.plan = planWithId("tp-1");
  // The two replies are used up in order: the first `create` gets the number 7.0, the second gets
  // the text "7".
  standin->scriptFaults(
      "POST", "/api/v1/treatment-plan-points",
      {FaultStep::reply(201, R"({"data":{"type":"treatment-plan-points","id":"pt-9","attributes":{"item_id":7.0}}})",
                        kJsonApi),
       FaultStep::reply(201, R"({"data":{"type":"treatment-plan-points","id":"pt-10","attributes":{"item_id":"7"}}})",
                        kJsonApi)});
  // `create` updates the object it is called on, so the id and item number from the reply are read
  // from `p` itself. A float with a whole value is accepted, so 7.0 becomes 7.
  run(p.create());
  EXPECT_EQ(p.id, "pt-9");
  EXPECT_EQ(p.itemId, 7);
  const Json data = bodyOf(*standin->lastRequest())["data"];
  // Fields without a value are left out, while the four flags are sent with their defaults, of
  // which only `treated_in_office` is true. The parent plan goes into `relationships`.
  EXPECT_EQ(data["attributes"].dump(),
            R"({"item_name":"LU 9","left":false,"right":false,"treat_at_home":false,"treated_in_office":true})");
  EXPECT_EQ(data["relationships"].dump(), R"({"plan":{"data":{"type":"treatment-plans","id":"tp-1"}}})");

  TreatmentPlanPoint other;
  // A number in quotes is refused, not converted, and the item number stays unset after the
  // exception.
  EXPECT_THROW(run(other.create()), JsonTypeError);
  EXPECT_EQ(other.itemId, std::nullopt);
}

// Symptoms already held by the entry survive a reply without any, and are replaced by those of a
// reply that brings some.
TEST_F(TreatmentPlanRequests, FoodCreateIncludesSymptomsWhenTheReplyHasThem) {
  standin->defineRelation("treatment-plan-foods", "symptoms",
                          {"meridian-pattern-symptoms", "hasMany", "treatment_plan_food_uuid"});
  reference::MeridianPatternSymptom earlier;
  earlier.keySymptoms = "earlier";
  TreatmentPlanFood entry;
  entry.plan = planWithId("tp-1");
  entry.meridianUuid = "m-lu";
  entry.patternUuid = "pa-1";
  entry.meridian = reference::Meridian();
  entry.meridian->id = "m-lu";
  // Food and symptoms are filled in to show that neither reaches the request body, which holds
  // just the two uuids and the two relationships.
  entry.food = QList<reference::Food>{reference::Food()};
  entry.symptoms = QList<reference::MeridianPatternSymptom>{earlier};

  // The stand-in's own answer: no symptoms are linked to the new entry, so there are none in it.
  run(entry.create());
  const CapturedRequest sent = *standin->lastRequest();
  EXPECT_EQ(sent.target, "/api/v1/treatment-plan-foods?include=symptoms");
  const Json data = bodyOf(sent)["data"];
  EXPECT_EQ(data["attributes"].dump(), R"({"meridian_uuid":"m-lu","pattern_uuid":"pa-1"})");
  EXPECT_EQ(
      data["relationships"].dump(),
      R"({"plan":{"data":{"type":"treatment-plans","id":"tp-1"}},"meridian":{"data":{"type":"meridians","id":"m-lu"}}})");
  ASSERT_TRUE(entry.id.has_value());
  // The reply had no symptoms, and this is not taken as an empty list: the earlier one is still
  // there.
  EXPECT_EQ(entry.symptoms, (QList<reference::MeridianPatternSymptom>{earlier}));

  const Json withSymptoms{
      {"data", {{"type", "treatment-plan-foods"}, {"id", "tf-2"}, {"attributes", {{"meridian_uuid", "m-lu"}}}}},
      {"included",
       Json::array(
           {Json{{"type", "meridian-pattern-symptoms"}, {"id", "s-1"}, {"attributes", {{"key_symptoms", "fatigue"}}}},
            Json{{"type", "meridian-pattern-symptoms"}, {"id", "s-2"}, {"attributes", {{"key_symptoms", "cold"}}}}})}};
  standin->scriptFaults("POST", "/api/v1/treatment-plan-foods", {FaultStep::reply(201, withSymptoms.dump(), kJsonApi)});
  // The copy starts with the earlier symptom, so the size of 2 checked below shows that the
  // reply's list takes its place. Appending would give 3.
  TreatmentPlanFood second = entry;
  // Without an id the copy counts as a new entry, and tf-2 can only have come from the reply.
  second.id.reset();
  run(second.create());
  EXPECT_EQ(second.id, "tf-2");
  ASSERT_TRUE(second.symptoms.has_value());
  ASSERT_EQ(second.symptoms->size(), 2);
  EXPECT_EQ(second.symptoms->at(0).keySymptoms, "fatigue");
  EXPECT_EQ(second.symptoms->at(1).id, "s-2");
}

TEST_F(TreatmentPlanRequests, FoodListAsksForTheWholePlanAndNeverForFood) {
  // Names are derived by suffix: "meridian" gives the type `meridians` and the key
  // `meridian_uuid`.
  for (const char* name : {"meridian", "pattern"})
    standin->defineRelation("treatment-plan-foods", name,
                            {std::string(name) + "s", "belongsTo", std::string(name) + "_uuid"});
  standin->defineRelation("treatment-plan-foods", "symptoms",
                          {"meridian-pattern-symptoms", "hasMany", "treatment_plan_food_uuid"});
  // Meridians are stored under `api/landlord` and the food entries that point to them under
  // `api/v1`, so the relation crosses the two namespaces.
  standin->put("api/landlord", "meridians", Json{{"name", "LU"}}, "m-lu");
  standin->put("api/v1", "treatment-plan-foods", Json{{"treatment_plan_uuid", "tp-1"}, {"meridian_uuid", "m-lu"}},
               "tf-1");
  // An entry of another plan, there to show that the filter works: only tf-1 may come back.
  standin->put("api/v1", "treatment-plan-foods", Json{{"treatment_plan_uuid", "tp-2"}}, "tf-2");

  const auto page = run(TreatmentPlanFood().fetchMany(Json{{"treatment_plan_uuid", "tp-1"}},
                                                      {"symptoms", "food", "meridian", "pattern"}));
  const CapturedRequest sent = *standin->lastRequest();
  // "food" is accepted as an argument but left out of the query.
  EXPECT_EQ(sent.param("include"), "meridian,pattern,symptoms");
  EXPECT_EQ(sent.param("page[size]"), "999");
  EXPECT_EQ(sent.param("filter[treatment_plan_uuid]"), "tp-1");
  // One page of up to 999 entries is requested, without a page number.
  EXPECT_FALSE(sent.param("page[number]").has_value());
  ASSERT_EQ(page.resources.size(), 1);
  EXPECT_EQ(page.resources[0].id, "tf-1");

  // When "food" is the only name given, nothing remains to include and the parameter is dropped
  // altogether, not sent empty.
  run(TreatmentPlanFood().fetchMany(Json::object(), {"food"}));
  EXPECT_FALSE(standin->lastRequest()->param("include").has_value());

  const std::size_t before = standin->requestCount();
  // "foods", unlike "food", is an unknown name and is refused before a request goes out.
  EXPECT_THROW(run(TreatmentPlanFood().fetchMany(Json::object(), {"foods"})), data::ParamException);
  EXPECT_EQ(standin->requestCount(), before);
}

TEST_F(TreatmentPlanRequests, ReferenceListsComeFromTheSharedNamespace) {
  standin->defineRelation("meridian-patterns", "meridian", {"meridians", "belongsTo", "meridian_uuid"});
  standin->defineRelation("meridian-patterns", "pattern", {"patterns", "belongsTo", "pattern_uuid"});
  standin->defineRelation("meridian-patterns", "symptoms",
                          {"meridian-pattern-symptoms", "hasMany", "meridian_pattern_uuid"});
  standin->defineRelation("meridians", "point-function-to-point-info",
                          {"point-function-to-point-info", "hasMany", "meridian_uuid"});
  standin->put("api/landlord", "meridians", Json{{"name", "LU"}, {"point_count", 11}}, "m-lu");
  standin->put("api/landlord", "point-function-to-point-info", Json{{"point_name", "LU 9"}, {"meridian_uuid", "m-lu"}},
               "pf-1");
  standin->put("api/landlord", "meridian-patterns", Json{{"meridian_uuid", "m-lu"}}, "mp-1");
  standin->put("api/landlord", "meridian-pattern-symptoms",
               Json{{"meridian_pattern_uuid", "mp-1"}, {"key_symptoms", "a"}}, "s-1");
  // A second symptom of the same pattern, so that the order of a to-many list can be checked: a,
  // then b.
  standin->put("api/landlord", "meridian-pattern-symptoms",
               Json{{"meridian_pattern_uuid", "mp-1"}, {"key_symptoms", "b"}}, "s-2");

  const auto patterns = run(reference::MeridianPattern().fetchMany({"symptoms", "pattern", "meridian"}));
  // The whole target is compared, which also fixes the order of the parameters and shows that
  // there are no others.
  EXPECT_EQ(standin->lastRequest()->target,
            "/api/landlord/meridian-patterns?include=meridian,pattern,symptoms&page[size]=999");
  ASSERT_EQ(patterns.resources.size(), 1);
  const auto& mp = patterns.resources[0];
  EXPECT_EQ(mp.meridian->name, "LU");
  ASSERT_TRUE(mp.symptoms.has_value());
  ASSERT_EQ(mp.symptoms->size(), 2);
  EXPECT_EQ(mp.symptoms->at(0).keySymptoms, "a");
  EXPECT_EQ(mp.symptoms->at(1).keySymptoms, "b");

  const auto channels = run(reference::Meridian().fetchMany({"point-function-to-point-info"}));
  EXPECT_EQ(standin->lastRequest()->target,
            "/api/landlord/meridians?include=point-function-to-point-info&page[size]=999");
  ASSERT_EQ(channels.resources.size(), 1);
  EXPECT_EQ(channels.resources[0].pointCount, 11);
  ASSERT_TRUE(channels.resources[0].pointFunctionToPointInfo.has_value());
  EXPECT_EQ(channels.resources[0].pointFunctionToPointInfo->at(0).pointName, "LU 9");

  const std::size_t before = standin->requestCount();
  // Each model has its own set of accepted includes. Both calls must fail before sending, so one
  // count taken beforehand serves for the two.
  EXPECT_THROW(run(reference::Meridian().fetchMany({"points"})), data::ParamException);
  EXPECT_THROW(run(reference::MeridianPattern().fetchMany({"foods"})), data::ParamException);
  EXPECT_EQ(standin->requestCount(), before);
}

}  // namespace
