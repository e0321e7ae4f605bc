// The Info tab: the delta helpers, the findings page and its wording bounds, the choice of the
// clinic's channel texts, a golden findings document of the stand-in exam, and the read-only
// selectable view of it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTextDocument>

#include "graph_view_fixture.h"
#include "providers/meridian_information_provider.h"
#include "support/zone_scope.h"
#include "views/screens/patient/graph/views/info_graph.h"
#include "views/screens/patient/graph/views/info_graph_findings.h"
#include "rich_text/delta_helpers.h"
#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

namespace vx::test {
namespace {

using namespace views::graphs;
namespace quill = views::quill;

// Builds one clinic text as the texts endpoint would list it. The uuid is just channel plus sign
// ("HT" and "+" give "HT+"), so two entries for the same channel and sign share it. Only the text
// is read as UTF-8; channel and sign have to stay Latin-1.
reference::MeridianInformation entry(const char* channel, const char* sign, const char* text) {
  reference::MeridianInformation e;
  e.uuid = QStringLiteral("%1%2").arg(QLatin1String(channel), QLatin1String(sign));
  e.meridianAbbrev = QString::fromLatin1(channel);
  e.imbalanceSign = QString::fromLatin1(sign);
  e.text = QString::fromUtf8(text);
  return e;
}

// Pins which stored values count as a document. A JSON object, or an array holding a retain, is
// valid JSON but no document, so its characters come back as one plain insert with the quotes
// escaped. No value and an empty one both give an empty array.
TEST(DeltaHelpers, StoredTextsReadAsDocumentsOrAsOnePlainInsert) {
  struct Case {
    std::optional<QString> stored;
    const char* delta;
  } cases[] = {
      {std::nullopt, "[]"},
      {QString(), "[]"},
      {QStringLiteral("Plain words"), R"([{"insert":"Plain words"}])"},
      {QStringLiteral(R"({"insert":"x"})"), R"([{"insert":"{\"insert\":\"x\"}"}])"},
      {QStringLiteral(R"([{"retain":3}])"), R"([{"insert":"[{\"retain\":3}]"}])"},
      // The doubled escape of a line break is a line break; a missing final one is added.
      {QStringLiteral(R"([{"insert":"a\\nb"}])"), R"([{"insert":"a\nb\n"}])"},
      {QStringLiteral(R"([{"insert":"Bold","attributes":{"bold":true}},{"insert":"\n"}])"),
       R"([{"insert":"Bold","attributes":{"bold":true}},{"insert":"\n"}])"},
  };
  for (const Case& c : cases) {
    // Names a missing value apart from an empty string, which would otherwise leave the same
    // trace.
    SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
    EXPECT_EQ(quill::parseDeltaOrPlain(c.stored).dump(), c.delta);
  }
}

// Builds one document through the append helpers in turn, because merging depends on what already
// stands last in it. A step moved or left out changes the operations around it.
TEST(DeltaHelpers, LinesJoinTheirNewlineAndEqualNeighboursMerge) {
  Json doc = Json::array();
  quill::appendLine(doc, QStringLiteral("Title"), std::nullopt, 1);
  quill::appendLine(doc, QString());  // nothing
  quill::appendLine(doc, QStringLiteral("One\n"));
  quill::appendLine(doc, QStringLiteral("Two"));
  quill::appendLine(doc, QStringLiteral("Strong"), Json{{"bold", true}});
  quill::appendBlankLine(doc);
  quill::appendDelta(doc, Json::array());
  quill::appendDelta(doc, Json::array({Json{{"insert", "Tail\n"}}}));
  // "One\n" keeps its single line break, "Two" gains one, and both lack attributes, so they become
  // "One\nTwo\n". The header and the bold line differ in attributes and stay separate. The blank
  // line then merges with "Tail\n", as the empty delta between them adds nothing.
  EXPECT_EQ(doc.dump(), R"([{"insert":"Title\n","attributes":{"header":1}},{"insert":"One\nTwo\n"},)"
                        R"({"insert":"Strong\n","attributes":{"bold":true}},{"insert":"\nTail\n"}])");
}

// Takes values on both sides of a bound, since an off-by-one in a comparison shows nowhere else.
// The percentage is the gap relative to the larger side: 40 against 50 gives (50 - 40) / 50 = 20%,
// not 10%. The bounds differ by statement: at 20% Yin/Yang is still "somewhat unequal", while
// Left/Right already reads "strong".
TEST(InfoFindings, StatementsChangeWordingAboveEachBound) {
  struct Case {
    QString statement;
    const char* expected;
  } cases[] = {
      {energyLevelStatement(25),
       "Your overall level of Qi energy is very low (25%). This indicates a deficiency condition in the meridian "
       "channels."},
      {energyLevelStatement(26),
       "Your overall energy level is low (26%). This may indicate deficient Qi in the meridian channels."},
      {energyStabilityStatement(75),
       "Your energy stability is within low normal limits (75%), likely indicating reasonably good autonomic nervous "
       "system balance."},
      {energyStabilityStatement(76),
       "Your energy stability is within normal limits (76%), likely indicating good autonomic nervous system "
       "balance."},
      {yinYangStatement(90, 100),
       "Your Yin/Yang energy balance is relatively equal with a slight Yang tendency of 10%."},
      {yinYangStatement(100, 89),
       "Your Yin/Yang energy balance is somewhat unequal with a Yin dominance of 11%. Metabolic and energetic "
       "difficulties may be present."},
      {yinYangStatement(40, 50),
       "Your Yin/Yang energy balance is somewhat unequal with a Yang dominance of 20%. Metabolic and energetic "
       "difficulties may be present."},
      {yinYangStatement(79, 100),
       "Your Yin/Yang energy balance is unequal with a Yang dominance of 21%. Metabolic and energetic difficulties "
       "may be present."},
      {yinYangStatement(70, 70), "Your Yin/Yang energy balance is equal."},
      {upperLowerStatement(QStringLiteral("\u2b06"), 20),
       "Your Upper/Lower energy balance is relatively equal with a slight \u2b06 tendency of 20%."},
      {upperLowerStatement(QStringLiteral("\u2b07"), 21),
       "Your Upper/Lower energy balance is somewhat unequal with a \u2b07 dominance of 21%."},
      {leftRightStatement(90, 100),
       "Your Left/Right energy balance is relatively equal with a slight Right tendency of 10%."},
      {leftRightStatement(100, 89), "Your Left/Right energy balance is somewhat unequal with a Left dominance of 11%."},
      {leftRightStatement(80, 100),
       "Your Left/Right energy balance is unequal with a strong Right dominance of 20%. Musculoskeletal conditions or "
       "multiple splits may be present. This may also indicate a belt block condition."},
      {leftRightStatement(60, 60), "Your Left/Right energy balance is equal."},
  };
  // The expected texts are narrow literals with arrows in some of them, so they are decoded as
  // UTF-8 before the comparison.
  for (const Case& c : cases) EXPECT_EQ(c.statement, QString::fromUtf8(c.expected));
}

// The gap that counts is the one to the nearest rival: the second highest for the most dominant
// element, the second lowest for the least dominant.
TEST(InfoFindings, AnElementDominatesOnlyByTenOrMore) {
  // Writes the five averages in directly and flags them as computed, so the dominance rule is
  // tested on exact numbers without an exam behind them.
  const auto bars = [](int fire, int earth, int metal, int water, int wood) {
    GetBarData data(200, 0, nullptr);
    data.elementAveragesFullScale = {
        {"Fire", fire}, {"Earth", earth}, {"Metal", metal}, {"Water", water}, {"Wood", wood}};
    data.averagesComputed = true;
    return data;
  };
  // First row: 130 - 120 = 10 and 90 - 80 = 10, so both ends are named. Second row: 129 - 120 = 9
  // and 90 - 81 = 9, so neither is. Third row: four elements tie at 100, a gap of 0 at the top,
  // while 100 - 70 = 30 still names Wood at the bottom. The two ends are decided independently.
  struct Case {
    GetBarData data;
    const char* most;
    const char* least;
  } cases[] = {
      {bars(130, 120, 100, 90, 80), "Fire", "Wood"},  // exactly 10 apart at both ends
      {bars(129, 120, 100, 90, 81), "None", "None"},  // 9 apart
      {bars(100, 100, 100, 100, 70), "None", "Wood"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.data.dominantElement(), c.most);
    EXPECT_EQ(c.data.leastDominantElement(), c.least);
  }
  // The "None" that the dominance getters return is a valid argument here and yields a single
  // sentence without bullets. The flag picks the wording: true for most dominant, false for least.
  EXPECT_EQ(dominantElementLines(QStringLiteral("None"), true),
            QStringList{"You do not have a clearly defined most dominant element."});
  const QStringList fire = dominantElementLines(QStringLiteral("Fire"), false);
  // Stops the test on a wrong count, because the checks below index up to the tenth line: one
  // introduction followed by nine bullets.
  ASSERT_EQ(fire.size(), 10);
  EXPECT_TRUE(fire[0].startsWith(u"Your least dominant element is Fire. The Fire Element contains the Heart,"));
  EXPECT_EQ(fire[1], QString::fromUtf8("\u2022 Sense Organ: Tongue"));
  EXPECT_EQ(fire[9], QString::fromUtf8("\u2022 Environment: Heat"));
}

// Adds the clinic texts endpoint to the graph fixture. Tests that call the calculation directly
// pass their own entries and leave the route unused; the one that opens the tab goes through it.
class InfoGraphTest : public GraphViewTest {
protected:
  void SetUp() override {
    GraphViewTest::SetUp();
    // The reply is an object keyed "0", "1" and so on, not an array. The handler reads the member
    // when a request arrives, so a test can fill it after set-up, as long as it does so before the
    // tab asks.
    standin->setPlainRoute("GET", "meridian-information", [this](const standin::CapturedRequest&, const std::string&) {
      Json reply = Json::object();
      for (std::size_t i = 0; i < texts.size(); ++i) reply[std::to_string(i)] = texts[i];
      return standin::RouteReply{200, reply};
    });
  }
  // What the route serves, in order. Left empty, the reply is an empty object with status 200.
  std::vector<Json> texts;
  // Keeps dates and times turned into text independent of the machine's own zone. As a member it
  // is in place before SetUp runs and is released after TearDown.
  ZoneScope utc{"UTC"};
};

// Covers how entries are chosen: the sign has to fit the channel's state ("-" for Low, "+" for
// High, "X" for Split), and of two fitting entries the later one is used.
TEST_F(InfoGraphTest, ClinicTextsMatchImbalancedChannelsByStateTheLaterWinning) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  // LU is Low, HT High, every other channel Normal.
  const QList<reference::MeridianInformation> entries{entry("HT", "+", "first high"), entry("HT", "-", "low text"),
                                                      entry("LU", "-", "lung low"), entry("HT", "+", "second high"),
                                                      entry("SP", "X", "spleen split")};
  const auto data = calculateInfoGraphMeridiansData(*d->baselineData, entries, *d->treatment->exam);
  // The entries name HT first, yet LU comes first in the result, so the order does not follow the
  // order of the entries. The size is asserted because the next checks index into the list.
  ASSERT_EQ(data.meridians.size(), 2u);
  EXPECT_EQ(data.meridians.entries[0].first, "LU");
  EXPECT_EQ(data.meridians.entries[1].first, "HT");
  ASSERT_EQ(data.deltas.size(), 2u);
  // Of the three HT entries, "low text" drops out because HT is High, and "second high" replaces
  // "first high". The SP entry asks for Split while SP is Normal, so it leaves no delta.
  EXPECT_EQ(*data.deltas.find("HT"), "second high");
  EXPECT_EQ(*data.deltas.find("LU"), "lung low");
  EXPECT_FALSE(data.deltas.find("SP"));

