// The computed sentences of the report pages and the small rules behind their pictures.
#include <gtest/gtest.h>

#include <array>

#include "core/graph/meridian.h"
#include "utils/json.h"
#include "views/screens/reports/components/report_meridian_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/graphs/report_analysis_graphs.h"
#include "views/screens/reports/graphs/report_baseline_findings_copy.h"
#include "views/screens/reports/graphs/report_orb_score.h"
#include "views/screens/reports/pages/report_insights.h"

using namespace vx;
using namespace vx::views::reports;

namespace {

// The order of these codes is part of the expected texts. A sentence for more than three channels
// names the first three of its group in this order, and the loops below pick channels by index, so
// entries 0 to 5 are the High half of the six-and-six case and 6 to 11 the Low half.
const std::array<const char*, 12> channels = {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"};

// Twelve channel records in analysis order with the given states ("" for Normal).
std::vector<Meridian> channelsWith(const std::map<QString, QString>& states) {
  std::vector<Meridian> out;
  for (const char* name : channels) {
    Meridian m;
    m.name = QString::fromLatin1(name);
    // The lookup goes from the fixed list to the map, so a key that is not one of the twelve codes
    // is dropped without an error and its channel stays Normal.
    const auto found = states.find(m.name);
    // Only a channel missing from the map becomes Normal here. One mapped to an empty string keeps
    // the empty state, which the last case of the findings test needs for PC.
    m.state = found == states.end() ? QStringLiteral("Normal") : found->second;
    out.push_back(m);
  }
  return out;
}

// The pointers refer to elements of the caller's vector, so the records must outlive the call. A
// temporary passed in by the test lives until the whole expectation has been evaluated.
QStringList bulletsOf(const std::vector<Meridian>& records) {
  std::vector<const Meridian*> pointers;
  for (const auto& m : records) pointers.push_back(&m);
  return ReportBaselineFindingsCopy::bullets(pointers);
}

}  // namespace

// Findings come in the order High, Low, Split. The grammar follows the size of each group: one
// channel "is", two are "both", three are listed in full, and more give three names "and other
// channels". The closing pattern line goes by the total over all groups, so one High, one Low and
// two Split count as four and give the "several" wording.
TEST(ReportBaselineFindings, SentencesByGroupAndPattern) {
  std::map<QString, QString> sixAndSix;
  for (int i = 0; i < 12; ++i) sixAndSix[QString::fromLatin1(channels[i])] = i < 6 ? "High" : "Low";
  std::map<QString, QString> seven;
  // Indexes 0 to 6 run from LU to SP. The other five channels are left out of the map and become
  // Normal, so this case still expects the line about the other channels.
  for (int i = 0; i < 7; ++i) seven[QString::fromLatin1(channels[i])] = "Split";
  // Expected only when some channels have a finding and some do not. The all-normal case has a
  // sentence of its own, and with six High and six Low there is no channel left to speak of.
  const QString others = "\u2022 All other channels are within or near the normal range.";
  // Totals of 1 and 3 give this wording, 4 and 5 the "several" one, and 7 and 12 the "multiple"
  // one.
  const QString few =
      "\u2022 Overall pattern suggests a reasonably balanced system with a few channels needing support to return to "
      "full function.";
  const QString several =
      "\u2022 Overall pattern suggests several channels needing support to return to full function.";
  const QString multiple = "\u2022 Overall pattern suggests multiple areas needing support to return to full function.";
  struct Case {
    const char* name;
    std::map<QString, QString> states;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"all normal",
       {},
       {"\u2022 All channels are within or near the normal range.",
        "\u2022 Overall pattern suggests a well-balanced system."}},
      {"the example",
       {{"LU", "High"}, {"HT", "High"}, {"SP", "Split"}},
       {"\u2022 Lung (LU) and Heart (HT) channels are both elevated.",
        "\u2022 Spleen (SP) channel shows a left/right imbalance.", others, few}},
      {"six high six low",
       sixAndSix,
       {"\u2022 Lung (LU), Pericardium (PC), Heart (HT), and other channels are elevated.",
        "\u2022 Spleen (SP), Liver (LR), Kidney (KI), and other channels are low.", multiple}},
      {"three low",
       {{"LU", "Low"}, {"KI", "Low"}, {"ST", "Low"}},
       {"\u2022 Lung (LU), Kidney (KI), and Stomach (ST) channels are low.", others, few}},
      {"four across groups",
       {{"LU", "High"}, {"PC", "Low"}, {"HT", "Split"}, {"SI", "Split"}},
       {"\u2022 Lung (LU) channel is elevated.", "\u2022 Pericardium (PC) channel is low.",
        "\u2022 Heart (HT) and Small Intestine (SI) channels both show a left/right imbalance.", others, several}},
      {"seven split",
       seven,
       {"\u2022 Lung (LU), Pericardium (PC), Heart (HT), and other channels show a left/right imbalance.", others,
        multiple}},
      {"five high",
       {{"LU", "High"}, {"PC", "High"}, {"HT", "High"}, {"SI", "High"}, {"TE", "High"}},
       {"\u2022 Lung (LU), Pericardium (PC), Heart (HT), and other channels are elevated.", others, several}},
      {"lower case and empty states are other channels",
       {{"LU", "high"}, {"PC", ""}, {"GB", "Low"}},
       {"\u2022 Gall Bladder (GB) channel is low.", others, few}},
  };
  for (const Case& c : cases) EXPECT_EQ(bulletsOf(channelsWith(c.states)), c.expected) << c.name;
}

