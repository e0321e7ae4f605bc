// Treatment plans, their points, recommendations and foods, and the diet and channel reference
// records: JSON, the views' sort and count rules, plans rebuilt from the visit history, flags.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data_layer/models/food.h"
#include "data_layer/models/food_category.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/meridian_pattern.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/pattern.h"
#include "data_layer/models/report_preset.h"
#include "data_layer/models/treatment_plan.h"
#include "record_test_support.h"
#include "support/zone_scope.h"
#include "utils/manual_clock.h"

using namespace vx;
using vx::test::fixture;
using vx::test::roundTrip;

namespace {

// Without a reason the field stays unset, which is different from an empty text. The default
// modality is "tonify" because a point with the modality "treat" falls in group 4 whatever its
// reason, and the pair tests need the reason to count.
TreatmentPlanPoint point(const char* name, const char* reason = nullptr, const char* modality = "tonify") {
  TreatmentPlanPoint p;
  p.itemName = QString::fromUtf8(name);
  if (reason) p.itemReason = QString::fromUtf8(reason);
  p.treatmentModality = QString::fromUtf8(modality);
  return p;
}

// The names of the points, with the reason's first word where one is needed to tell them apart.
std::vector<std::string> names(const QList<TreatmentPlanPoint>& points) {
  std::vector<std::string> out;
  for (const auto& p : points) out.push_back(p.itemName.value_or("<none>").toStdString());
  return out;
}
using Names = std::vector<std::string>;

// The nested records are checked one by one because the plan does not write its lists back: a
// field lost in a point or a food would not show in the plan's own text.
TEST(TreatmentPlanJson, EveryNestedRecordRoundTripsAndThePlanWritesOnlyItsOwnFields) {
  const Json plan = fixture("treatment_plan.json");
  const Json& food = plan["food"][0];
  const Json& pattern = food["meridian-pattern"];
  // Each record read from its part of the reply and written back gives the same text.
  EXPECT_EQ(roundTrip<TreatmentPlanPoint>(plan["points"][0]), plan["points"][0].dump());
  EXPECT_EQ(roundTrip<TreatmentPlanRecommendation>(plan["recommendations"][0]), plan["recommendations"][0].dump());
  EXPECT_EQ(roundTrip<TreatmentPlanFood>(food), food.dump());
  EXPECT_EQ(roundTrip<reference::MeridianPattern>(pattern), pattern.dump());
  EXPECT_EQ(roundTrip<reference::MeridianPatternSymptom>(pattern["symptoms"][0]), pattern["symptoms"][0].dump());
  EXPECT_EQ(roundTrip<reference::Meridian>(food["meridian"]), food["meridian"].dump());
  EXPECT_EQ(roundTrip<reference::Pattern>(food["pattern"]), food["pattern"].dump());
  EXPECT_EQ(roundTrip<reference::Food>(food["food"][0]), food["food"][0].dump());
  EXPECT_EQ(roundTrip<reference::FoodCategory>(food["food"][0]["category"]), food["food"][0]["category"].dump());

  // The plan reads the three lists but writes only up to the treatment method.
  const TreatmentPlan read = TreatmentPlan::fromJson(plan);
  // Checked first because the lines below look inside these optionals.
  ASSERT_TRUE(read.points && read.recommendations && read.food);
  EXPECT_EQ(read.points->size(), 1);
  // A pattern holds symptoms and a symptom holds a pattern again. The fixture ends this nesting
  // with an empty list, which must be read as an empty list and not as a missing one.
  EXPECT_EQ(read.food->at(0).meridianPattern->symptoms->at(0).meridianPattern->symptoms,
            QList<reference::MeridianPatternSymptom>());
  // The expected text is the input without the three lists, so any other field that was dropped or
  // changed makes the comparison fail.
  Json written = plan;
  written.erase("points");
  written.erase("recommendations");
  written.erase("food");
  EXPECT_EQ(read.toJson().dump(), written.dump());
  // The local creation time of the point stays local.
  EXPECT_FALSE(read.points->at(0).createdAt->isUtc());
}

TEST(TreatmentPlanJson, PatientsAndNotesHoldTheirPlansAsRecords) {
  const Json plan = fixture("treatment_plan.json");
  const Patient patient = Patient::fromJson(Json{{"id", "p-1"}, {"treatment-plans", Json::array({plan})}});
  ASSERT_TRUE(patient.treatmentPlans.has_value());
  EXPECT_EQ(patient.treatmentPlans->at(0), TreatmentPlan::fromJson(plan));
  const Note note = Note::fromJson(Json{{"id", "n-1"}, {"treatment-plans", Json::array({plan})}});
  ASSERT_TRUE(note.treatmentPlans.has_value());
  EXPECT_EQ(note.treatmentPlans->at(0).points->at(0).itemName, "LU 9");
  // A plan inside a patient is written as the plan writes itself.
  EXPECT_EQ(patient.toJson()["treatment-plans"][0], TreatmentPlan::fromJson(plan).toJson());
  // An object where the list of plans belongs is an error, not an empty list.
  EXPECT_THROW(Patient::fromJson(Json{{"treatment-plans", Json::object()}}), JsonTypeError);
}

TEST(TreatmentPlanJson, NullsAndNumbers) {
  const TreatmentPlan bare = TreatmentPlan::fromJson(Json{{"id", "tp"}});
  // A list missing from the JSON stays unset, yet sorting and counting treat it as empty, so
  // callers need no check of their own.
  EXPECT_EQ(bare.points, std::nullopt);
  EXPECT_EQ(bare.locked, std::nullopt);  // the built-in default holds only for plans made in code
  EXPECT_TRUE(bare.sortedPoints().isEmpty());
  EXPECT_EQ(bare.pointsCount(), 0);
  EXPECT_EQ(TreatmentPlan().locked, false);
  const TreatmentPlanPoint made;
  // The same difference for points: one made in code counts as treated in office, while one read
  // from JSON without that key has no value.
  EXPECT_EQ(made.treatedInOffice, true);
  EXPECT_EQ(made.left, false);
  // A number with a fraction is cut and not rounded, so 5.9 becomes 5.
  EXPECT_EQ(TreatmentPlanPoint::fromJson(Json{{"item_id", 5.9}}).itemId, 5);
  EXPECT_EQ(TreatmentPlanPoint::fromJson(Json{{"id", "p"}}).treatedInOffice, std::nullopt);
  const reference::MeridianPattern withoutFood = reference::MeridianPattern::fromJson(Json{{"id", "mp"}});
  // A missing list and an empty list are kept apart: the first is unset, the second a list with no
  // entries.
  EXPECT_EQ(withoutFood.food, std::nullopt);
  EXPECT_EQ(reference::MeridianPattern::fromJson(Json{{"food", Json::array()}}).food, QList<reference::Food>());
}

TEST(TreatmentPlanJson, WrongKindsFailTheWholeConversion) {
  // The readers are found by record name, so the table below can name its record as text. The
  // results are dropped, since only the exception matters.
  const std::map<std::string, std::function<void(const Json&)>> readers = {
      {"plan", [](const Json& j) { TreatmentPlan::fromJson(j); }},
      {"point", [](const Json& j) { TreatmentPlanPoint::fromJson(j); }},
      {"recommendation", [](const Json& j) { TreatmentPlanRecommendation::fromJson(j); }},
      {"plan-food", [](const Json& j) { TreatmentPlanFood::fromJson(j); }},
      {"meridian", [](const Json& j) { reference::Meridian::fromJson(j); }},
      {"meridian-pattern", [](const Json& j) { reference::MeridianPattern::fromJson(j); }},
      {"symptom", [](const Json& j) { reference::MeridianPatternSymptom::fromJson(j); }},
      {"food", [](const Json& j) { reference::Food::fromJson(j); }},
      {"food-category", [](const Json& j) { reference::FoodCategory::fromJson(j); }},
      {"pattern", [](const Json& j) { reference::Pattern::fromJson(j); }},
  };
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Values are not converted between kinds: the text "false" is no boolean, the number 1 is no
  // true and the text "41" is no number. A wrong entry inside a list, such as the 1 among the
  // recommendations, fails the whole plan too.
  const std::vector<Case> cases = {
      {"plan", "locked", "false"},
      {"plan", "note", "n-1"},
      {"plan", "points", Json::object()},
      {"plan", "recommendations", Json::array({1})},
      {"point", "item_id", "41"},
      {"point", "left", 1},
      {"point", "plan", Json::array()},
      {"recommendation", "treat_at_home", "yes"},
      {"recommendation", "attachment", Json::array()},
      {"recommendation", "channel", 3},
      {"recommendation", "snapshot", "ls-1"},
      {"plan-food", "symptoms", Json::object()},
      {"plan-food", "meridian", "LU"},
      {"plan-food", "food", Json::array({"rice"})},
      {"meridian", "point_count", "11"},
      {"meridian", "point-function-to-point-info", Json::object()},
      {"meridian-pattern", "food", Json::object()},
      {"symptom", "key_symptoms", 5},
      {"symptom", "meridian-pattern", Json::array()},
      {"food", "category", Json::array()},
      {"food-category", "food", Json::object()},
      {"pattern", "name", true},
  };
  for (const Case& c : cases) {
    const Json json{{"id", "x"}, {c.key, c.value}};
    // at() throws another type of exception for a record name that is not in the map, so a
    // misspelt name in the table fails the test and does not pass unnoticed.
    EXPECT_THROW(readers.at(c.record)(json), JsonTypeError) << c.record << "." << c.key;
  }
  // Text is the right kind for a date, so text that cannot be read as one gives the format error
  // and not the type error.
  EXPECT_THROW(TreatmentPlan::fromJson(Json{{"created_at", "yesterday"}}), JsonFormatError);
}

TEST(TreatmentPlanPoints, GroupsAndColours) {
  const ReportPreset preset;  // only the presence of a report template matters
  const ReportPreset* report = &preset;
  struct Case {
    const char* reason;
    const char* modality;
    int group;
    QRgb screen;
  };
  // The modality goes first: "treat" gives group 4 even with a Y/Y reason. A reason with both L/R
  // and Y/Y counts as L/R, group 3. Colours are written with alpha in front, so group 4 is fully
  // transparent on screen.
  const Case cases[] = {
      {nullptr, "tonify", 4, 0x00000000},
      {"Y/Y divergence", "treat", 4, 0x00000000},
      {"L/R and Y/Y", "sedate", 3, 0xFFFFD4D4},
      {"Y/Y divergence", "tonify", 2, 0xFFD7F5D3},
      {"Ren / Yin Qiao Divergence", "sedate", 1, 0xFFFFFFC7},
  };
  for (const Case& c : cases) {
    const TreatmentPlanPoint p = point("LU 7", c.reason, c.modality);
    EXPECT_EQ(p.group(), c.group) << c.reason;
    EXPECT_EQ(p.groupColor().rgba(), c.screen) << c.reason;
    // On a report, group 4 turns opaque white, and the other groups keep their screen colour.
    EXPECT_EQ(p.groupColor(report).rgba(), c.group == 4 ? 0xFFFFFFFFu : c.screen) << c.reason;
  }
  EXPECT_EQ(point("LU 7", nullptr, "tonify").pointColor().rgba(), 0xFFF44336u);
  EXPECT_EQ(point("LU 7", nullptr, "sedate").pointColor().rgba(), 0xFF2196F3u);
  EXPECT_EQ(point("LU 7", nullptr, "jing_well").pointColor().rgba(), 0xFF0F2955u);
  TreatmentPlanPoint none;
  // A point without a modality gets the same colour as one whose modality is neither "tonify" nor
  // "sedate".
  EXPECT_EQ(none.pointColor().rgba(), 0xFF0F2955u);
}

TEST(TreatmentPlanPoints, NamesAndKinds) {
  struct Case {
    std::optional<QString> name;
    const char* display;
    bool extra;
  };
  // An ordinary name is channel letters, one space and a number. "LU 9a" and "LU  9" with two
  // spaces break this form and count as extra, and EX names are extra although "EX 1" has the
  // form. A missing name is not extra and displays as empty text.
  const Case cases[] = {
      {std::nullopt, "", false},    {"Master Oscillation Point", "Master Osc. Point", true},
      {"CV 12", "CV 12", false},    {"EX-HN 3", "EX-HN 3", true},
      {"EX 1", "EX 1", true},       {"Point Zero", "Point Zero", true},
      {"Shenmen", "Shenmen", true}, {"LU 9a", "LU 9a", true},
      {"LU  9", "LU  9", true},
  };
  for (const Case& c : cases) {
    TreatmentPlanPoint p;
    p.itemName = c.name;
    EXPECT_EQ(p.itemDisplayName(), c.display);
    EXPECT_EQ(p.isExtraPoint(), c.extra) << c.display;
  }
  struct Kind {
    std::optional<QString> type;
    bool body;
  };
  // A point without a type counts as a body point, and the case of the type does not matter.
  for (const Kind& k :
       {Kind{std::nullopt, true}, Kind{"body", true}, Kind{"BODY", true}, Kind{"Body", true}, Kind{"ear", false}}) {
    TreatmentPlanPoint p;
    p.itemType = k.type;
    EXPECT_EQ(p.isBodyPoint(), k.body) << k.type.value_or("<none>").toStdString();
  }
}

TEST(TreatmentPlanPoints, PairOrders) {
  using P = TreatmentPlanPoint;
  const char* yy = "Y/Y";
  // Yin/yang pairs: the later point of a pair first; a point used by one pair is gone for the next.
  EXPECT_EQ(names(P::_sortYinYangDivergencePairs({point("BL 11", yy), point("KI 10", yy)})), (Names{"KI 10", "BL 11"}));
  EXPECT_EQ(names(P::_sortYinYangDivergencePairs({point("KI 10", yy), point("BL 11", yy)})), (Names{"BL 11", "KI 10"}));
  // No two of these make a pair, so the order stays as it was.
  EXPECT_EQ(names(P::_sortYinYangDivergencePairs({point("ST 36", yy), point("KI 10", yy), point("LU 5", yy)})),
            (Names{"ST 36", "KI 10", "LU 5"}));
  // KI 10 and BL 11 form the pair and go to the front, with the later BL 11 leading. BL 40 is left
  // over and follows, although it stood first.
  EXPECT_EQ(names(P::_sortYinYangDivergencePairs({point("BL 40", yy), point("KI 10", yy), point("BL 11", yy)})),
            (Names{"BL 11", "KI 10", "BL 40"}));
  // Two pairs, each with its later point first: LR 8 before GB 1, then ST 36 before ST 2. The
  // pairs do not follow the order of the input, as ST 2 stood first and its pair comes second.
  EXPECT_EQ(names(P::_sortYinYangDivergencePairs(
                {point("ST 2", yy), point("GB 1", yy), point("LR 8", yy), point("ST 36", yy)})),
            (Names{"LR 8", "GB 1", "ST 36", "ST 2"}));

  // Extraordinary vessels: a pair needs the divergence's exact reason on both points.
  const char* renYin = "Ren / Yin Qiao Divergence";
  // KI 6 and LU 7 make the pair and move ahead of HT 7, which has the same reason but no partner.
  EXPECT_EQ(
      names(P::_sortExtraordinaryVesselPairs({point("HT 7", renYin), point("KI 6", renYin), point("LU 7", renYin)})),
      (Names{"LU 7", "KI 6", "HT 7"}));
  // The same three names, but KI 6 has another reason, so there is no pair and nothing moves.
  EXPECT_EQ(
      names(P::_sortExtraordinaryVesselPairs({point("KI 6", "Other"), point("HT 7", renYin), point("LU 7", renYin)})),
      (Names{"KI 6", "HT 7", "LU 7"}));
  // PC 6 appears twice, once for each divergence. Each must join the partner with its own reason:
  // SP 4 for one and LR 4 for the other.
  const QList<P> twoPc6 = {point("LR 4", "Yin Wei / Gan Divergence (Jueyin)"),
                           point("PC 6", "Yin Wei / Gan Divergence (Jueyin)"),
                           point("SP 4", "Yin Wei / Chong Divergence"), point("PC 6", "Yin Wei / Chong Divergence")};
  const QList<P> sorted = P::_sortExtraordinaryVesselPairs(twoPc6);
  EXPECT_EQ(names(sorted), (Names{"PC 6", "SP 4", "PC 6", "LR 4"}));
  // The names alone cannot tell the two PC 6 points apart, so the reasons are checked as well.
  EXPECT_EQ(sorted[0].itemReason, "Yin Wei / Chong Divergence");  // divergence 5 before 6
  EXPECT_EQ(sorted[2].itemReason, "Yin Wei / Gan Divergence (Jueyin)");

  // Left/right pairs: same names together in order of first appearance, unnamed last.
  P unnamed;
  P left = point("LU 9", "L/R"), right = point("LU 9", "L/R");
  left.left = true;
  right.right = true;
  // The second LU 9 is pulled up from the end to stand beside the first. Within one name the input
  // order holds, so the left point stays before the right one, which the flags below confirm.
  const QList<P> lr = P::_sortLeftRightDivergencePairs({left, point("LI 4", "L/R"), unnamed, right});
  EXPECT_EQ(names(lr), (Names{"LU 9", "LU 9", "LI 4", "<none>"}));
  EXPECT_EQ(lr[0].left, true);
  EXPECT_EQ(lr[1].right, true);
}

TEST(TreatmentPlanDerived, SortedPointsTakesTheGroupsInOrderAndKeepsThePlan) {
  TreatmentPlan plan;
  // Groups come out in the order 1 to 4, each sorted by its own rule. Group 1 turns KI 6, LU 7
  // around, group 2 turns BL 11, KI 10 around, group 3 brings the two LU 9 together before LI 4,
  // and group 4 keeps GB 20, KI 10, ST 36 as they stood.
  plan.points = QList<TreatmentPlanPoint>{
      point("GB 20"),  // 4, no reason
      point("BL 11", "Y/Y"),  // 2
      point("LU 9", "L/R"),  // 3
      point("KI 10", "Y/Y and L/R", "treat"),  // 4: a plain treatment, whatever the reason
      point("KI 6", "Ren / Yin Qiao Divergence"),  // 1
      point("KI 10", "Y/Y"),  // 2
      point("LU 7", "Ren / Yin Qiao Divergence"),  // 1
      point("LI 4", "L/R"),  // 3
      point("LU 9", "L/R"),  // 3
      point("ST 36"),  // 4
  };
  // A QList copy shares its data until one side is changed, so this keeps the old order even if
  // the sorting were to change the plan's list.
  const QList<TreatmentPlanPoint> before = *plan.points;
  EXPECT_EQ(names(plan.sortedPoints()),
            (Names{"LU 7", "KI 6", "KI 10", "BL 11", "LU 9", "LU 9", "LI 4", "GB 20", "KI 10", "ST 36"}));
  EXPECT_EQ(*plan.points, before);
}

TEST(TreatmentPlanDerived, PointsCount) {
  struct Case {
    const char* name;
    bool left, right;
    int count;
  };
  // An ordinary point counts one for each side that is set, so with neither side it counts
  // nothing. CV 12 counts one even with no side set.
  const Case cases[] = {
      {"LU 9", true, true, 2},    {"LU 9", true, false, 1},
      {"LU 9", false, false, 0},  {"CV 12", true, true, 1},  // a midline point: one needle whatever the sides
      {"CV 12", false, false, 1},
  };
  for (const Case& c : cases) {
    TreatmentPlan plan;
    TreatmentPlanPoint p = point(c.name);
    p.left = c.left;
    p.right = c.right;
    plan.points = QList<TreatmentPlanPoint>{p};
    EXPECT_EQ(plan.pointsCount(), c.count) << c.name << c.left << c.right;
  }
  TreatmentPlan plan;
  TreatmentPlanPoint nameless;
  // A point without a name is counted by its sides like an ordinary one, and a side that is not
  // set adds nothing. It makes the middle 1 of the sum below.
  nameless.left = true;
  nameless.right.reset();
  plan.points = QList<TreatmentPlanPoint>{point("CV 12"), nameless, point("LU 9")};
  (*plan.points)[2].left = true;
  (*plan.points)[2].right = true;
  EXPECT_EQ(plan.pointsCount(), 1 + 1 + 2);
}

TEST(TreatmentPlanDerived, Flags) {
  TreatmentPlan plan;
  EXPECT_FALSE(plan.hasNotes() || plan.hasHomeTreatmentPoints() || plan.hasHomecare() || plan.hasExpandedCare());
  // A note alone is not enough: its text must be there and not be empty.
  plan.note = Note();
  EXPECT_FALSE(plan.hasNotes());
  plan.note->noteText = "";
  EXPECT_FALSE(plan.hasNotes());
  plan.note->noteText = "Rest";
  EXPECT_TRUE(plan.hasNotes());

  TreatmentPlanPoint atHome = point("LU 9");
  // This point has its home flag unset, which counts as no. One point with the flag set is then
  // enough for the whole plan.
  plan.points = QList<TreatmentPlanPoint>{point("LI 4")};
  (*plan.points)[0].treatAtHome.reset();
  EXPECT_FALSE(plan.hasHomeTreatmentPoints());
  atHome.treatAtHome = true;
  plan.points->append(atHome);
  EXPECT_TRUE(plan.hasHomeTreatmentPoints());

  // The two flags are independent: homecare looks for a recommendation to treat at home, expanded
  // care for one treated in office. An unset value counts as no for either.
  TreatmentPlanRecommendation office, home;
  office.treatedInOffice = true;
  office.treatAtHome = false;
  home.treatAtHome = true;  // treated in office: none
  plan.recommendations = QList<TreatmentPlanRecommendation>{office};
  EXPECT_FALSE(plan.hasHomecare());
  EXPECT_TRUE(plan.hasExpandedCare());
  plan.recommendations = QList<TreatmentPlanRecommendation>{home};
  EXPECT_TRUE(plan.hasHomecare());
  EXPECT_FALSE(plan.hasExpandedCare());
}

TEST(TreatmentPlanDerived, TodayIsTheLocalCalendarDay) {
  using std::chrono::hours;
  using std::chrono::minutes;
  // The clock stands at 00:15 local time on 1 January 2026 in each zone; "yesterday 23:30" is
  // only 45 minutes earlier.
  struct Case {
    const char* tz;
    minutes offset;  // of the zone in January
  };
  const Case cases[] = {
      {"America/St_Johns", -(hours(3) + minutes(30))}, {"Asia/Kolkata", hours(5) + minutes(30)}, {"UTC", minutes(0)}};
  for (const Case& c : cases) {
    vx::test::ZoneScope zone(c.tz);
    // The number is midnight UTC on 1 January 2026, and taking the offset away gives local
    // midnight as a UTC time. For Kolkata at +5:30 that is 18:30 UTC on 31 December, for St.
    // John's at -3:30 it is 03:30 UTC on 1 January.
    const TimePoint localMidnightAsUtc = TimePoint(std::chrono::seconds(1767225600)) - c.offset;
    ManualClock clock(localMidnightAsUtc + minutes(15));
    ManualClock::Scope scope(clock);
    TreatmentPlan plan;
    EXPECT_FALSE(plan.isTodayPlan()) << "no creation time";
    // Local 23:30 on the day before. In Kolkata this is 18:00 UTC and the clock stands at 18:45
    // UTC of the same UTC day, so comparing UTC dates would wrongly call it today.
    plan.createdAt = Timestamp::utc(localMidnightAsUtc - minutes(30));
    EXPECT_FALSE(plan.isTodayPlan()) << c.tz;
    plan.createdAt = Timestamp::utc(localMidnightAsUtc + minutes(5));
    EXPECT_TRUE(plan.isTodayPlan()) << c.tz;
    plan.createdAt = Timestamp::parse(std::string_view("2026-01-01T00:01:00"));  // a local time as it is
    EXPECT_TRUE(plan.isTodayPlan()) << c.tz;
  }
}

TEST(TreatmentPlanDerived, CopyWithKeepsTheListsAndDropsTheEditor) {
  TreatmentPlan plan = TreatmentPlan::fromJson(fixture("treatment_plan.json"));
  // Both fields are given a value first, so finding them empty in the copy shows that copyWith()
  // dropped them.
  plan.officeVisitFood = Json{{"patterns", Json::array()}};
  plan.deletedAt = Timestamp::parse(std::string_view("2024-03-06T00:00:00Z"));
  const TreatmentPlan same = plan.copyWith();
  EXPECT_EQ(same.note, plan.note);
  EXPECT_EQ(same.lastEditedBy, std::nullopt);
  EXPECT_EQ(same.deletedAt, std::nullopt);
  EXPECT_EQ(same.officeVisitFood, std::nullopt);
  EXPECT_EQ(same.id, plan.id);
  EXPECT_EQ(same.createdAt, plan.createdAt);
  EXPECT_EQ(same.updatedAt, plan.updatedAt);
  EXPECT_EQ(same.treatmentMethod, plan.treatmentMethod);
  EXPECT_EQ(same.locked, plan.locked);
  // Equal data pointers show that the two QLists still share one buffer. Reading through
  // constData() matters, because a non-const access could detach the list and make the pointers
  // differ.
  EXPECT_TRUE(same.points->constData() == plan.points->constData());  // the same list, not a copy
  EXPECT_TRUE(same.recommendations->constData() == plan.recommendations->constData());
  EXPECT_EQ(same.food, plan.food);
  Note other;
  other.noteText = "New";
  // A note passed in replaces the plan's own, while the call without arguments above keeps it.
  EXPECT_EQ(plan.copyWith(other).note->noteText, "New");
}

// Wraps the data in an otherwise complete history entry, so a test changes only the part it is
// about. The id, editor and times that the rebuilt plan must show come from this wrapper.
OfficeVisitItem visitItem(Json data) {
  return OfficeVisitItem::fromJson(Json{{"type", "treatment_plan"},
                                        {"title", "Plan"},
                                        {"uuid", "tp-9"},
                                        {"created_by", "Dr A"},
                                        {"last_edited_by", "Dr B"},
                                        {"data", std::move(data)},
                                        {"created_at", "2024-03-05T14:07:09.000Z"},
                                        {"updated_at", "2024-03-05T14:08:00.000Z"}});
}

TEST(TreatmentPlanFromOfficeVisit, PointRows) {
  struct Case {
    Json row;
    std::optional<QString> name, modality, type, reason;
    bool left, right, home, office;
  };
  // A row is read by position: name, modality, side, type, at home, in office, reason. The side
  // "B" sets left and right, and an unknown one such as "X" sets neither. A row too short to have
  // a type gives "body", but a null in that place gives no type. The text "yes" is not a boolean
  // and counts as false, and the number 12 becomes the name "12".
  const Case cases[] = {
      {Json::array({"LU 9", "tonify", "B"}), "LU 9", "tonify", "body", std::nullopt, true, true, false, false},
      {Json::array({"LU 9", "tonify", "X", nullptr}), "LU 9", "tonify", std::nullopt, std::nullopt, false, false, false,
       false},
      {Json::array({"Shenmen", "treat", "L", "EAR", true, "yes", "Y/Y"}), "Shenmen", "treat", "ear", "Y/Y", true, false,
       true, false},
      {Json::array({nullptr, nullptr, "R", "Body", false, true}), std::nullopt, std::nullopt, "body", std::nullopt,
       false, true, false, true},
      {Json::array({12, "sedate"}), "12", "sedate", "body", std::nullopt, false, false, false, false},
      {Json::array(), std::nullopt, std::nullopt, "body", std::nullopt, false, false, false, false},
  };
  Json rows = Json::array();
  for (const Case& c : cases) rows.push_back(c.row);
  // Placed last, so the points before it still line up with the cases by index.
  rows.push_back("not a row");
  const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(visitItem(Json{{"points", rows}}));
  // Fatal, because the loop below uses the same index for the cases and the points. The empty row
  // does give a point, so it is counted.
  ASSERT_EQ(plan.points->size(), qsizetype(std::size(cases)));  // the text row is skipped
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TreatmentPlanPoint& p = (*plan.points)[qsizetype(i)];
    const std::string row = c.row.dump();
    EXPECT_EQ(p.itemName, c.name) << row;
    EXPECT_EQ(p.treatmentModality, c.modality) << row;
    EXPECT_EQ(p.itemType, c.type) << row;
    EXPECT_EQ(p.itemReason, c.reason) << row;
    EXPECT_EQ(p.left, c.left) << row;
    EXPECT_EQ(p.right, c.right) << row;
    EXPECT_EQ(p.treatAtHome, c.home) << row;
    EXPECT_EQ(p.treatedInOffice, c.office) << row;
  }
}