  // A screening exam: the foot channels never stand in "meridians", whatever their state.
  auto screening = std::make_shared<Exam>(*d->treatment->exam);
  screening->screeningMode = true;
  // The cast changes the treatment that d itself holds, not a copy, so KI stays Split for the rest
  // of the test. The checks on the unaltered analysis therefore have to come first.
  auto analysis = std::const_pointer_cast<Treatment>(d->treatment);
  for (auto& m : analysis->meridians)
    if (m->name == u"KI") m->state = QStringLiteral("Split");
  const auto screened = calculateInfoGraphMeridiansData(
      *d->baselineData, {entry("KI", "X", "kidney split"), entry("LU", "-", "lung low")}, *screening);
  // Two results that must not be confused: the channels to be shown leave KI out, while the picked
  // entries may contain it. The page built below has to follow the first.
  EXPECT_FALSE(screened.meridians.find("KI"));
  EXPECT_TRUE(screened.meridianInformations.find("KI")) << "the entry may still be picked";
  // The page is built without a patient here, so a null patient is an accepted argument.
  const Json findings = buildInfoGraphFindingsDelta(*d->baselineData, nullptr, screened.deltas, *screening,
                                                    screened.meridianInformations, screened.meridians, *d->yinYangData);
  const QString text = QString::fromStdString(findings.dump());
  EXPECT_FALSE(text.contains(u"KI (Split)"));
  // The LU check guards the one before it: an empty page would also lack "KI (Split)".
  EXPECT_TRUE(text.contains(u"LU (Low)"));
}

