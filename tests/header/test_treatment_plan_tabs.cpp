// The CUSTOM TREATMENTS and DIET tabs of the treatment plan drawer over the cloud stand-in: the
// cards with their category lines, care boxes and what each sends, the suggestions of the newest
// exam coming and going, the card's rich text against the golden delta, and the diet's patterns
// chosen, warned about and removed, on today's visit only.

#include <gtest/gtest.h>

#include <QTest>

#include "plan_fixture.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/todays_visit_date_provider.h"
#include "state/provider_container.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/screens/drawers/treatment_plan_popover.h"
#include "views/screens/drawers/treatment_plan_popover_diet.h"
#include "views/shared/text/text_view.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_delta.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_wrapper.h"
#include "views/screens/patient/graph/views/meridian_patterns_barchart_view.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

// The card text of the worked example: category Acupressure under another category, title Press
// point, no description, channel LU, imbalance "high".
const Json kGoldenWithAnalysis = Json::parse(R"([
  {"insert": "Category: Acupressure\n", "attributes": {"bold": true, "size": "14"}},
  {"insert": "Press point\n", "attributes": {"size": "14"}},
  {"insert": "Reason: Lung High\n", "attributes": {"size": "12"}}
])");
// Differs from the golden above only in the reason line. The card holds LU and "high" in both
// cases, but with no exam data to read, the reason falls back to "Practitioner Selected".
const Json kGoldenWithoutAnalysis = Json::parse(R"([
  {"insert": "Category: Acupressure\n", "attributes": {"bold": true, "size": "14"}},
  {"insert": "Press point\n", "attributes": {"size": "14"}},
  {"insert": "Reason: Practitioner Selected\n", "attributes": {"size": "12"}}
])");

class PlanTabsTest : public PlanTest {
protected:
  // A recommendation of the item in today's plan.
  std::string recommend(const std::string& item, const std::string& category, const std::string& title, bool inOffice,
                        bool atHome, Json extra = Json::object()) {
    // Stored directly rather than sent by the app, so it does not count among the recorded writes.
    // The tests store their recommendations before they open the drawer.
    Json r{{"treatment_plan_uuid", planId}, {"library_item_uuid", item}, {"category", category}, {"title", title},
           {"treated_in_office", inOffice}, {"treat_at_home", atHome}};
    // Merged last, so an extra field also replaces a base field of the same name. Channel and
    // imbalance are set only this way; without them the record has neither.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return standin->put("api/v1", "treatment-plan-recommendations", std::move(r));
  }
  // The cards of the tab's body (a replaced body is gone once the posted deletes ran).
  QList<TreatmentPlanRecommendationWrapper*> cards(QWidget* root, const QString& prefix) {
    // The prefix tells the two lists apart: "recommendation-" for planned items and
    // "graph-suggestion-" for proposed ones, each followed by the library item's id. The result
    // keeps the order of findChildren, which the sorting test compares with the expected order of
    // the cards.
    pump();
    QList<TreatmentPlanRecommendationWrapper*> out;
    for (auto* c : root->findChildren<TreatmentPlanRecommendationWrapper*>())
      if (c->objectName().startsWith(prefix)) out << c;
    return out;
  }
  // Returns a copy, so the attributes outlive the temporary request list that callers take the
  // request from.
  Json attributesOf(const standin::CapturedRequest& r) { return r.jsonBody()["data"]["attributes"]; }
  // Ticking a box, accepting a suggestion and removing a card all go through this one action, told
  // apart only by the flags they carry. The list grows until clearRequests, so a test's second
  // change is entry 1, not entry 0.
  std::vector<standin::CapturedRequest> recommendationUpdates() {
    return sent("PATCH", "/api/v1/treatment-plans/" + planId + "/vx-actions/update-recommendation");
  }
  // The shown card of that title (the tab builds its cards anew on each change).
  TreatmentPlanRecommendationWrapper* card(QWidget* root, const QString& title) {
    // A missing title records a failure but does not stop the test, and the caller then gets null.
    // A test that goes on to use the card should assert on it first.
    for (auto* c : cards(root, "recommendation-"))
      if (c->fields().recommendation.title == title) return c;
    ADD_FAILURE() << "no card " << title.toStdString();
    return nullptr;
  }
  void pressBox(AppCheckboxField* box) {
    // The press may replace the card during the pump, so the box must not be used after this call.
    // That is why the tests fetch the card again for every press.
    box->checkbox()->click();
    pump();
  }
};

