// Today's treatment plan of a patient: its two requests, the operations on its points, foods,
// recommendations and note, the refresh flag, and what a failed save leaves published.

#include <gtest/gtest.h>

#include <stdexcept>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "support/zone_scope.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::currentTreatmentPlanProvider;
using vx::providers::officeVisitNeedsRefreshProvider;
using vx::providers::TreatmentPlanRecord;
using vx::standin::CapturedRequest;
using vx::standin::FaultStep;
using vx::standin::RouteReply;

namespace {

const char* const kPatient = "p-1";
// Body of the 422 replies scripted in several tests below. The tests look at the exception type
// and not at this text.
const Json kFailure = Json::parse(R"({"message":"The server refused."})");

// Every test starts with one stored plan for kPatient. Points and foods are tied to it through
// planId and have to be stored before load(), since the loaded record shows what the server held
// at that moment.
class CurrentTreatmentPlan : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    standin->definePlanRelations();
    // The creation time comes from the test clock and not from the wall clock, because the plan is
    // looked up by day and has to fall on the day the provider asks for.
    planId = standin->put("api/v1", "treatment-plans", Json{{"patient_uuid", kPatient}, {"created_at", nowText()}});
  }

  std::string nowText() const { return Timestamp::utc(clock.now()).toIsoString(); }
  // Adds the plan's id to the given attributes. The returned id is what the tests look for in
  // request paths and in the sorted list.
  std::string point(Json attributes) {
    attributes["treatment_plan_uuid"] = planId;
    return standin->put("api/v1", "treatment-plan-points", std::move(attributes));
  }
  std::string food(const std::string& meridian, const std::string& pattern) {
    return standin->put("api/v1", "treatment-plan-foods",
                        Json{{"treatment_plan_uuid", planId}, {"meridian_uuid", meridian}, {"pattern_uuid", pattern}});
  }
  // The provider has one member per patient id. The key is built anew on each call, and equal ids
  // lead to the same member.
  auto member() const { return currentTreatmentPlanProvider(QString::fromUtf8(kPatient)); }
  providers::CurrentTreatmentPlan& notifier() { return container->notifier(member()); }
  // Keeps the member alive, loads it and forgets the requests of the load.
  TreatmentPlanRecord load() {
    // The subscription is made once and then reused. A second one in a repeated load would count
    // each change twice.
    if (!keep) keep = count(member(), changes);
    const TreatmentPlanRecord plan = next(member());
    // The requests and the counter are cleared after the load has finished, so the numbers in a
    // test belong to the operation alone: changes == 1 means its first publish.
    standin->clearRequests();
    changes = 0;
    return plan;
  }
  // Returns the shared pointer itself, so a test can tell the same record from an equal copy.
  TreatmentPlanRecord published() { return container->read(member()).value(); }
  bool refreshRaised() { return container->read(officeVisitNeedsRefreshProvider); }
  // Watches the refresh flag, which is released when nothing watches it.
  SubscriptionPtr watchRefreshFlag() {
    return container->listen(officeVisitNeedsRefreshProvider, nullptr, [] {});
  }
  // A plan without a list of points counts as 0, like one with an empty list, so tests need not
  // know which of the two the server sent.
  static qsizetype pointCount(const TreatmentPlanRecord& plan) { return plan->points ? plan->points->size() : 0; }

  std::string planId;
  SubscriptionPtr keep;
  int changes = 0;
};

}  // namespace