// Compares the whole page with a stored document, so a change in wording, order or attributes
// shows up even where no other test looks.
TEST_F(InfoGraphTest, TheFindingsOfTheStandInExamMatchTheGolden) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  // One entry is a document with a doubled line break escape and an italic run, one is plain text,
  // and one has the sign for Low although HT is High and must not appear.
  const QList<reference::MeridianInformation> entries{
      entry(
          "LU", "-",
          R"([{"insert":"Lung energy is low.\\nBreathe "},{"insert":"deeply","attributes":{"italic":true}},{"insert":"\n"}])"),
      entry("HT", "+", "Plain words about the heart."), entry("HT", "-", "not this one")};
  const auto data = calculateInfoGraphMeridiansData(*d->baselineData, entries, *d->treatment->exam);
  const Json findings =
      buildInfoGraphFindingsDelta(*d->baselineData, d->treatment->patient.get(), data.deltas, *d->treatment->exam,
                                  data.meridianInformations, data.meridians, *d->yinYangData);
  // The plain clinic text is one insert of its words, the section's line break after it.
  bool plainInsert = false;
  // Compares the entire insert, so the check also fails if the words were merged with neighbouring
  // text or stored as quoted JSON.
  for (const Json& op : findings)
    if (op["insert"] == "Plain words about the heart.\n") plainInsert = true;
  EXPECT_TRUE(plainInsert) << findings.dump(1);

  const QString golden = QStringLiteral(VX_SOURCE_DIR "/tests/graph_views/golden/info_findings.json");
  // With the variable set, the run rewrites the golden file in the source tree and then reads it
  // back, so that run compares the findings with themselves. The writer is closed at the end of
  // this block, which flushes the file before it is opened for reading.
  if (qEnvironmentVariableIsSet("VX_UPDATE_GOLDEN")) {
    QFile out(golden);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(findings.dump(1) + "\n"));
  }
  QFile in(golden);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
  // Compares parsed JSON, not bytes, so indentation and the final line break do not matter.
  EXPECT_EQ(Json::parse(in.readAll().toStdString()), findings);
}