TEST_F(PlanTabsTest, CardsShowTheirCategoryOnceAndTheBoxesFollowTheReadOnlyRule) {
  // The first list holds the channels that are low, the second those that are high. With both
  // empty there is an exam, but no channel is out of balance.
  putExam({}, {});
  const std::string breathing = putLibraryItem("Default", "Breathing", "LU", "low");
  const std::string press = putLibraryItem("Acupressure", "Press point", "LU", "high");
  const std::string stretch = putLibraryItem("Acupressure", "Stretch", nullptr, nullptr);
  recommend(breathing, "Default", "Breathing", true, false);
  recommend(stretch, "Acupressure", "Stretch", true, false);
  recommend(press, "Acupressure", "Press point", false, true);
  TreatmentPlanPopover* drawer = openPlan({{"tab", "CUSTOM TREATMENTS"}});
  ASSERT_TRUE(drawer);
  // The plan loads after the drawer opens, so the test waits for all three cards before it looks
  // at their order.
  ASSERT_TRUE(settleUntil([&] { return cards(drawer, "recommendation-").size() == 3; }));
  const auto shown = cards(drawer, "recommendation-");
  QStringList firstLines;
  for (auto* c : shown) firstLines << QString::fromStdString(Json::parse(c->deltaJson()->toStdString())[0]["insert"]);
  // The cards come as Stretch, Press point, Breathing. Stretch opens the Acupressure group and so
  // starts with the category line; Press point follows in the same category and starts with its
  // own title; Breathing starts a new group. Inside Acupressure the order is that of the recommend
  // calls, not the alphabet.
  EXPECT_EQ(firstLines, (QStringList{"Category: Acupressure\n", "Press point\n", "Category: Default\n"}))
      << "sorted by category, the line only where the category changes";

  // "Stretch", in the office only: its office box is read-only, its home box usable.
  standin->clearRequests();
  ASSERT_TRUE(card(drawer, "Stretch"));
  // Stretch has office on and home off. Clearing office would leave both flags off, which is
  // exactly what removing a card sends, so the box must not react.
  pressBox(card(drawer, "Stretch")->officeBox());
  EXPECT_EQ(writes(), 0u) << "the last care flag cannot be cleared";
  pressBox(card(drawer, "Stretch")->homeBox());
  ASSERT_TRUE(settleUntil([&] { return recommendationUpdates().size() == 1; }));
  const Json sentHome = attributesOf(recommendationUpdates()[0]);
  EXPECT_EQ(sentHome["library_item_uuid"], stretch);
  EXPECT_EQ(sentHome["treat_at_home"], true);
  // An update names the item and the flag that changed. The other flag is left out, so a press
  // cannot overwrite it with an old value.
  EXPECT_FALSE(sentHome.contains("treated_in_office"));
  EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider));
  // Both ticked now: both boxes usable.
  ASSERT_TRUE(settleUntil([&] {
    // Waits for the card itself to show the new flag, not just for the request. The request is
    // recorded before the card is rebuilt, and until then the office box could still be the
    // read-only one.
    for (auto* c : cards(drawer, "recommendation-"))
      if (c->fields().recommendation.title == "Stretch" && c->fields().recommendation.treatAtHome == true) return true;
    return false;
  }));
  pressBox(card(drawer, "Stretch")->officeBox());
  ASSERT_TRUE(settleUntil([&] { return recommendationUpdates().size() == 2; }));
  // With home on, office is no longer the last flag, so the same box that did nothing before now
  // sends false.
  EXPECT_EQ(attributesOf(recommendationUpdates()[1])["treated_in_office"], false);
}

TEST_F(PlanTabsTest, RemovingACardSendsBothFlagsOffAndMarksTheHistoryStale) {
  putExam({}, {});
  const std::string item = putLibraryItem("Herbs", "Ginger", "ST", "split");
  recommend(item, "Herbs", "Ginger", true, false);
  TreatmentPlanPopover* drawer = openPlan({{"tab", "CUSTOM TREATMENTS"}});
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(settleUntil([&] { return cards(drawer, "recommendation-").size() == 1; }));
  // Reset first, so that the check below proves the removal raised the flag and not something
  // earlier.
  container->notifier(providers::officeVisitNeedsRefreshProvider).set(false);
  find<QAbstractButton>(cards(drawer, "recommendation-")[0], "recommendation.remove")->click();
  ASSERT_TRUE(settleUntil([&] { return cards(drawer, "recommendation-").isEmpty(); }));
  // One request carries both flags. Two separate updates would pass through a state with only one
  // of them off.
  ASSERT_EQ(recommendationUpdates().size(), 1u);
  const Json attributes = attributesOf(recommendationUpdates()[0]);
  EXPECT_EQ(attributes["treat_at_home"], false);
  EXPECT_EQ(attributes["treated_in_office"], false);
  EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider)) << "the history reloads on close";
  pump();
  // Once the last card is gone the tab shows its message for an empty list; the pump above lets
  // the rebuilt body take its place.
  EXPECT_TRUE(drawer->findChild<QWidget*>("customTreatments.none"));
}

