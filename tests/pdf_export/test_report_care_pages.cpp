// The care pages of a report (treatment plan, dietary recommendations, visit notes, screening
// notes, visit summary): which pages and cards a template makes, what they print and how much
// free space each card asks for.
#include <gtest/gtest.h>

#include "care_fixture.h"
#include "core/graph/analysis_channel_states.h"
#include "pdf_tools.h"
#include "report_fixture.h"
#include "support/screen_harness.h"
#include "support/zone_scope.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/pages/report_dietary_recommendations.h"
#include "views/screens/reports/pages/report_screening_notes.h"
#include "views/screens/reports/pages/report_treatment_plan.h"
#include "views/screens/reports/pages/report_visit_summary.h"
#include "views/screens/reports/report_canvas.h"

using namespace vx;
using namespace vx::pdf;
using namespace vx::views::reports;
using namespace vx::test::reports;
namespace care = vx::views::reports::care;
namespace tools = vx::test::pdf_tools;
using P = ReportPreset;

namespace {

// A text node keeps its words in styled spans, so one visible string may be spread over several of
// them. Joining the spans in order lets a test compare what the reader sees, as the search for
// "Kiwi" does.
QString wholeText(const TextNode& t) {
  QString whole;
  for (const auto& span : t.spans()) whole += span.text;
  return whole;
}

// Lists the free space asked by each page break under the root, in visiting order. A break that
// names no free space is recorded as -1 instead of being skipped, so the length of the list is
// also the number of breaks, and comparing with a one-element list proves there is exactly one.
std::vector<double> breaksBelow(const NodePtr& root) {
  std::vector<double> out;
  visitTree(root, [&](const NodePtr& node) {
    if (const auto* b = dynamic_cast<const PdfPageBreak*>(node.get())) out.push_back(b->freeSpace().value_or(-1));
  });
  return out;
}

// Gives a braced list a type. EXPECT_EQ is backed by a template that can't deduce a type from a
// bare {132}, while this parameter turns it into a vector holding the single value 132.0.
std::vector<double> asDouble(const std::vector<double>& v) { return v; }

// Fixes what the pages depend on outside their input: time zone, clock and assets. The helpers
// reach the report code at two levels: context() serves tests that build one page or its cards
// directly, and pageKeys() runs the whole canvas and returns only the page keys, in print order.
class CarePagesTest : public ::testing::Test {
protected:
  // The body runs after the members are constructed, so the harness and its clock already exist
  // here. A fixed time keeps the results from depending on the day the tests run.
  CarePagesTest() { harness.clock().setNow(TimePoint(std::chrono::seconds(1761921000))); }

  // Declared first so that the zone is in force before the harness is constructed and is released
  // after the harness is destroyed. Days are worked out in local time: the fixtures' 15:00Z on
  // October 30 is 11:00 in New York, so the records stay on the day that the expected headings
  // name.
  test::ZoneScope zone{"America/New_York"};
  test::ScreenHarness harness;
  tools::AssetRoot assets;

  // The context starts from no records at all. A test that needs an exam hands it over later,
  // either to graphData->of() or as the exam argument of cards().
  ReportPageContext context(const ReportPreset& t) {
    auto c = contextOf(inputsOf(t, {}));
    return c;
  }
  // Returns the keys of the pages the canvas would print for these records. Leaving order out
  // keeps the preferences as inputsOf made them, which is how the default order is tested; a given
  // value is stored as the reports_order preference.
  QStringList pageKeys(const ReportPreset& t, std::vector<OfficeVisitItem> records,
                       std::optional<QString> order = std::nullopt) {
    auto inputs = inputsOf(t, std::move(records));
    if (order) {
      Preference p;
      p.name = QStringLiteral("reports_order");
      p.value = *order;
      inputs.preferences[QStringLiteral("reports_order")] = p;
    }
    // Built after the order has been stored, so the graph data and the canvas are given the same
    // preferences.
    auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
    QStringList keys;
    for (const auto& page : ReportCanvas::pages(inputs, data, {})) keys << page.key;
    return keys;
  }
};

}  // namespace