TEST_F(InfoGraphTest, TheTabShowsTheFindingsAsSelectableTextAndNamesAnExamWithoutId) {
  seedPreferences();
  // Has to be filled before the tab is created, since the tab fetches the texts on its own.
  texts = {Json{
      {"uuid", "1"}, {"meridian_abbrev", "HT"}, {"imbalance_sign", "+"}, {"text", "Plain words about the heart."}}};
  const auto exam = openExam();
  auto* view = new InfoGraph(context(), exam, window.get());
  view->setGeometry(window->rect());
  view->show();
  window->show();
  // The texts arrive asynchronously; the renderer is used only after the tab has switched to its
  // content.
  ASSERT_TRUE(spin([&] { return view->shown() == InfoGraph::Shown::content; }));
  auto* renderer = view->renderer();
  EXPECT_TRUE(renderer->textInteractionFlags() & Qt::TextSelectableByMouse);
  const QString shown = renderer->document()->toPlainText();
  EXPECT_TRUE(shown.startsWith(u"Graph Findings\n\nAda Lowe - ")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(u"HT (High)\nPlain words about the heart.\n"));
  EXPECT_TRUE(shown.contains(u" - Source Points\n"));
  screenshot(QStringLiteral("info"));
  // Removes the first tab before the second is placed in the same window.
  delete view;

  // An exam without an id has nothing to load, so the message is expected straight after
  // construction, without waiting.
  auto unsaved = std::make_shared<Exam>();
  unsaved->method = QStringLiteral("source");
  auto* none = new InfoGraph(context(), unsaved, window.get());
  EXPECT_EQ(none->shown(), InfoGraph::Shown::message);
  EXPECT_TRUE(none->shownText().startsWith(u"No exam found {")) << none->shownText().toStdString();
  EXPECT_TRUE(none->shownText().endsWith(u"}."));
}