TEST(TreatmentPlanFromOfficeVisit, PlanRecommendationsNoteAndFood) {
  const Json data{{"modality", "Needles"},
                  {"note", "<p>Rest</p>"},
                  {"recommendations",
                   Json::array({Json::array({"Exercise", "Neck stretch", "LR", "High"}),
                                Json::array({"Diet", "Soup", nullptr, nullptr, true, true, "Warm", "li-2"}), 7})},
                  {"food", Json{{"patterns", Json::array({"Qi Deficiency"})}, {"foods", Json::array()}}}};
  const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(visitItem(data));
  EXPECT_EQ(plan.id, "tp-9");
  EXPECT_EQ(plan.lastEditedBy, "Dr B");
  EXPECT_EQ(plan.createdAt->toIsoString(), "2024-03-05T14:07:09.000Z");
  EXPECT_EQ(plan.updatedAt->toIsoString(), "2024-03-05T14:08:00.000Z");
  EXPECT_EQ(plan.locked, false);
  EXPECT_EQ(plan.treatmentMethod, "Needles");
  EXPECT_EQ(plan.note->noteText, "<p>Rest</p>");
  // The history holds the note as plain text in the data, so the rebuilt plan marks it as HTML
  // itself and has no note id to give it.
  EXPECT_EQ(plan.note->isHtml, true);
  EXPECT_EQ(plan.note->id, std::nullopt);
  // The history's food has another shape than the plan's food records, so it is kept as raw JSON
  // in a field of its own and the usual list stays unset.
  EXPECT_EQ(plan.food, std::nullopt);
  EXPECT_EQ(plan.officeVisitFood, data["food"]);
  // The data has three entries, but the 7 is not a row and is skipped.
  ASSERT_EQ(plan.recommendations->size(), 2);
  // This row ends after the imbalance. The missing flags become false, while the missing texts
  // stay unset.
  const TreatmentPlanRecommendation& shortRow = (*plan.recommendations)[0];
  EXPECT_EQ(shortRow.imbalance, "High");
  EXPECT_EQ(shortRow.treatAtHome, false);
  EXPECT_EQ(shortRow.treatedInOffice, false);
  EXPECT_EQ(shortRow.description, std::nullopt);
  EXPECT_EQ(shortRow.libraryItemUuid, std::nullopt);
  // The full row shows the later positions: at home, in office, description and library item. Its
  // null channel stays unset.
  const TreatmentPlanRecommendation& fullRow = (*plan.recommendations)[1];
  EXPECT_EQ(fullRow.channel, std::nullopt);
  EXPECT_EQ(fullRow.treatAtHome, true);
  EXPECT_EQ(fullRow.treatedInOffice, true);
  EXPECT_EQ(fullRow.description, "Warm");
  EXPECT_EQ(fullRow.libraryItemUuid, "li-2");

  // Nothing recorded: empty lists, a note without text, no food.
  const TreatmentPlan empty =
      TreatmentPlan::fromOfficeVisitItem(visitItem(Json{{"note", 3}, {"points", "none"}, {"food", "x"}}));
  EXPECT_EQ(empty.points, QList<TreatmentPlanPoint>());
  EXPECT_EQ(empty.recommendations, QList<TreatmentPlanRecommendation>());
  EXPECT_EQ(empty.note->noteText, std::nullopt);
  EXPECT_EQ(empty.treatmentMethod, std::nullopt);
  EXPECT_EQ(empty.officeVisitFood, std::nullopt);
  EXPECT_THROW(TreatmentPlan::fromOfficeVisitItem(visitItem(Json{{"modality", 1}})), JsonTypeError);
}