TEST_F(CarePagesTest, TreatmentPlanHasContentOnlyWithASwitchAndWhatItNeeds) {
  OfficeVisitItem empty = item("plan-empty", "2025-10-30T15:00:00Z", "treatment plan");
  const OfficeVisitItem full = fullPlan("plan-full", "2025-10-30T15:00:00Z");
  // A full plan alone is not enough: with no switch on, there is nothing to print.
  EXPECT_FALSE(ReportTreatmentPlan::hasContent(templateWith({}), full));
  // Pointers to members let one loop put the same checks to each of the five switches, by setting
  // or clearing the field through templateWith({s}) or absent.*s.
  const std::vector<std::optional<bool> P::*> switches = {&P::clinicTreatmentPoints, &P::clinicExpandedCare,
                                                          &P::homeHomecare, &P::homeTreatmentPoints, &P::notes};
  for (auto s : switches) {
    EXPECT_TRUE(ReportTreatmentPlan::hasContent(templateWith({s}), full));
    EXPECT_FALSE(ReportTreatmentPlan::hasContent(templateWith({s}), empty));
    // A switch counts only when it is exactly true.
    ReportPreset absent;
    absent.*s = std::nullopt;
    EXPECT_FALSE(ReportTreatmentPlan::hasContent(absent, full));
  }
  // Content of one kind does not make a page for another kind's switch.
  OfficeVisitItem onlyNote = empty;
  // The note is now the plan's only content, so the two checks below differ only in the switches:
  // points and homecare find nothing to print, notes does.
  onlyNote.data["note"] = deltaOf({"A note."}).toStdString();
  EXPECT_FALSE(ReportTreatmentPlan::hasContent(templateWith({&P::clinicTreatmentPoints, &P::homeHomecare}), onlyNote));
  EXPECT_TRUE(ReportTreatmentPlan::hasContent(templateWith({&P::notes}), onlyNote));
  // Building an empty plan is allowed and gives a node of no size, even with the care switches on
  // and unlimited height, so it takes no room where it is placed.
  EXPECT_EQ(ReportTreatmentPlan::build(empty, context(everyCareSwitch()), std::nullopt)->layout({540, unbounded}),
            QSizeF(0, 0));
}

TEST_F(CarePagesTest, PointsTableCells) {
  OfficeVisitItem plan = item("plan-t", "2025-10-30T15:00:00Z", "treatment plan");
  // The three rows cover the cases of the TYPE and SIDE columns: a missing type, a midline point
  // stored with side "B", and a name that is shortened for print.
  plan.data["points"] = Json::array({pointRow("ST 36", "treat", "B", std::nullopt, false, true),
                                     pointRow("CV 12", "treat", "B", "body", false, true),
                                     pointRow("Master Oscillation Point", "treat", "L", "ear", true, false)});
  const auto cards = ReportTreatmentPlan::cards(plan, context(templateWith({&P::clinicTreatmentPoints})), {});
  ASSERT_EQ(cards.size(), 1u);
  // A card comes as a list of views: the first holds the page break that asks for free space, the
  // second the card itself. The tests in this file index views[0] or views[1] accordingly.
  const NodePtr card = cards[0].views[1];
  // The card's column: heading row, gap, table (header, then rows).
  const NodePtr table = card->children().front()->children()[2];
  // One header and three point rows. This must be an ASSERT because the loop below indexes the
  // rows directly.
  ASSERT_EQ(table->children().size(), 4u);
  struct Row {
    QStringList cells;
  };
  const std::vector<QStringList> expected = {
      {"ST 36", "Body", "Both"},  // no type reads "Body"
      {"CV 12", "Body", ""},  // a midline point has no side
      {"Master Osc. Point", "Ear", "L"},
  };
  // Row i of the plan is child i + 1 of the table, since the header is child 0. Only the first
  // three texts are compared, so the OFFICE and HOME cells are not covered here.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(textsOf(table->children()[i + 1]).mid(0, 3), expected[i]) << i;
  EXPECT_TRUE(textsOf(table->children()[0]) == QStringList({"NAME", "TYPE", "SIDE", "OFFICE", "HOME"}));
  // Every row but the last ends in a rule.
  const auto endsInRule = [](const NodePtr& row) {
    // A row with a rule has exactly two children, the cells and then the RuleNode. The cast gives
    // null for any other second child, and the size test comes first so that children()[1] is
    // never read from a shorter list.
    return row->children().size() == 2 && dynamic_cast<const RuleNode*>(row->children()[1].get());
  };
  EXPECT_TRUE(endsInRule(table->children()[1]));
  EXPECT_TRUE(endsInRule(table->children()[2]));
  EXPECT_FALSE(endsInRule(table->children()[3]));
  EXPECT_TRUE(textsOf(card).contains("Total Points: 4"));  // 2 + 1 (midline) + 1

  // With a single point the first row is also the last, so it must have no rule. This catches a
  // rule that is left out by a fixed position instead of by being last.
  OfficeVisitItem single = plan;
  single.data["points"] = Json::array({pointRow("LU 9", "treat", "R", "body", false, true)});
  const auto one = ReportTreatmentPlan::cards(single, context(templateWith({&P::clinicTreatmentPoints})), {});
  const NodePtr onlyRow = one[0].views[1]->children().front()->children()[2]->children()[1];
  EXPECT_FALSE(endsInRule(onlyRow));
}