TEST_F(CurrentTreatmentPlan, BuildAsksForTheDaysPlanAndThenItsFoods) {
  ZoneScope zone("America/New_York");
  // Yesterday's plan in New York (2026-01-01 00:00 UTC is 31 December 19:00 there) is the day's.
  clock.setNow(clock.now() + std::chrono::hours(3));
  point(Json{{"item_name", "LU 9"}, {"item_type", "body"}});
  standin->put("api/v1", "meridians", Json{{"name", "Lung"}}, "m-lu");
  standin->put("api/v1", "patterns", Json{{"name", "Dryness"}}, "pa-1");
  food("m-lu", "pa-1");
  // A food of another plan, which must not show up: the list below has to hold one entry.
  standin->put("api/v1", "treatment-plan-foods", Json{{"treatment_plan_uuid", "other-plan"}});

  const TreatmentPlanRecord plan = next(member());

  EXPECT_EQ(plan->id, QString::fromStdString(planId));
  ASSERT_TRUE(plan->points.has_value());
  ASSERT_EQ(plan->points->size(), 1);
  EXPECT_EQ(plan->points->at(0).itemName, "LU 9");
  ASSERT_TRUE(plan->food.has_value());
  ASSERT_EQ(plan->food->size(), 1);
  ASSERT_TRUE(plan->food->at(0).meridian.has_value());
  EXPECT_EQ(plan->food->at(0).meridian->id, "m-lu");
  // The order is fixed by the data: the foods are filtered by the plan's id, which is known only
  // from the first reply.
  const auto gets = sent("GET");
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].path, "/api/v1/treatment-plans");
  // The filter joins the patient id, the present moment in UTC and the offset of the local zone.
  // With the offset of -5:00 the server can tell that 03:00 UTC on 1 January still belongs to 31
  // December.
  EXPECT_EQ(gets[0].param("filter[patient_date_pair]"), "p-1,2026-01-01T03:00:00.000Z,-5:00:00.000000");
  EXPECT_EQ(gets[0].param("include"), "note,points,recommendations");
  EXPECT_EQ(gets[1].path, "/api/v1/treatment-plan-foods");
  EXPECT_EQ(gets[1].param("filter[treatment_plan_uuid]"), planId);
  EXPECT_EQ(gets[1].param("include"), "meridian,pattern,symptoms");
  EXPECT_EQ(gets[1].param("page[size]"), "999");

  // Five hours later it is 1 January in New York too: the service opens a new plan for the day.
  clock.setNow(clock.now() + std::chrono::hours(5));
  // The time is sent when the plan is built, so the member is invalidated to make it ask again
  // with the new clock.
  container->invalidate(member());
  const TreatmentPlanRecord today = next(member());
  EXPECT_NE(today->id, QString::fromStdString(planId));
  EXPECT_EQ(pointCount(today), 0);
}