TEST(TreatmentPlanRecommendations, Reasons) {
  // The states are deliberately written in mixed case, and XX stands for a channel without a full
  // name.
  const AnalysisChannelStates analysis = {{"LU", "Normal"}, {"LR", "High"}, {"KI", "split"}, {"XX", "Low"}};
  struct Case {
    std::optional<QString> channel, imbalance;
    const char* reason;
  };
  // A reason is given only if the analysis has the same channel in the same state. The stored
  // imbalance supplies the label with its first letter made a capital: "high" becomes "High",
  // while "HIGH" stays as it is.
  const Case cases[] = {
      {"LR", "HIGH", "Liver HIGH"},  // the match ignores case, the label keeps the stored text
      {"LR", "high", "Liver High"},
      {"KI", "Split", "Kidney Split"},
      {"XX", "low", "XX Low"},  // outside the twelve: the abbreviation as it is
      {"LR", "Low", "Practitioner Selected"},  // another state
      {"ST", "High", "Practitioner Selected"},  // not among the analysis's channels
      {"lr", "High", "Practitioner Selected"},  // channel names match exactly
      {std::nullopt, "High", "Practitioner Selected"},
      {"LR", std::nullopt, "Practitioner Selected"},
  };
  for (const Case& c : cases) {
    TreatmentPlanRecommendation r;
    r.channel = c.channel;
    r.imbalance = c.imbalance;
    EXPECT_EQ(r.reasonText(&analysis), c.reason) << c.channel.value_or("-").toStdString();
    // Without an analysis there is nothing to match, so even the rows that match above give the
    // fallback text.
    EXPECT_EQ(r.reasonText(nullptr), "Practitioner Selected");
  }
}

}  // namespace