TEST_F(CarePagesTest, RecommendationCategoriesReasonsAndOrder) {
  OfficeVisitItem plan = item("plan-r", "2025-10-30T15:00:00Z", "treatment plan");
  // The two flags are home and then office, as the cards below show: "first" (true, false) is
  // missing from the office card, "uncategorised" (false, true) is on it, and "second" (true,
  // true) is on both. The rows are stored out of category order so that the sort has work to do.
  plan.data["recommendations"] = Json::array({
      recommendationRow(QStringLiteral("B"), "third", "LU", "Low", true, false, std::nullopt),
      recommendationRow(QStringLiteral("A"), "first", "LR", "High", true, false, deltaOf({"One.", "", "Two."})),
      recommendationRow(QStringLiteral("A"), "second", "KI", "Low", true, true, std::nullopt),
      recommendationRow(std::nullopt, "uncategorised", "HT", "High", false, true, std::nullopt),
  });
  const TreatmentPlan parsed = TreatmentPlan::fromOfficeVisitItem(plan);
  QStringList order;
  for (const auto& r : ReportTreatmentPlan::_sortedRecommendations(parsed)) order << r.title.value_or("");
  // An entry without a category sorts before the named ones. "first" and "second" share category A
  // and stay in the order of the plan.
  EXPECT_EQ(order, QStringList({"uncategorised", "first", "second", "third"}));
  // Enough entries for the sort to partition: each category keeps the plan's order.
  OfficeVisitItem many = item("plan-many", "2025-10-30T15:00:00Z", "treatment plan");
  // Every third entry goes to category A and the rest to B, so the two are interleaved and the
  // sort has to move entries past each other. With only a few elements an unstable sort could keep
  // the order by luck.
  many.data["recommendations"] = Json::array();
  for (int i = 0; i < 40; ++i)
    many.data["recommendations"].push_back(recommendationRow(
        i % 3 ? QStringLiteral("B") : QStringLiteral("A"), QString::number(i), "LU", "Low", true, false, std::nullopt));
  QStringList sorted;
  for (const auto& r : ReportTreatmentPlan::_sortedRecommendations(TreatmentPlan::fromOfficeVisitItem(many)))
    sorted << r.title.value_or("");
  QStringList expected;
  // The expected order is built without sorting: the 14 A entries 0, 3, ... 39 first, then the 26
  // B entries 1, 2, 4, 5, ... 38, each group in rising order.
  for (int i = 0; i < 40; i += 3) expected << QString::number(i);
  for (int i = 0; i < 40; ++i)
    if (i % 3) expected << QString::number(i);
  EXPECT_EQ(sorted, expected);

  // The home switch is named first but the office card comes back first, so the order of the cards
  // does not follow the order in which the switches are listed.
  const auto cards =
      ReportTreatmentPlan::cards(plan, context(templateWith({&P::homeHomecare, &P::clinicExpandedCare})), std::nullopt);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].name, "expandedCare");
  const QStringList office = textsOf(cards[0].views[1]);
  EXPECT_TRUE(office.contains("uncategorised") && office.contains("second") && !office.contains("first"));
  const QStringList home = textsOf(cards[1].views[1]);
  // Category A has two home entries but its heading appears once, so a heading belongs to a group
  // and not to an entry. The two index checks then show that both A entries stand between the
  // headings A and B.
  EXPECT_EQ(home.filter("Category: "), QStringList({"Category: A", "Category: B"}));
  EXPECT_LT(home.indexOf("Category: A"), home.indexOf("first"));
  EXPECT_LT(home.indexOf("second"), home.indexOf("Category: B"));
  // Without an exam every reason is the practitioner's.
  EXPECT_EQ(home.filter("Reason: "), QStringList(3, "Reason: Practitioner Selected"));
  // The description's first block sits with its header, the others follow in the card.
  EXPECT_TRUE(home.contains("One.") && home.contains("Two."));

  // With the analysis of an exam, a recommendation for a channel in that state names it.
  const auto exam = graphItem("exam-r", "2025-10-30T14:00:00Z", imbalancedExam());
  // The context is kept in a variable because its graph data is used twice: to find an imbalanced
  // channel here, and by cards() when it works out the reason for the same exam.
  auto c = context(templateWith({&P::homeHomecare}));
  const auto states = analysisChannelStates(*c.graphData->of(exam));
  const auto imbalanced =
      std::find_if(states.begin(), states.end(), [](const auto& s) { return s.state != u"Normal"; });
  // Stops the test before the iterator is dereferenced, in case the exam gives no channel outside
  // "Normal".
  ASSERT_NE(imbalanced, states.end());
  OfficeVisitItem matched = item("plan-m", "2025-10-30T15:00:00Z", "treatment plan");
  matched.data["recommendations"] = Json::array();
  // Name and state are copied from the analysis, so the recommendation matches a channel whatever
  // the fixture's readings lead to.
  matched.data["recommendations"].push_back(
      recommendationRow(std::nullopt, "matched", imbalanced->name, imbalanced->state, true, false, std::nullopt));
  // The expected wording comes from the model itself, so the card is checked for passing on the
  // exam's states. The next line rules out the default reason; without it the comparison would
  // also hold if nothing had matched.
  const QString reason = TreatmentPlan::fromOfficeVisitItem(matched).recommendations->front().getReason(states);
  EXPECT_NE(reason, "Practitioner Selected");
  EXPECT_EQ(textsOf(ReportTreatmentPlan::cards(matched, c, exam)[0].views[1]).filter("Reason: "),
            QStringList{"Reason: " + reason});
}