TEST(OrbScoreCopy, TrailingPhraseByImbalancedCount) {
  // The counts sit on both sides of each change of wording, 3 against 4 and 6 against 7. Zero
  // leaves just the full stop that ends the sentence before it, and the other phrases therefore
  // bring their own leading comma.
  const std::vector<std::pair<int, QString>> cases = {
      {0, "."},
      {1, ", with a few areas needing support."},
      {3, ", with a few areas needing support."},
      {4, ", with several imbalanced meridians."},
      {6, ", with several imbalanced meridians."},
      {7, ", with multiple areas needing support."},
  };
  for (const auto& [count, expected] : cases)
    EXPECT_EQ(OrbScoreReportCopy::scoreMeansTrailing(count), expected) << count;
}

TEST(OrbScoreCopy, ClearestImbalancesByNumberOfTiedChannels) {
  using Copy = OrbScoreClearestCopy;
  // For one to three names the text is split into the channels and the rest of the sentence. With
  // none, or with four, the first part is a whole sentence and the second is nullopt. The list has
  // no comma before "and", unlike the baseline findings.
  const std::vector<std::pair<std::vector<QString>, Copy>> cases = {
      {{}, {"All channels show tendency toward balance.", std::nullopt}},
      {{"Lung"}, {"Lung channel", QString("shows the clearest imbalance in this scan.")}},
      {{"Lung", "Heart"}, {"Lung and Heart channels", QString("show the clearest imbalances in this scan.")}},
      {{"Lung", "Heart", "Liver"},
       {"Lung, Heart and Liver channels", QString("show the clearest imbalances in this scan.")}},
      {{"Lung", "Heart", "Liver", "Kidney"}, {"Several Channels have priority imbalances.", std::nullopt}},
  };
  // Each case has a different number of names, so the size printed on a failure is enough to
  // identify the row.
  for (const auto& [names, expected] : cases)
    EXPECT_EQ(OrbScoreReportCopy::clearestImbalances(names), expected) << names.size();
  // Each word is capitalised on its own, so the second word of a name in capitals keeps its
  // capital letter too.
  EXPECT_EQ(OrbScoreReportCopy::_titleCaseOrbName("VERY GOOD"), "Very Good");
  EXPECT_EQ(OrbScoreReportCopy::_titleCaseOrbName("TYPICAL"), "Typical");
}

// The same two heights return as page-break heights of the O.R.B. circle blocks in the exam page
// tests, where 442 goes with the block that carries the meaning card and 306 with one that does
// not.
TEST(ReportOrbScore, PageBreakHeightsOfTheCircleModes) {
  EXPECT_EQ(ReportOrbScore::heightFor(false), 306);
  EXPECT_EQ(ReportOrbScore::heightFor(true), 442);
}

TEST(ReportInsights, FocusTitleAndSentence) {
  using Focus = ReportInsights::Focus;
  const std::vector<std::pair<std::vector<QString>, Focus>> cases = {
      {{}, {"All channels show tendency toward balance.", "Your scan shows a tendency toward balance today."}},
      {{"Lung"}, {"Lung channel", "shows the clearest imbalance in this scan and may relate to how you're feeling."}},
      {{"Lung", "Heart", "Liver"},
       {"Lung, Heart and Liver channels",
        "show the clearest imbalances in this scan and may relate to how you're feeling."}},
      // More than three tied: the sentence speaks of several channels, not of balance.
      {{"Lung", "Heart", "Liver", "Kidney"},
       {"Several Channels have priority imbalances.",
        "Several channels show priority imbalances in this scan and may relate to how you're feeling."}},
  };
  // Title and sentence are compared together. For one to three names the sentence starts with a
  // verb and continues the title, so a change to one of them has to fit the other.
  for (const auto& [names, expected] : cases) EXPECT_EQ(ReportInsights::focusFor(names), expected) << names.size();
  // The typed empty optional calls the form that takes graph data. A scan without such data must
  // read the same as a scan with no imbalanced channel.
  EXPECT_EQ(ReportInsights::focusFor(std::optional<GetOrbGraphData>{}), cases[0].second);
}