TEST_F(PlanTabsTest, TheLiverLowSuggestionComesWithTheExamAndMovesToTheListWhenTicked) {
  const std::string liver = putLibraryItem("Herbs", "Liver tea", "LR", "low");
  // Same channel but the opposite imbalance. It must stay out of the suggestions when LR is low,
  // which is why exactly one card is expected there.
  putLibraryItem("Herbs", "Liver rest", "LR", "high");
  const struct {
    const char* what;
    std::vector<std::string> low;
    bool suggested;
    int daysAgo;
  } cases[] = {{"LR normal", {}, false, 2}, {"LR low", {"LR"}, true, 0}};
  // The first exam lies two days back and the second is from today, so the second becomes the
  // newest without the first being deleted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putExam(c.low, {}, c.daysAgo);
    // The exam was put behind the app's back. Without this the second round could still work with
    // the exam read in the first.
    container->invalidate(providers::newestExamProvider);
    TreatmentPlanPopover* drawer = openPlan({{"tab", "CUSTOM TREATMENTS"}});
    ASSERT_TRUE(drawer);
    // The count below means something only once the exam has been read. Before that there are no
    // suggestions either, and the "LR normal" case would pass for the wrong reason.
    ASSERT_TRUE(settleUntil([&] { return shows(drawer, "customTreatments.analysed"); }));
    EXPECT_EQ(cards(drawer, "graph-suggestion-").size(), c.suggested ? 1 : 0);
    if (!c.suggested) {
      // Closes this round's drawer, so the next round opens a new one that reads the new exam.
      router.pop();
      pump();
      continue;
    }
    TreatmentPlanRecommendationWrapper* suggestion = cards(drawer, "graph-suggestion-")[0];
    EXPECT_EQ(suggestion->objectName(), QString::fromStdString("graph-suggestion-" + liver));
    EXPECT_FALSE(suggestion->findChild<QWidget*>("recommendation.remove")) << "a suggestion has no remove icon";
    pressBox(suggestion->officeBox());
    // Ticking one box is enough to plan the item: the card leaves the suggestions and comes back
    // in the list under the same item id, with only the prefix of its name changed.
    ASSERT_TRUE(settleUntil([&] { return cards(drawer, "recommendation-").size() == 1; }));
    const Json attributes = attributesOf(recommendationUpdates().at(0));
    EXPECT_EQ(attributes["library_item_uuid"], liver);
    EXPECT_EQ(attributes["treated_in_office"], true);
    EXPECT_TRUE(cards(drawer, "graph-suggestion-").isEmpty()) << "no longer suggested once planned";
    EXPECT_EQ(cards(drawer, "recommendation-")[0]->objectName(), QString::fromStdString("recommendation-" + liver));
    shot("treatment_plan_custom_treatments");
  }
}

TEST_F(PlanTabsTest, TheCardTextMatchesTheGoldenDeltaWithAndWithoutAnAnalysis) {
  TreatmentPlanRecommendation r;
  r.category = "Acupressure";
  r.title = "Press point";
  r.description = "";
  r.channel = "LU";
  r.imbalance = "high";
  // The last argument is the category of the card before. "Herbs" differs from "Acupressure", so
  // the category line is written; the null first argument stands for having no exam data.
  EXPECT_EQ(buildTreatmentPlanRecommendationDelta(nullptr, r, QString("Herbs")), kGoldenWithoutAnalysis);

  // The newest exam has LU high: the card in the tab reads it.
  putExam({}, {"LU"});
  const std::string press = putLibraryItem("Acupressure", "Press point", "LU", "high");
  // The reason is built from the recommendation's own channel and imbalance, so both are stored
  // here: LU and "high" become "Lung High".
  recommend(press, "Acupressure", "Press point", true, false, {{"channel", "LU"}, {"imbalance", "high"}});
  TreatmentPlanPopover* drawer = openPlan({{"tab", "CUSTOM TREATMENTS"}});
  ASSERT_TRUE(drawer);
  std::optional<QString> text;
  ASSERT_TRUE(settleUntil([&] {
    const auto shown = cards(drawer, "recommendation-");
    // A card can appear before the exam data reaches it and would then still give the
    // practitioner's reason. The text is taken in the same pass as the check, since the card may
    // be replaced later.
    if (shown.size() == 1 && shown[0]->fields().graphDataBuilder) text = shown[0]->deltaJson();
    return text.has_value();
  }));
  EXPECT_EQ(Json::parse(text->toStdString()), kGoldenWithAnalysis);

  // A plain-text description is one insert and a blank line; no title, no card.
  r.description = "Press firmly";
  // The card before now has the same category, so the category line is left out and the title
  // becomes the first insert.
  const Json withText = buildTreatmentPlanRecommendationDelta(nullptr, r, QString("Acupressure"));
  ASSERT_EQ(withText.size(), 3u);
  EXPECT_EQ(withText[0], Json::parse(R"({"insert": "Press point\n", "attributes": {"size": "14"}})"));
  EXPECT_EQ(withText[1], Json::parse(R"({"insert": "Press firmly\n"})")) << "the text, then its blank line";
}