TEST_F(CurrentTreatmentPlan, TogglesPublishAtOnceSaveThePointAndKeepOneSide) {
  const std::string both = point(Json{{"item_name", "LI 4"}, {"left", true}, {"right", true}});
  // The three points cover the ways a side can be held: true, an explicit null, and no attribute
  // at all. Null and absent both have to act as "off".
  const std::string onlyLeft = point(Json{{"item_name", "LU 9"}, {"left", true}, {"right", nullptr}});
  const std::string neither = point(Json{{"item_name", "HT 7"}});
  const auto refresh = watchRefreshFlag();
  struct Case {
    const char* what;
    std::string id;
    std::function<QCoro::Task<>(providers::CurrentTreatmentPlan&, qsizetype)> call;
    const char* attribute;
    Json expected;  // null: nothing changes and nothing is sent
  };
  using N = providers::CurrentTreatmentPlan;
  // The cases share one store and their order matters. The first needs onlyLeft with its left side
  // alone; the second adds the right side for good. Run the other way round, the L toggle would
  // find two sides and send left = false.
  const Case cases[] = {
      {"L on the only side", onlyLeft, [](N& n, qsizetype at) { return n.togglePointSide(at, "L"); }, "left", nullptr},
      {"R beside the left side", onlyLeft, [](N& n, qsizetype at) { return n.togglePointSide(at, "R"); }, "right",
       true},
      {"L without sides", neither, [](N& n, qsizetype at) { return n.togglePointSide(at, "L"); }, "left", true},
      {"R of both sides", both, [](N& n, qsizetype at) { return n.togglePointSide(at, "R"); }, "right", false},
      {"home, absent", neither, [](N& n, qsizetype at) { return n.toggleHome(at); }, "treat_at_home", true},
      {"office, absent", neither, [](N& n, qsizetype at) { return n.toggleOffice(at); }, "treated_in_office", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TreatmentPlanRecord plan = load();
    // The operations count positions in the sorted list, so the index is looked up by id in the
    // order of sortedPoints() and again after each load.
    const QList<TreatmentPlanPoint> sorted = plan->sortedPoints();
    qsizetype at = 0;
    while (at < sorted.size() && sorted[at].id != QString::fromStdString(c.id)) ++at;
    ASSERT_LT(at, sorted.size());
    // The case before has raised the flag, which would hide a toggle that fails to raise it.
    container->notifier(officeVisitNeedsRefreshProvider).set(false);

    auto call = start(c.call(notifier(), at));
    // Turning off the last side would leave the point without any, so that toggle is dropped
    // before it publishes, sends or raises anything.
    if (c.expected.is_null()) {
      waitFor(call);
      EXPECT_EQ(changes, 0);
      EXPECT_TRUE(standin->requests().empty());
      EXPECT_FALSE(refreshRaised());
      continue;
    }
    // Published before the save answers.
    EXPECT_EQ(changes, 1);
    // The toggle publishes another record and not the loaded one, so a holder of the old pointer
    // can tell that the plan was replaced.
    EXPECT_NE(published().get(), plan.get());
    EXPECT_TRUE(refreshRaised());
    waitFor(call);
    ASSERT_FALSE(call->error) << describe(call->error);
    const auto patches = sent("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].path, "/api/v1/treatment-plan-points/" + c.id);
    EXPECT_EQ(bodyOf(patches[0])["data"]["attributes"][c.attribute], c.expected);
    EXPECT_EQ(standin->store().find("api/v1", "treatment-plan-points", c.id)->attributes[c.attribute], c.expected);
    // Makes the next case start from what the server stored instead of the copy toggled locally.
    container->invalidate(member());
    (void)next(member());  // no fetch left running at the end
  }
}

TEST_F(CurrentTreatmentPlan, AFailedToggleIsPutBackAndPublishedAgainThenTheErrorPassesOn) {
  const std::string id = point(Json{{"item_name", "LU 9"}, {"treat_at_home", false}});
  load();
  standin->scriptFaults("PATCH", "/api/v1/treatment-plan-points/" + id, {FaultStep::reply(422, kFailure.dump())});

  // The plan has a single point, so position 0 is the same in the sorted and the unsorted list.
  auto call = start(notifier().toggleHome(0));
  // Read before the refusal arrives, so the toggled value is still shown.
  EXPECT_EQ(published()->points->at(0).treatAtHome, true);
  waitFor(call);

  EXPECT_NE(as<data::UnprocessableContentException>(call->error), nullptr) << describe(call->error);
  // The value returns to the stored false. Here a failed save must not leave a value on show that
  // the server does not hold.
  EXPECT_EQ(published()->points->at(0).treatAtHome, false);
  EXPECT_EQ(changes, 2);  // the toggle, then the stored value again
}

TEST_F(CurrentTreatmentPlan, PositionsOutsideThePointsChangeNothing) {
  point(Json{{"item_name", "LU 9"}});
  load();
  // With one point the valid position is 0. The values are one below it, the first past the end,
  // and one far outside.
  for (const qsizetype at : {qsizetype(-1), qsizetype(1), qsizetype(7)}) {
    SCOPED_TRACE(at);
    // The delete reports false for such a position. The toggles have no result, so for them the
    // proof is that nothing was sent or published.
    EXPECT_EQ(run(notifier().deletePointIndex(at)), false);
    run(notifier().toggleHome(at));
    run(notifier().toggleOffice(at));
    run(notifier().togglePointSide(at, "L"));
  }
  EXPECT_TRUE(standin->requests().empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(CurrentTreatmentPlan, DeletePointIndexDeletesTheSortedEntryAndFetchesThePlanAgain) {
  // Sorted, the pair of the divergence goes before the plain point.
  const std::string plain = point(Json{{"item_name", "HT 7"}, {"treatment_modality", "treat"}});
  const std::string paired =
      point(Json{{"item_name", "LU 9"}, {"treatment_modality", "tonify"}, {"item_reason", "Left/Right Divergence"}});
  const TreatmentPlanRecord plan = load();
  // The paired point is sorted to position 0 and the plain one to 1, the reverse of the order in
  // which they were stored. A delete that took index 1 of the unsorted order would remove the
  // paired point.
  ASSERT_EQ(plan->sortedPoints().at(1).id, QString::fromStdString(plain));
  const auto refresh = watchRefreshFlag();

  auto call = start(notifier().deletePointIndex(1));
  // Loading is shown, and the refresh flag raised, before the DELETE has answered.
  EXPECT_TRUE(container->read(member()).isLoading());
  EXPECT_TRUE(refreshRaised());
  waitFor(call);
  ASSERT_TRUE(call->value.has_value());
  // There are two levels of optional: the outer one says that the task returned a result, the
  // inner one is that result.
  EXPECT_EQ(*call->value, std::optional<bool>(true));
  const TreatmentPlanRecord fetched = next(member());
  ASSERT_EQ(fetched->points->size(), 1);
  EXPECT_EQ(fetched->points->at(0).id, QString::fromStdString(paired));
  EXPECT_EQ(sent("DELETE").at(0).path, "/api/v1/treatment-plan-points/" + plain);
}

TEST_F(CurrentTreatmentPlan, AFailedDeleteFetchesThePlanAgainAndPassesTheErrorOn) {
  const std::string kept = point(Json{{"item_name", "HT 7"}});
  load();
  // The refusal applies to the DELETE alone; the fetch that follows is answered normally.
  standin->scriptFaults("DELETE", "/api/v1/treatment-plan-points/" + kept,
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});

  auto call = start(notifier().deletePointIndex(0));
  EXPECT_TRUE(container->read(member()).isLoading());
  waitFor(call);
  EXPECT_NE(call->error, nullptr) << "the failure reaches the caller";
  // Because loading was shown before the request, the failure path has to fetch too, or the member
  // would stay in loading. The point is back since the server never removed it. deletePointName
  // acts differently: it republishes the earlier record.
  const TreatmentPlanRecord fetched = next(member());
  EXPECT_FALSE(container->read(member()).isLoading()) << "never left loading";
  ASSERT_EQ(fetched->points->size(), 1);
  EXPECT_EQ(fetched->points->at(0).id, QString::fromStdString(kept));
}

TEST_F(CurrentTreatmentPlan, RepeatTreatmentSendsValidSectionsAndRaisesTheFlagAlsoAfterRelease) {
  std::vector<std::string> sections;
  standin->setAction("treatment-plans", "repeat-treatment", [&](const CapturedRequest& r, const std::string&) {
    // A missing section is recorded as "?", so it shows up in the comparison of the sections
    // below.
    sections.push_back(bodyOf(r)["data"]["attributes"].value("section", "?"));
    return RouteReply{200, Json::object()};
  });
  load();
  // The section is checked before anything is sent, so a wrong word ends in std::invalid_argument
  // with no request.
  const auto error = failure(notifier().repeatTreatment(QStringLiteral("tp-old"), "notes"));
  std::string text;
  ASSERT_NE(as<std::invalid_argument>(error, &text), nullptr);
  EXPECT_EQ(text, "Invalid elementsToCopy: notes");
  EXPECT_TRUE(standin->requests().empty());

  for (const char* section : {"points", "custom-treatments", "food"}) {
    // The fetch that follows is awaited in the loop by next(). A repeat started while it runs
    // could merge two fetches, and the count of three GETs would not hold.
    run(notifier().repeatTreatment("tp-old", section));
    (void)next(member());
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"points", "custom-treatments", "food"}));
  EXPECT_EQ(sent("GET", "/api/v1/treatment-plans").size(), 3u);  // today's plan fetched again after each

  // Released while the request runs: the refresh flag is raised all the same.
  const auto refresh = watchRefreshFlag();
  // Sets a known start, so the final check can only be met by the repeat that is released halfway.
  container->notifier(officeVisitNeedsRefreshProvider).set(false);
  standin->scriptFaults("PATCH", "/api/v1/treatment-plans/tp-old/vx-actions/repeat-treatment",
                        {FaultStep::stallBeforeHeaders()});
  auto call = start(notifier().repeatTreatment("tp-old", "food"));
  // The request has to be at the server before the member is let go. Cancelling earlier would test
  // a release before the send and not during it.
  ASSERT_TRUE(spinUntil([&] { return standin->stalledCount() == 1; }, 5000));
  keep->cancel();
  // The release is waited for and not taken as immediate; the reply must come back when the member
  // no longer exists.
  ASSERT_TRUE(spinUntil([&] { return !container->exists(member()); }, 5000));
  standin->releaseStalls();
  // The task outlives the member it was started from. It must end without error and raise the flag
  // through something that is still there.
  waitFor(call);
  ASSERT_FALSE(call->error) << describe(call->error);
  EXPECT_TRUE(refreshRaised());
}

TEST_F(CurrentTreatmentPlan, AddFoodOnceAndRemoveFoodAwaitsEachDeleteKeepingAFailedOne) {
  standin->put("api/v1", "meridians", Json{{"name", "Lung"}}, "m-lu");
  standin->put("api/v1", "patterns", Json{{"name", "Dryness"}}, "pa-1");
  standin->put("api/v1", "patterns", Json{{"name", "Heat"}}, "pa-2");
  const std::string kept = food("m-lu", "pa-1");
  load();
  // The references carry ids, and the pattern also a name, which is how the name "Heat" can be
  // found in the published food.
  reference::Meridian lung;
  lung.id = "m-lu";
  reference::Pattern heat;
  heat.id = "pa-2";
  heat.name = "Heat";

  EXPECT_EQ(run(notifier().addFood(lung, heat)), std::optional<bool>(true));
  ASSERT_EQ(published()->food->size(), 2);
  EXPECT_EQ(published()->food->at(1).pattern->name, "Heat");
  const std::string added = published()->food->at(1).id.value().toStdString();
  // The same meridian and pattern are already in the plan, so the answer is false and the number
  // of POSTs stays at 1.
  EXPECT_EQ(run(notifier().addFood(lung, heat)), std::optional<bool>(false));
  EXPECT_EQ(sent("POST").size(), 1u);

  // The loaded food carries its channel and pattern from the fetch; the added one from addFood.
  standin->scriptFaults("DELETE", "/api/v1/treatment-plan-foods/" + kept, {FaultStep::reply(422, kFailure.dump())});
  // Without a pattern, both foods of the meridian match: "pa-1" and "pa-2".
  const auto call = settleTask(notifier().removeFood("m-lu"));
  EXPECT_NE(as<data::UnprocessableContentException>(call.error), nullptr) << describe(call.error);
  EXPECT_EQ(sent("DELETE").size(), 2u);
  // The published list follows the server: the food whose delete was refused stays, the deleted
  // one is gone.
  ASSERT_EQ(published()->food->size(), 1);
  EXPECT_EQ(published()->food->at(0).id, QString::fromStdString(kept));
  EXPECT_TRUE(standin->store().find("api/v1", "treatment-plan-foods", added)->deletedAt.has_value());

  standin->clearRequests();
  // Meridian and pattern both have to match. The kept food has the pattern "pa-1" but another
  // meridian, so nothing is sent, and having nothing to remove still counts as true.
  EXPECT_EQ(run(notifier().removeFood("m-other", QStringLiteral("pa-1"))), std::optional<bool>(true));
  EXPECT_TRUE(sent("DELETE").empty());
}

TEST_F(CurrentTreatmentPlan, AddPointSendsNothingForAPlannedPointAndOneCreateForANewOne) {
  point(Json{{"item_name", "LU 9"}, {"item_type", "body"}, {"treatment_modality", "treat"}});
  load();
  const auto refresh = watchRefreshFlag();

  // The plan holds this kind, name and modality, and that is enough to count as planned. The
  // stored point has no sides while the call asks for both, and still nothing is created.
  EXPECT_EQ(run(notifier().addPoint("body", "LU 9", "treat", std::nullopt, true, true)), std::optional<bool>(false));
  EXPECT_TRUE(standin->requests().empty());
  EXPECT_FALSE(refreshRaised());

  // Only the modality among the three differs, "tonify" against "treat", which makes it a new
  // point next to the old one.
  EXPECT_EQ(run(notifier().addPoint("body", "LU 9", "tonify", QString(), true, false)), std::optional<bool>(true));
  const auto posts = sent("POST", "/api/v1/treatment-plan-points");
  ASSERT_EQ(posts.size(), 1u);
  const Json data = bodyOf(posts[0])["data"];
  EXPECT_EQ(data["attributes"].dump(),
            R"({"item_type":"body","item_name":"LU 9","left":true,"right":false,"treatment_modality":"tonify",)"
            R"("treat_at_home":false,"treated_in_office":true,"sort_order":0,"divergent_sort_order":0})");
  // The new point is tied to its plan by a relationship; the attributes above hold no plan id.
  EXPECT_EQ(data["relationships"]["plan"]["data"]["id"], planId);
  EXPECT_EQ(published()->points->size(), 2);
  EXPECT_TRUE(refreshRaised());
}

TEST_F(CurrentTreatmentPlan, AddPointsSendsOneRequestAndTakesTheRepliedPoints) {
  std::vector<CapturedRequest> seen;
  // The first reply describes the plan without any points. The action reads this variable by
  // reference, so the changes made further down alter the next reply.
  Json reply = Json{{"data", {{"type", "treatment-plans"}, {"id", planId}, {"attributes", {{"locked", false}}}}}};
  standin->setAction("treatment-plans", "add-points", [&](const CapturedRequest& r, const std::string&) {
    seen.push_back(r);
    return RouteReply{200, reply};
  });
  load();

  // An entry reads name|kind|modality|reason|left|right. "LU 9|body|tonify|Y/Y|true|false" becomes
  // left true, right false and the reason "Y/Y"; in the second entry the fourth part is empty and
  // is sent as null. The result is false because the reply brings no points.
  EXPECT_EQ(run(notifier().addPoints({"LU 9|body|tonify|Y/Y|true|false", "Shenmen|ear|treat||true|true"})),
            std::optional<bool>(false));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(
      bodyOf(seen[0])["data"]["attributes"]["treatment-points"].dump(),
      R"([{"item_name":"LU 9","item_type":"body","left":true,"right":false,"treatment_modality":"tonify","item_reason":"Y/Y"},)"
      R"({"item_name":"Shenmen","item_type":"ear","left":true,"right":true,"treatment_modality":"treat","item_reason":null}])");
  EXPECT_TRUE(container->read(member()).isData());  // the unchanged plan, published again
  EXPECT_EQ(pointCount(published()), 0);

  // A point needs two places in the reply: the link under relationships and the entry with the
  // same type and id under included, which carries its attributes.
  reply["data"]["relationships"]["points"]["data"] = Json::array({{{"type", "treatment-plan-points"}, {"id", "pt-1"}}});
  reply["included"] = Json::array(
      {{{"type", "treatment-plan-points"}, {"id", "pt-1"}, {"attributes", {{"item_name", "LU 9"}, {"item_id", 3}}}}});
  EXPECT_EQ(run(notifier().addPoints({"LU 9|body|tonify|Y/Y|true|false"})), std::optional<bool>(true));
  EXPECT_EQ(seen.size(), 2u);
  ASSERT_EQ(published()->points->size(), 1);
  // The request held no item id, so the 3 can only come from the reply: the published point is the
  // server's and not one built from the text.
  EXPECT_EQ(published()->points->at(0).itemId, 3);
}

TEST_F(CurrentTreatmentPlan, OperationsThatShowLoadingPutThePreviousPlanBackWhenTheyFail) {
  const std::string id = point(Json{{"item_name", "LU 9"}, {"item_type", "body"}});
  // Kept as a pointer, to compare with the published record after each failure.
  const TreatmentPlanRecord plan = load();
  standin->setAction("treatment-plans", "add-points", [](const CapturedRequest&, const std::string&) {
    return RouteReply{422, kFailure};
  });
  standin->scriptFaults("POST", "/api/v1/treatment-plan-points", {FaultStep::reply(422, kFailure.dump())});
  standin->scriptFaults("DELETE", "/api/v1/treatment-plan-points/" + id, {FaultStep::reply(422, kFailure.dump())});
  using N = providers::CurrentTreatmentPlan;
  // The three operations share a result type and can stand in one table. Each failure restores the
  // loaded record, so the next call starts from the same plan without another load.
  const std::pair<const char*, std::function<QCoro::Task<std::optional<bool>>(N&)>> calls[] = {
      {"addPoint", [](N& n) { return n.addPoint("body", "HT 7", "treat", std::nullopt, true, true); }},
      {"addPoints", [](N& n) { return n.addPoints({"HT 7|body|treat||true|true"}); }},
      {"deletePointName", [](N& n) { return n.deletePointName("LU 9", true); }},
  };
  for (const auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    const auto error = failure(call(notifier()));
    EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
    const auto state = container->read(member());
    EXPECT_TRUE(state.isData());
    // The same object is expected: the earlier record is published again, neither copied nor
    // fetched anew.
    EXPECT_EQ(state.value().get(), plan.get());
  }
}

TEST_F(CurrentTreatmentPlan, DeletePointNameMatchesTheBodyKindAndWithoutLoadingDropsThePointAtOnce) {
  const std::string ear = point(Json{{"item_name", "Shenmen"}, {"item_type", "ear"}});
  load();
  // The second argument asks for a body point. The name matches but the stored kind is "ear", so
  // the answer is false and nothing is sent.
  EXPECT_EQ(run(notifier().deletePointName("Shenmen", true)), std::optional<bool>(false));
  EXPECT_TRUE(standin->requests().empty());

  // The fetch after the delete is held, to see what is published before it.
  standin->scriptFaults("GET", "/api/v1/treatment-plans", {FaultStep::stallBeforeHeaders()});
  // The third argument turns the loading state off, so the plan stays readable as data while the
  // DELETE runs.
  auto call = start(notifier().deletePointName("Shenmen", false, false));
  EXPECT_FALSE(container->read(member()).isLoading());
  waitFor(call);
  EXPECT_EQ(*call->value, std::optional<bool>(true));
  EXPECT_EQ(sent("DELETE").at(0).path, "/api/v1/treatment-plan-points/" + ear);
  // One stalled request means that the DELETE is done and the new fetch is under way, but not
  // answered.
  ASSERT_TRUE(spinUntil([&] { return standin->stalledCount() == 1; }, 5000));
  // Dropped at once, then fetched again.
  EXPECT_TRUE(container->read(member()).isLoading());
  // A loading state still carries the previous value. The count is 0 although the fetch is held,
  // so the point was dropped locally and not by the server's answer.
  EXPECT_EQ(pointCount(container->read(member()).value()), 0);
  standin->releaseStalls();
  EXPECT_EQ(pointCount(next(member())), 0);
}

TEST_F(CurrentTreatmentPlan, ToggleRecommendationReplacesAppendsOrRemovesTheItemsEntry) {
  standin->put("api/v1", "treatment-plan-recommendations",
               Json{{"treatment_plan_uuid", planId}, {"library_item_uuid", "li-1"}, {"treat_at_home", false}}, "r-1");
  Json reply;
  standin->setAction("treatment-plans", "update-recommendation", [&](const CapturedRequest&, const std::string&) {
    return RouteReply{200, reply};
  });
  load();
  // Reads the published plan again on each call, since every toggle may have replaced the record
  // and its list.
  auto recommendationOf = [&](int i) { return published()->recommendations->at(i); };

  reply = Json{{"data",
                {{"type", "treatment-plan-recommendations"},
                 {"id", "r-1"},
                 {"attributes", {{"library_item_uuid", "li-1"}, {"treat_at_home", true}}}}}};
  // The item "li-1" already has the entry "r-1", so the reply takes its place and the size stays
  // at 1.
  run(notifier().toggleRecommendation("li-1", true, std::nullopt));
  ASSERT_EQ(published()->recommendations->size(), 1);
  EXPECT_EQ(recommendationOf(0).treatAtHome, true);

  // With another entry id and item id the reply fits nothing in the list and is appended, at
  // position 1.
  reply["data"]["id"] = "r-2";
  reply["data"]["attributes"]["library_item_uuid"] = "li-2";
  run(notifier().toggleRecommendation("li-2", std::nullopt, true));
  ASSERT_EQ(published()->recommendations->size(), 2);
  EXPECT_EQ(recommendationOf(1).id, "r-2");

  // An empty reply removes the item's entry; for an item without one, the list stays as it was.
  reply = Json::object();
  run(notifier().toggleRecommendation("li-3", false, false));
  EXPECT_EQ(published()->recommendations->size(), 2);
  // The same empty reply now meets an item that has an entry: "r-1" is taken out and "r-2" moves
  // to position 0.
  run(notifier().toggleRecommendation("li-1", false, false));
  ASSERT_EQ(published()->recommendations->size(), 1);
  EXPECT_EQ(recommendationOf(0).id, "r-2");

  // A snapshot refresh of an item the plan does not hold sends nothing and publishes an equal copy.
  standin->clearRequests();
  changes = 0;
  const TreatmentPlanRecord before = published();
  run(notifier().updateRecommendationSnapshot("li-9"));
  EXPECT_TRUE(standin->requests().empty());
  // The refresh publishes although the content is equal, so listeners are told once. The check
  // below compares what the pointers point to, not the pointers.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(*published(), *before);
}

TEST_F(CurrentTreatmentPlan, ATreatmentNoteIsCreatedForTheOpenPatientAndLinkedToThePlan) {
  Patient open = Patient::withIdOnly(QString::fromUtf8(kPatient));
  // The new note is linked to the open patient, so one has to be open before the note is set.
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(open));
  load();

  // A first note takes two requests in a fixed order: the POST creates it for the patient, then a
  // PATCH links the plan to it by the id that the POST returned.
  run(notifier().setTreatmentNote(R"({"ops":[{"insert":"Rest"}]})"));
  const auto posts = sent("POST", "/api/v1/notes");
  ASSERT_EQ(posts.size(), 1u);
  const Json note = bodyOf(posts[0])["data"];
  EXPECT_EQ(note["attributes"]["note_type"], "treatment");
  EXPECT_EQ(note["relationships"]["patient"]["data"]["id"], kPatient);
  const auto patches = sent("PATCH", "/api/v1/treatment-plans/" + planId);
  ASSERT_EQ(patches.size(), 1u);
  const std::string noteId = published()->note->id.value().toStdString();
  EXPECT_EQ(bodyOf(patches[0])["data"]["relationships"]["note"]["data"]["id"], noteId);

  standin->clearRequests();
  // The same text as the stored note is no change and sends nothing.
  run(notifier().setTreatmentNote(R"({"ops":[{"insert":"Rest"}]})"));
  EXPECT_TRUE(standin->requests().empty());
  // Once linked, a changed text needs one request: a PATCH to the note itself under the id from
  // before, with no second POST and no new link to the plan.
  run(notifier().setTreatmentNote(R"({"ops":[{"insert":"Walk"}]})"));
  ASSERT_EQ(standin->requests().size(), 1u);
  EXPECT_EQ(standin->requests()[0].method, "PATCH");
  EXPECT_EQ(standin->requests()[0].path, "/api/v1/notes/" + noteId);
}