TEST_F(CarePagesTest, KeepTogetherDemands) {
  // The free space asked is the estimate + 8, never more than 612 x 0.85.
  EXPECT_DOUBLE_EQ(care::keepTogetherSpace(124), 132);
  EXPECT_DOUBLE_EQ(care::keepTogetherSpace(512.1), 520.1);
  EXPECT_DOUBLE_EQ(care::keepTogetherSpace(512.3), care::_maxKeepTogether);
  EXPECT_DOUBLE_EQ(care::_maxKeepTogether, 520.2);

  // A plan note of any length reserves 72: 12 + 35 + 5 + 72 (+ 8).
  EXPECT_EQ(care::_iconHeadingHeight("Treatment Plan Notes", "Notes from this visit:"), 35);
  // One paragraph and forty must ask for the same space: 12 + 35 + 5 + 72 = 124, and 132 with the
  // margin of 8. A long note may then run on to the next page instead of being pushed whole to a
  // fresh one.
  for (int paragraphs : {1, 40}) {
    OfficeVisitItem plan = item("plan-n", "2025-10-30T15:00:00Z", "treatment plan");
    plan.data["note"] = deltaOf(QStringList(paragraphs, "A line of the plan's note.")).toStdString();
    const auto cards = ReportTreatmentPlan::cards(plan, context(templateWith({&P::notes})), {});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(breaksBelow(cards[0].views[0]), asDouble({132})) << paragraphs;
  }

  // A day that opens with photos: the day heading, the card chrome, heading, gap and 300.
  const auto photo = item("photo-1", "2025-10-30T15:00:00Z", "patient image");
  const auto cards = ReportAllNotes::cards(context(templateWith({&P::photos})), {photo}, true);
  ASSERT_EQ(cards.size(), 1u);
  // Measured with the same style and width as the page, because the height depends on the font.
  // The loose check below pins it near 15.
  const double dayHeading =
      care::_measureHeight("October 30, 2025", reportBold(12, reportColor.accentBlue), care::contentWidth);
  EXPECT_NEAR(dayHeading, 15, 1);
  // About 15 + 3 + 12 + 35 + 5 + 300 = 370, and 378 with the margin, so the cap of 520.2 doesn't
  // apply. The line after this repeats the result as a plain number, since here both sides rest on
  // the same measuring function.
  EXPECT_DOUBLE_EQ(care::keepTogetherSpace(cards[0].keepHeight),
                   std::min(dayHeading + 3 + 12 + 35 + 5 + 300 + 8, 520.2));
  EXPECT_NEAR(care::keepTogetherSpace(cards[0].keepHeight), 378, 1);

  // A food list too long to keep together asks for the head of the dietary card only.
  OfficeVisitItem diet = item("plan-d", "2025-10-30T15:00:00Z", "treatment plan");
  Json foods = Json::object();
  // Twelve categories of nine foods make 108 entries, enough to push the estimate of the whole
  // card past what can be kept together.
  for (int c = 0; c < 12; ++c)
    for (int f = 0; f < 9; ++f) foods["Category " + std::to_string(c)]["Food " + std::to_string(f)] = "";
  diet.data["food"] = Json{{"foods", foods}};
  const double fallback = ReportDietaryRecommendations::_dietaryKeepHeight(diet.data["food"]);
  // The head is rebuilt piece by piece: card chrome, icon heading, gap, the guidelines heading (at
  // least 16 high and measured in a column 21 narrower than the card), a gap of 3 and the first
  // guideline. A change to the card's layout has to be made in this sum too.
  const double head =
      12 +
      care::_iconHeadingHeight("Dietary Recommendations",
                               "Your dietary plan includes the following guidelines and foods:") +
      10 +
      std::max(16.0, care::_measureHeight("General Guidelines:", care::_headingStyle(), care::_cardInnerWidth - 21)) +
      3 +
      care::_measureHeight(
          "Eat a balanced diet including fresh unprocessed foods \u2014 free of chemicals, additives and "
          "preservatives.",
          care::_bodyStyle(), care::_cardInnerWidth);
  EXPECT_DOUBLE_EQ(fallback, head);
  const auto page = ReportDietaryRecommendations::build(diet, templateWith({&P::dietaryFoodList}));
  // The list has one element, so the page also has just one break. It asks for the head and the
  // margin of 8, and the foods may flow over later pages.
  EXPECT_EQ(breaksBelow(page), asDouble({fallback + 8}));
  // A short one is estimated whole, and asks for more than the head.
  OfficeVisitItem shortDiet = diet;
  shortDiet.data["food"] = Json{{"foods", Json{{"Grains", Json{{"Rice", ""}}}}}};
  const double whole = ReportDietaryRecommendations::_dietaryKeepHeight(shortDiet.data["food"]);
  // A longer list can therefore ask for less than a short one. Being greater than the head shows
  // that the short list was really estimated whole, and the upper bound shows that it still fits
  // under the cap.
  EXPECT_GT(whole, fallback);
  EXPECT_LE(whole, 520.2);
}