TEST(RatiosSnapshot, WordsAtTheLimits) {
  // Left/right, upper/lower, energy level, stability, yin/yang, and the expected words in order.
  struct Case {
    // These are fractional, so a row can sit just past a limit: 10 is still "very good" for
    // left/right while 10.5 is not, and 15.4 keeps the middle wording while 15.5 needs attention.
    // Upper/lower changes after 20 and after 30.
    double leftRight, upperLower;
    // Whole numbers, so neighbouring values test a limit. Energy 85 is "somewhat low" and 86
    // ideal, 115 ideal and 116 "somewhat elevated". Stability changes between 45 and 46 and again
    // between 75 and 76.
    int energy, stability;
    double yinYang;
    std::array<const char*, 5> words;
    // The verb has to fit the word that follows it: "is" very good, "has" some room for
    // improvement, and nothing before "needs attention", which brings its own verb.
    const char* leftRightLead;
  };
  const std::vector<Case> cases = {
      {10, 20, 85, 45, 10, {"very good", "very good", "somewhat low", "below average", "very good"}, "is "},
      {10.5,
       20.5,
       86,
       46,
       10.5,
       {"some room for improvement", "some room for improvement", "ideal range", "slightly below average",
        "in need of some improvement"},
       "has "},
      {15.4,
       30,
       115,
       75,
       20,
       {"some room for improvement", "some room for improvement", "ideal range", "average",
        "in need of some improvement"},
       "has "},
      {15.5,
       30.5,
       116,
       76,
       20.5,
       {"needs attention", "needs attention", "somewhat elevated", "above average", "in need of attention"},
       ""},
      {0, 0, 176, 100, 0, {"very good", "very good", "very elevated", "above average", "very good"}, "is "},
      {0, 0, 55, 0, 0, {"very good", "very good", "low", "below average", "very good"}, "is "},
      {0, 0, 146, 0, 0, {"very good", "very good", "elevated", "below average", "very good"}, "is "},
  };
  for (const Case& c : cases) {
    const auto snapshot = _RatiosSnapshot::fromValues(c.leftRight, c.upperLower, c.energy, c.stability, c.yinYang);
    // An assertion that stops the test, because the loop and the lines after it index the bullets
    // directly and would read past the end of a shorter list.
    ASSERT_EQ(snapshot.bullets.size(), 5u);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(snapshot.bullets[i].word, QString::fromUtf8(c.words[i])) << c.leftRight << " bullet " << i;
    EXPECT_EQ(snapshot.bullets[0].lead,
              QStringLiteral("\u2022 Left/Right global balance ") + QString::fromUtf8(c.leftRightLead));
    // Both ends belong to the ideal range. The lead then reads "Yours is in the " before "ideal
    // range", but "Yours is " before a word such as "somewhat low" at 85.
    const bool ideal = c.energy >= 86 && c.energy <= 115;
    EXPECT_TRUE(snapshot.bullets[2].lead.endsWith(ideal ? "Yours is in the " : "Yours is ")) << c.energy;
  }
}

// The flag chooses between "most" and "least". Both the name "None" and an empty name mean that no
// element stands out, and give the sentence without a name.
TEST(ReportFiveElements, DominantElementLines) {
  EXPECT_EQ(ReportFiveElementsRoundGraph::_dominantElementLine("Fire", true), "Your most dominant element is Fire.");
  EXPECT_EQ(ReportFiveElementsRoundGraph::_dominantElementLine("Water", false),
            "Your least dominant element is Water.");
  EXPECT_EQ(ReportFiveElementsRoundGraph::_dominantElementLine("None", true),
            "You do not have a clearly defined most dominant element.");
  EXPECT_EQ(ReportFiveElementsRoundGraph::_dominantElementLine("", false),
            "You do not have a clearly defined least dominant element.");
}