// The renderer's flag selects one of two paths: true gives a text document, false gives painted
// lines reached through columnRenderer().
TEST(DeltaRenderer, ReadsAttributesAndShowsPlainTextAsItIs) {
  quill::QuillDeltaRenderer plain(QStringLiteral("Just a sentence"), true);
  // Text that is no delta is kept as the fallback and shown word for word; a parsed delta leaves
  // the fallback empty.
  EXPECT_EQ(plain.fallback(), QStringLiteral("Just a sentence"));
  EXPECT_EQ(plain.document()->toPlainText(), "Just a sentence");

  quill::QuillDeltaRenderer rich(
      QStringLiteral(
          R"([{"insert":"Big","attributes":{"bold":true,"size":"large"}},{"insert":" red","attributes":{"color":"#E24C43"}},{"insert":"\n"},)"
          R"({"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"two"},{"insert":"\n","attributes":{"list":"ordered"}}])"),
      false);
  EXPECT_FALSE(rich.fallback());
  // Not selectable: the lines are painted, with their list prefixes.
  ASSERT_TRUE(rich.columnRenderer());
  const auto& lines = rich.columnRenderer()->lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].prefix, "");
  EXPECT_EQ(lines[1].prefix, "  1. ");
  EXPECT_EQ(lines[2].prefix, "  2. ");
  // The line break operation ends the line without adding a span, so "Big" and " red" are the only
  // two. The list attribute sits on the line break as well, yet it sets the prefix of the line
  // before it.
  ASSERT_EQ(lines[0].spans.size(), 2u);
  EXPECT_EQ(lines[0].spans[0].style.weight, 700);
  EXPECT_EQ(lines[0].spans[0].style.size, 24);  // 16 x 1.5
  EXPECT_EQ(lines[0].spans[1].style.color, QColor::fromRgb(0xE2, 0x4C, 0x43));

  // Selectable text shows no list marks.
  quill::QuillDeltaRenderer selectable(
      QStringLiteral(R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}}])"), true);
  EXPECT_EQ(selectable.document()->toPlainText(), "one");
}

}  // namespace
}  // namespace vx::test