TEST_F(CarePagesTest, DietaryPayloadReadersAndFoodRows) {
  using Map = ReportDietaryRecommendations::StringMap;
  // Payload values come in as free JSON. Something that is not an object reads as an empty map;
  // inside an object, null becomes an empty string and the number 3 becomes "3", so that a key is
  // kept whatever its value.
  EXPECT_EQ(ReportDietaryRecommendations::_stringMap(Json::array({"a"})), Map{});
  EXPECT_EQ(ReportDietaryRecommendations::_stringMap(Json{{"b", nullptr}, {"a", 3}, {"c", "x"}}),
            (Map{{"b", ""}, {"a", "3"}, {"c", "x"}}));
  // With no food payload there is nothing to print, even with the care switches on.
  EXPECT_FALSE(
      ReportDietaryRecommendations::hasContent(everyCareSwitch(), item("p", "2025-10-30T15:00:00Z", "treatment plan")));

  OfficeVisitItem plan = item("plan-f", "2025-10-30T15:00:00Z", "treatment plan");
  Json foods = Json::object();
  // Seven fruits, one more than two full rows of three, so that the last row is only partly
  // filled. Kiwi's value marks it for highlighting, and the category "Nothing" has no foods and
  // must be dropped.
  for (const char* f : {"Apple", "Pear", "Plum", "Fig", "Date", "Kiwi", "Lime"}) foods["Fruit"][f] = "";
  foods["Fruit"]["Kiwi"] = "highlight";
  foods["Nothing"] = Json::object();
  plan.data["food"] = Json{{"foods", foods}, {"patterns", Json{{"Heat", "Too warm."}}}};
  ASSERT_EQ(ReportDietaryRecommendations::_foodCategories(plan.data["food"]).size(), 1u);

  // Patterns alone: the title, the patterns card and no gap after it.
  const auto patterns = ReportDietaryRecommendations::build(plan, templateWith({&P::dietaryTcmPatterns}));
  EXPECT_EQ(patterns->children().size(), 4u);  // title, gap, break, card
  EXPECT_FALSE(textsOf(patterns).contains("Fruit"));

  const auto page = ReportDietaryRecommendations::build(plan, templateWith({&P::dietaryFoodList}));
  std::vector<int> rows;
  QColor kiwi;
  visitTree(page, [&](const NodePtr& node) {
    // A food row has three cells even when there are fewer foods left, so the number of children
    // says nothing about how full it is. Cells that contain text are counted instead, and the
    // bullet test leaves out other three-part rows.
    if (!dynamic_cast<const RowNode*>(node.get()) || node->children().size() != 3) return;
    int filled = 0;
    for (const auto& cell : node->children())
      if (!textsOf(cell).isEmpty()) ++filled;
    if (filled > 0 && textsOf(node).contains("\u2022 ")) rows.push_back(filled);
  });
  // The colour is carried out of the visit and checked afterwards. If no "Kiwi" node were found,
  // kiwi would stay an invalid colour and that check would fail, whereas the underline check
  // inside would simply never run.
  visitTree(page, [&](const NodePtr& node) {
    if (const auto* t = dynamic_cast<const TextNode*>(node.get()); t && wholeText(*t) == "Kiwi") {
      kiwi = t->base().color.value_or(QColor());
      EXPECT_EQ(t->base().decoration, print::PrintTextDecoration::underline);
    }
  });
  // Seven foods fill the rows as 3 + 3 + 1.
  EXPECT_EQ(rows, (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(kiwi, QColor(0x38, 0x8E, 0x3C));
  EXPECT_FALSE(textsOf(page).contains("Nothing"));
  EXPECT_FALSE(textsOf(page).contains("TCM Patterns"));
}

TEST_F(CarePagesTest, NotesItemsForOrderAndFilters) {
  // Each record stands for one reason to be kept or left out: plain text, a delta of blanks, JSON
  // that is not a list, a blank file name, a real file name, the two photo types, and a type this
  // page doesn't print.
  OfficeVisitItem plainNote = item("n-plain", "2025-10-30T16:00:00Z", "note");
  plainNote.data["text"] = "  written without markup  ";
  OfficeVisitItem blankNote = item("n-blank", "2025-10-30T16:00:00Z", "note");
  blankNote.data["text"] = deltaOf({"   "}).toStdString();
  OfficeVisitItem notDelta = item("n-json", "2025-10-30T16:00:00Z", "note");
  notDelta.data["text"] = R"({"insert":"a map, not a list"})";
  OfficeVisitItem blankFile = item("a-blank", "2025-10-30T15:00:00Z", "attachment");
  blankFile.data["filename"] = "   ";
  OfficeVisitItem fileOnly = item("a-file", "2025-10-30T15:00:00Z", "attachment");
  fileOnly.data["filename"] = "scan.pdf";
  const auto mugshot = item("m-1", "2025-10-30T14:00:00Z", "mugshot");
  const auto photo = item("p-1", "2025-10-30T14:00:00Z", "patient image");
  const auto other = item("g-1", "2025-10-30T13:00:00Z", "treatment plan");
  const std::vector<OfficeVisitItem> all = {plainNote, blankNote, notDelta, blankFile, fileOnly, mugshot, photo, other};

  QStringList uuids;
  for (const auto& i : ReportAllNotes::itemsFor(everyCareSwitch(), all, ReportAllNotes::printedTypes()))
    uuids << i.uuid;
  // Time order, equal times by uuid; blank and non-document texts and other types left out.
  EXPECT_EQ(uuids, QStringList({"m-1", "p-1", "a-file", "n-plain"}));
  // The plain text is trimmed for deciding whether a note has content, but the page prints the
  // note with its spaces, as the next check shows.
  EXPECT_EQ(ReportAllNotes::deltaPlainText(json::member(plainNote.data, "text")), "written without markup");
  EXPECT_TRUE(textsOf(ReportAllNotes::build(context(everyCareSwitch()), {plainNote}, true))
                  .contains("  written without markup  "));
  // Photos off, notes on: only what the template admits.
  EXPECT_FALSE(ReportAllNotes::hasContent(templateWith({&P::notes}), {mugshot, fileOnly}));
  // The mugshot and the patient image share a single "Photos" card, and the notes and the file in
  // the same selection leave no heading behind.
  const auto photosOnly = ReportAllNotes::build(context(templateWith({&P::photos})), all, true);
  const QStringList texts = textsOf(photosOnly);
  EXPECT_EQ(texts.count("Photos"), 1);
  EXPECT_FALSE(texts.contains("Notes"));
}

TEST_F(CarePagesTest, NotesDaysAndCardsInOrder) {
  auto records = visitRecords("2025-10-30T15:00:00Z");
  OfficeVisitItem later = item("note-b", "2025-10-31T18:00:00Z", "note");
  later.data["text"] = deltaOf({"Next day."}).toStdString();
  records.push_back(later);
  const auto newest = ReportAllNotes::build(context(everyCareSwitch()), records, true);
  QStringList texts = textsOf(newest);
  EXPECT_TRUE(texts.contains("Notes, attachments, photos, and locations from these visits"));
  EXPECT_LT(texts.indexOf("October 31, 2025"), texts.indexOf("October 30, 2025"));
  QStringList titles;
  // The last argument asks for the oldest day first. October 30 gives the first five cards and
  // October 31 the last one, which is why "Notes" appears twice: cards are grouped by day and then
  // by kind.
  for (const auto& card : ReportAllNotes::cards(context(everyCareSwitch()), records, false)) titles << card.name;
  EXPECT_EQ(titles, QStringList({"Notes", "Attachments", "Chief Complaints", "Photos", "Locations", "Notes"}));
  texts = textsOf(ReportAllNotes::build(context(everyCareSwitch()), records, false));
  EXPECT_LT(texts.indexOf("October 30, 2025"), texts.indexOf("October 31, 2025"));
  // The complaint's title, then its text; the attachment's name, then its description.
  EXPECT_EQ(texts.indexOf("Lower back pain") + 1, texts.indexOf("Worse in the morning."));
  EXPECT_EQ(texts.indexOf("intake-form.pdf") + 1, texts.indexOf("Signed intake form."));
  EXPECT_TRUE(texts.contains("Location Indication Points: 2"));
  EXPECT_TRUE(texts.contains("2. Dull ache"));
  // The first card of a day carries the day heading inside its keep-together; the others do not.
  const auto cards = ReportAllNotes::cards(context(everyCareSwitch()), records, false);
  // Without a day heading the notes card would ask for exactly 124, as cards[1] does. The
  // Locations card at index 4 reserves 200 instead of 72 and comes to 252.
  EXPECT_GT(cards[0].keepHeight, 12 + 35 + 5 + 72);
  EXPECT_DOUBLE_EQ(cards[1].keepHeight, 12 + 35 + 5 + 72);
  EXPECT_DOUBLE_EQ(cards[4].keepHeight, 12 + 35 + 5 + 200);

  // Records from a single day change the subtitle from "these visits" to "this visit".
  const auto oneDay = ReportAllNotes::build(context(everyCareSwitch()), {later}, true);
  EXPECT_TRUE(textsOf(oneDay).contains("Notes, attachments, photos, and locations from this visit"));
}

TEST_F(CarePagesTest, PlainTextCacheForgetsTheFirstOfFiveHundredAndOne) {
  const QString run = QStringLiteral("eviction");
  QStringList texts;
  // The texts differ from each other and from those of other tests, so each one is a new cache
  // entry. Reading 500 of them displaces whatever earlier tests left behind, which makes the exact
  // size of 500 hold in any test order.
  for (int i = 0; i < 501; ++i) texts << deltaOf({QStringLiteral("cache %1 entry %2").arg(run).arg(i)});
  for (int i = 0; i < 500; ++i) care::deltaPlainText(texts[i]);
  EXPECT_EQ(care::_plainTextCacheSize(), 500u);
  EXPECT_TRUE(care::_plainTextCached(texts[0]));
  // Reading the first again does not make it younger.
  EXPECT_EQ(care::deltaPlainText(texts[0]), QStringLiteral("cache %1 entry 0").arg(run));
  // The 501st text pushes out exactly one entry, the oldest one added. If reading renewed an
  // entry, texts[0] would have survived and texts[1] would be gone, so the checks below tell the
  // two policies apart.
  care::deltaPlainText(texts[500]);
  EXPECT_EQ(care::_plainTextCacheSize(), 500u);
  EXPECT_FALSE(care::_plainTextCached(texts[0]));
  EXPECT_TRUE(care::_plainTextCached(texts[1]));
  EXPECT_TRUE(care::_plainTextCached(texts[500]));
}

TEST_F(CarePagesTest, VisitSummaryLinesAndDates) {
  ReportSection section;
  section.exam = graphItem("exam-v", "2025-10-30T14:00:00Z", imbalancedExam());
  OfficeVisitItem n1 = item("n1", "2025-10-30T15:00:00Z", "note"), n2 = item("n2", "2025-10-30T16:00:00Z", "note");
  n1.data["text"] = deltaOf({"One."}).toStdString();
  n2.data["text"] = deltaOf({"Two."}).toStdString();
  section.items = {n1, n2, item("a1", "2025-10-30T17:00:00Z", "attachment")};
  // The scan line comes first, and a count of one takes the singular: "1 attachment" but "2
  // notes".
  EXPECT_EQ(ReportVisitSummary::overviewLines(section, everyCareSwitch()),
            QStringList({"1 meridian scan", "2 notes", "1 attachment"}));
  // Photos and mugshots count together; a plan with only dietary content counts.
  OfficeVisitItem dietOnly = item("plan-v", "2025-10-30T15:30:00Z", "treatment plan");
  dietOnly.data["food"] = Json{{"patterns", Json{{"Heat", "Warm."}}}};
  section.exam.reset();
  section.items = {dietOnly, item("m1", "2025-10-30T15:00:00Z", "mugshot"),
                   item("p1", "2025-10-30T15:00:00Z", "patient image")};
  // The same plan counts under the dietary switch and not under the points switch, because it has
  // no points to print. The photos are counted both times although neither template names the
  // photos switch.
  EXPECT_EQ(ReportVisitSummary::overviewLines(section, templateWith({&P::dietaryTcmPatterns})),
            QStringList({"1 treatment plan", "2 photos"}));
  EXPECT_EQ(ReportVisitSummary::overviewLines(section, templateWith({&P::clinicTreatmentPoints})),
            QStringList({"2 photos"}));

  using date::literals::operator""_y;
  const auto day = [](int y, unsigned m, unsigned d) {
    return date::local_days(date::year(y) / date::month(m) / date::day(d));
  };
  // One day is written once with its full month. A range uses short months and gives the year once
  // when both ends share it, and twice when it crosses into a new year.
  EXPECT_EQ(ReportVisitSummary::dateRangeText(day(2025, 10, 30), day(2025, 10, 30)), "October 30, 2025");
  EXPECT_EQ(ReportVisitSummary::dateRangeText(day(2025, 10, 30), day(2025, 10, 31)), "Oct 30 \u2013 Oct 31, 2025");
  EXPECT_EQ(ReportVisitSummary::dateRangeText(day(2025, 12, 30), day(2026, 1, 2)), "Dec 30, 2025 \u2013 Jan 2, 2026");
}

TEST_F(CarePagesTest, ScreeningNotes) {
  // With no value the key is erased from the defaults, so "setting absent" means a missing
  // preference and not an empty or default one.
  const auto withSetting = [](std::optional<QString> value) {
    TenantPreferences prefs = tenantDefaults();
    if (value) {
      Preference p;
      p.name = QStringLiteral("screening_mode");
      p.value = *value;
      prefs[QStringLiteral("screening_mode")] = p;
    } else {
      prefs.erase(QStringLiteral("screening_mode"));
    }
    return prefs;
  };
  const std::array<int, 12> low = {40, 150, 40, 150, 40, 150, 0, 0, 0, 0, 0, 0};
  const auto screening = graphItem("s-1", "2025-10-30T15:00:00Z", examAttributes(low, low, "source", true));
  const auto full = graphItem("s-2", "2025-10-30T15:00:00Z", imbalancedExam());
  const auto noExam = item("s-3", "2025-10-30T15:00:00Z", "graph");
  const QString three = deltaOf({"First.", "", "Second.", "", "Third."});
  struct Case {
    const char* name;
    const OfficeVisitItem* exam;
    std::optional<QString> setting;
    bool page;
  };
  // A page needs both a screening exam and visible text. Text that isn't JSON at all is taken as
  // it stands, while JSON of the wrong shape is refused, so a broken document never prints as raw
  // JSON.
  const std::vector<Case> cases = {
      {"screening exam with notes", &screening, three, true},
      {"full exam", &full, three, false},
      {"record without exam data", &noExam, three, false},
      {"setting absent", &screening, std::nullopt, false},
      {"document without visible text", &screening, deltaOf({"  ", ""}), false},
      {"JSON that is no delta", &screening, QStringLiteral(R"({"ops":1})"), false},
      {"plain text", &screening, QStringLiteral("Bring water."), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReportScreeningNotes::screeningTextFor(*c.exam, withSetting(c.setting)).has_value(), c.page) << c.name;
  // The empty template still gets its page: the screening notes depend on the exam and the
  // tenant's setting, not on a template switch.
  const auto page = ReportScreeningNotes::build(templateWith({}), three);
  // Title, gap and the three paragraphs, no empty block.
  ASSERT_EQ(page->children().size(), 5u);
  EXPECT_TRUE(textsOf(page).contains("Third."));
}

TEST_F(CarePagesTest, HasContentExactlyWhenTheCanvasMakesAPage) {
  const auto exam = graphItem("exam-h", "2025-10-30T14:00:00Z", imbalancedExam());
  const auto plan = fullPlan("plan-h", "2025-10-30T15:00:00Z");
  const auto records = visitRecords("2025-10-30T16:00:00Z");
  // Takes over only the food of the full plan, so the dietary page can be made without a treatment
  // plan page.
  OfficeVisitItem dietOnly = item("plan-diet", "2025-10-30T15:00:00Z", "treatment plan");
  dietOnly.data["food"] = plan.data["food"];
  const std::vector<std::pair<const char*, ReportPreset>> templates = {
      {"nothing", templateWith({})},
      {"scan summary", templateWith({&P::scanSummary})},
      {"points", templateWith({&P::clinicTreatmentPoints})},
      {"patterns", templateWith({&P::dietaryTcmPatterns})},
      {"photos", templateWith({&P::photos})},
      {"notes", templateWith({&P::notes})},
      {"every care switch", everyCareSwitch()},
  };
  const std::vector<std::pair<const char*, std::vector<OfficeVisitItem>>> selections = {
      {"exam", {exam}},
      {"plan", {plan}},
      {"diet only", {dietOnly}},
      {"records", records},
      {"exam and plan", {exam, plan}},
      {"empty plan", {item("plan-0", "2025-10-30T15:00:00Z", "treatment plan")}},
  };
  int pagesMade = 0;
  // Runs 7 templates against 6 selections, 42 pairs. hasContent answers without building pages, so
  // it must agree with the canvas in each pair, or a report could be offered that turns out empty
  // or refused although it has pages.
  for (const auto& [tName, t] : templates)
    for (const auto& [sName, selection] : selections) {
      const bool made = !pageKeys(t, selection).isEmpty();
      pagesMade += made;
      EXPECT_EQ(ReportCanvas::hasContent(t, inputsOf(t, selection).selectedRecords, tenantDefaults()), made)
          << tName << " / " << sName;
    }
  // Agreement alone would also hold if both sides said no every time. This makes sure that a fair
  // number of pairs really produce pages.
  EXPECT_GT(pagesMade, 10);
}

TEST_F(CarePagesTest, CarePagesOrderAndFrontPage) {
  const auto older = fullPlan("plan-old", "2025-10-29T15:00:00Z");
  const auto newer = fullPlan("plan-new", "2025-10-30T15:00:00Z");
  auto records = visitRecords("2025-10-30T16:00:00Z");
  records.push_back(older);
  records.push_back(newer);
  // A plan's keys are a prefix and its uuid, so "plan-new" gives "treatment-plan-plan-new" and
  // "dietary-plan-new". Each plan's two pages stay together; the order setting swaps the pairs,
  // while the summary stays first and the notes last.
  const QStringList newestFirst = {"visit-summary",           "treatment-plan-plan-new", "dietary-plan-new",
                                   "treatment-plan-plan-old", "dietary-plan-old",        "all-notes"};
  EXPECT_EQ(pageKeys(everyCareSwitch(), records), newestFirst);
  EXPECT_EQ(pageKeys(everyCareSwitch(), records, QStringLiteral("newest")), newestFirst);
  EXPECT_EQ(pageKeys(everyCareSwitch(), records, QStringLiteral("oldest")),
            QStringList({"visit-summary", "treatment-plan-plan-old", "dietary-plan-old", "treatment-plan-plan-new",
                         "dietary-plan-new", "all-notes"}));
  // The screening notes among the exam pages, before the additional graphs; the care plan
  // summary after the care pages.
  const std::array<int, 12> low = {40, 150, 40, 150, 40, 150, 0, 0, 0, 0, 0, 0};
  const auto screening = graphItem("s-1", "2025-10-29T14:00:00Z", examAttributes(low, low, "source", true));
  ReportPreset t = everyCareSwitch();
  t.graphsBaseline = true;
  t.graphsMusculoskeletal = true;
  t.insightsPage = true;
  // The inputs are put together here and not through pageKeys, which can set only the order
  // preference. No notes or photos are selected, so no "all-notes" page is expected although its
  // switches are on.
  auto inputs = inputsOf(t, {screening, older});
  Preference notes;
  notes.name = QStringLiteral("screening_mode");
  notes.value = deltaOf({"Screenings cover the hands."});
  inputs.preferences[QStringLiteral("screening_mode")] = notes;
  auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  QStringList keys;
  for (const auto& page : ReportCanvas::pages(inputs, data, {})) keys << page.key;
  EXPECT_EQ(keys, QStringList({"visit-summary", "meridian-balance-graph", "screening-notes", "additional-graphs",
                               "treatment-plan-plan-old", "dietary-plan-old", "insights"}));
}