TEST_F(PlanTabsTest, WithoutAnExamEveryReasonIsPractitionerSelectedAndNothingIsSuggested) {
  const std::string item = putLibraryItem("Herbs", "Liver tea", "LR", "low");
  // The only item that is not planned yet, and so the one that could be suggested if a missing
  // exam were mistaken for a low channel.
  putLibraryItem("Herbs", "Lung tea", "LU", "low");
  recommend(item, "Herbs", "Liver tea", true, false, {{"channel", "LR"}, {"imbalance", "low"}});
  TreatmentPlanPopover* drawer = openPlan({{"tab", "CUSTOM TREATMENTS"}});
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(settleUntil([&] { return cards(drawer, "recommendation-").size() == 1; }));
  // The recommendation has LR and "low" stored, yet the reason does not name them, because there
  // is no exam to bear them out.
  EXPECT_NE(cards(drawer, "recommendation-")[0]->deltaJson()->indexOf("Reason: Practitioner Selected"), -1);
  EXPECT_TRUE(cards(drawer, "graph-suggestion-").isEmpty());
  EXPECT_FALSE(shows(drawer, "customTreatments.beginTreatment")) << "the plan has no point";
}

// Adds patterns to the plan fixture: four for LU, since the warning starts with the fourth choice,
// and one for SP, so that a change of channel gives a visibly different list.
class DietTabTest : public PlanTabsTest {
protected:
  void SetUp() override {
    PlanTabsTest::SetUp();
    putPatterns(
        {{"LU", "Qi Deficiency"}, {"LU", "Yin Deficiency"}, {"LU", "Phlegm"}, {"LU", "Wind Cold"}, {"SP", "Damp"}});
  }
  TreatmentPlanPopoverDiet* openDiet() {
    TreatmentPlanPopover* drawer = openPlan({{"tab", "DIET"}});
    if (!drawer) return nullptr;
    auto* diet = dynamic_cast<TreatmentPlanPopoverDiet*>(drawer->currentTab());
    // Waits for the chooser, because the entries exist only after loading. EXPECT is used because
    // ASSERT cannot return from a function that gives back a pointer; callers assert on the result
    // instead.
    EXPECT_TRUE(settleUntil([&] { return diet && shows(diet, "diet.chooser"); }));
    return diet;
  }
  QList<QAbstractButton*> entries(QWidget* diet) {
    QList<QAbstractButton*> out;
    // "None" has an object name of its own but belongs to the same list, so both names are
    // accepted. Buttons that are not visible are skipped.
    for (auto* b : diet->findChildren<QAbstractButton*>())
      if ((b->objectName() == "diet.pattern" || b->objectName() == "diet.none") && b->isVisible()) out << b;
    return out;
  }
  QAbstractButton* entry(QWidget* diet, const QString& label) {
    for (auto* b : entries(diet))
      if (b->accessibleName() == label) return b;
    ADD_FAILURE() << "no entry " << label.toStdString();
    return nullptr;
  }
};

TEST_F(DietTabTest, OnlyScreeningExamsExplainWhyThereIsNoDiet) {
  // LU is low here, but the last argument makes it a screening exam. A low channel in such an exam
  // is not enough for the tab to offer a diet.
  putExam({"LU"}, {}, 1, true);
  TreatmentPlanPopover* drawer = openPlan({{"tab", "DIET"}});
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(settleUntil([&] { return shows(drawer, "diet.noExam"); }));
  EXPECT_FALSE(drawer->findChild<QWidget*>("diet.chooser"));
}