// The state is matched without regard to case, so "low" and "SPLIT" get their own colour and icon.
// The baseline findings differ in this: there a lower-case "high" is not counted as elevated. An
// empty state looks like Normal.
TEST(ReportMeridianCards, StatusVisualByState) {
  const std::vector<std::tuple<QString, QColor, QString>> cases = {
      {"High", QColor(0xE2, 0x4C, 0x43), "assets/svg/report_arrow_up_icon.svg"},
      {"low", QColor(0x45, 0x6E, 0xB5), "assets/svg/report_arrow_down_icon.svg"},
      {"SPLIT", QColor(0x97, 0x75, 0xA9), "assets/svg/report_split_icon.svg"},
      {"Normal", QColor(0x5B, 0x8C, 0x5E), "assets/svg/report_target_icon.svg"},
      {"", QColor(0x5B, 0x8C, 0x5E), "assets/svg/report_target_icon.svg"},
  };
  for (const auto& [state, color, icon] : cases) {
    const auto visual = reportMeridianStatusVisual(state);
    EXPECT_EQ(visual.color, color) << state.toStdString();
    EXPECT_EQ(visual.icon, icon) << state.toStdString();
  }
}

TEST(ReportMeridianCards, SlicingIntoParagraphBlocks) {
  // Each block is parsed and dumped again before it is compared, so spacing in the slicer's own
  // output cannot decide a case.
  const auto blocks = [](const char* delta) {
    QStringList out;
    for (const QString& block : sliceQuillDeltaIntoBlocks(QString::fromUtf8(delta)))
      out << json::dump(json::parse(block.toUtf8()));
    return out;
  };
  struct Case {
    const char* name;
    const char* delta;
    QStringList expected;
  };
  // A block is one paragraph closed by its own newline insert, which carries the line attributes.
  // In the image case the picture gets a block with an added newline, and the newline that opens
  // the next insert becomes an empty paragraph, which makes four blocks. The escaped case holds a
  // backslash and an "n" as two characters, and these split the line like a real newline. Text
  // that is not JSON is wrapped whole.
  const std::vector<Case> cases = {
      {"two lines of one insert",
       R"([{"insert":"One\nTwo\n"}])",
       {R"([{"insert":"One"},{"insert":"\n"}])", R"([{"insert":"Two"},{"insert":"\n"}])"}},
      {"one line without a newline", R"([{"insert":"Only"}])", {R"([{"insert":"Only"},{"insert":"\n"}])"}},
      {"an image between paragraphs",
       R"([{"insert":"Above\n"},{"insert":{"image":"a.png"}},{"insert":"\nBelow\n"}])",
       {R"([{"insert":"Above"},{"insert":"\n"}])", R"([{"insert":{"image":"a.png"}},{"insert":"\n"}])",
        R"([{"insert":"\n"}])", R"([{"insert":"Below"},{"insert":"\n"}])"}},
      {"a list item keeps its line attributes",
       R"([{"insert":"Item"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"After\n"}])",
       {R"([{"insert":"Item"},{"insert":"\n","attributes":{"list":"bullet"}}])",
        R"([{"insert":"After"},{"insert":"\n"}])"}},
      {"a doubly escaped newline",
       R"([{"insert":"A\\nB\n"}])",
       {R"([{"insert":"A"},{"insert":"\n"}])", R"([{"insert":"B"},{"insert":"\n"}])"}},
      {"plain text", "Not a delta", {R"([{"insert":"Not a delta\n"}])"}},
  };
  for (const Case& c : cases) EXPECT_EQ(blocks(c.delta), c.expected) << c.name;
  // No text and text of nothing but white space both give an empty list, not a block with an empty
  // paragraph.
  EXPECT_TRUE(sliceQuillDeltaIntoBlocks(std::nullopt).isEmpty());
  EXPECT_TRUE(sliceQuillDeltaIntoBlocks(QStringLiteral("  \n ")).isEmpty());
}

TEST(ReportMeridianCards, SlicingCacheKeepsFiveHundredTexts) {
  // The texts all differ, so each needs an entry of its own and the loop asks for 20 more than the
  // cache may hold. Only the final size is compared; which texts had to go is left open.
  for (int i = 0; i < 520; ++i) sliceQuillDeltaIntoBlocks(QStringLiteral("text %1").arg(i));
  EXPECT_EQ(_quillBlocksCacheSize(), 500u);
}

TEST(ReportVisitHeader, PractitionerName) {
  PublicDirectoryEntry entry;
  EXPECT_EQ(ReportVisitHeader::practitionerNameFor(std::nullopt), "Your Practitioner");
  // A name of spaces alone counts as missing, so trimming has to come before the test for an empty
  // name. The last case shows that the trimmed name is also the one returned.
  entry.registrationName = QStringLiteral("   ");
  EXPECT_EQ(ReportVisitHeader::practitionerNameFor(entry), "Your Practitioner");
  entry.registrationName = QStringLiteral("  Dr. Grace Hopper ");
  EXPECT_EQ(ReportVisitHeader::practitionerNameFor(entry), "Dr. Grace Hopper");
}