TEST_F(DietTabTest, AFourthPatternWarnsButIsAddedAndNoneClearsTheChannel) {
  putExam({"LU"}, {});
  TreatmentPlanPopoverDiet* diet = openDiet();
  ASSERT_TRUE(diet);
  // No channel was pressed: the tab starts on LU, the one the exam reports as low. "None" is
  // highlighted as long as the plan has no food for that channel.
  EXPECT_EQ(diet->chosenChannel(), "LU");
  EXPECT_TRUE(entry(diet, "None")->property("highlighted").toBool());
  int added = 0;
  for (const QString name : {"Qi Deficiency", "Yin Deficiency", "Phlegm", "Wind Cold"}) {
    SCOPED_TRACE(name.toStdString());
    entry(diet, name)->click();
    ++added;
    ASSERT_TRUE(settleUntil([&] {
      // Needs both the request and the highlight, since the request is recorded before the list
      // shows the choice. The entry is looked up on every pass because the list may have been
      // rebuilt.
      return sent("POST", "/api/v1/treatment-plan-foods").size() == std::size_t(added) && entry(diet, name) &&
             entry(diet, name)->property("highlighted").toBool();
    }));
    EXPECT_EQ(topAlert() != nullptr, added == 4) << "only the fourth is warned about";
  }
  // The alert is still open at this point, so the fourth pattern was sent without waiting for the
  // answer. The warning informs; it does not hold the choice back.
  EXPECT_EQ(sent("POST", "/api/v1/treatment-plan-foods").size(), 4u);
  answer("Ok");
  EXPECT_FALSE(entry(diet, "None")->property("highlighted").toBool());
  EXPECT_EQ(diet->findChildren<QWidget*>("diet.chosenPattern").size(), 4);
  shot("treatment_plan_diet");

  // A highlighted pattern is taken out again; "None" takes out the rest of the channel.
  entry(diet, "Phlegm")->click();
  ASSERT_TRUE(settleUntil([&] { return sent("DELETE", "/api/v1/treatment-plan-foods").size() == 1; }));
  entry(diet, "None")->click();
  ASSERT_TRUE(settleUntil([&] {
    // The total includes the one delete for Phlegm. "None" adds one for each of the three patterns
    // left, which makes four.
    return sent("DELETE", "/api/v1/treatment-plan-foods").size() == 4 &&
           entry(diet, "None")->property("highlighted").toBool();
  }));
  EXPECT_EQ(sent("DELETE", "/api/v1/treatment-plan-foods").size(), 4u);
  EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider));
}

TEST_F(DietTabTest, APastVisitDateShowsTheChoiceButChangesNothingAndTheChartSwitchesTheChannel) {
  putExam({"LU"}, {});
  // A food with a channel but no pattern. It lets the end of the test check that such an entry
  // still counts as a choice for SP.
  standin->put("api/v1", "treatment-plan-foods",
               Json{{"treatment_plan_uuid", planId}, {"meridian_uuid", meridianId("SP")}, {"pattern_uuid", nullptr}});
  // Two full days back is another calendar day in every time zone, so the drawer treats it as an
  // earlier visit.
  container->notifier(providers::todaysVisitDateProvider)
      .set(Timestamp::utc(clock.now() - std::chrono::hours(48)).asLocal());
  TreatmentPlanPopoverDiet* diet = openDiet();
  ASSERT_TRUE(diet);
  entry(diet, "Qi Deficiency")->click();
  entry(diet, "None")->click();
  // There is no event to wait for when nothing should happen. The condition is never true, so the
  // full 300 ms pass and a wrongly sent write has time to show up.
  harness.settleNow([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(writes(), 0u) << "an earlier visit is not changed";

  auto* chart = find<graphs::MeridianPatternsBarchart>(diet, "diet.chart");
  QAbstractButton* spleen = nullptr;
  for (QAbstractButton* b : chart->columnButtons())
    if (b->objectName().endsWith("SP") || b->accessibleName().contains("SP")) spleen = b;
  ASSERT_TRUE(spleen);
  spleen->click();
  pump();
  // Looking at another channel is still allowed on an earlier visit; only changing the plan is
  // not.
  EXPECT_EQ(diet->chosenChannel(), "SP");
  QStringList labels;
  for (auto* b : entries(diet)) labels << b->accessibleName();
  EXPECT_EQ(labels, (QStringList{"None", "Damp"}));
  // The food stored for SP has no pattern, yet it is enough to take the highlight off "None".
  EXPECT_FALSE(entry(diet, "None")->property("highlighted").toBool()) << "SP has a food of the plan";
  EXPECT_EQ(diet->meridiansSelected(), QStringList{"SP"});
}

}  // namespace
