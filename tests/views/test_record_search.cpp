// Record search over a patient's office-visit history: the query's words, accent-insensitive
// matching, the searchable text of each kind of record with its cache, filtering and highlight
// ranges; and the plain text of a delta document.

#include <gtest/gtest.h>

#include "utils/timestamp.h"
#include "views/shared/search/delta_text.h"
#include "views/shared/search/record_search.h"

using namespace vx;
using namespace vx::views;

namespace {

// Builds a record whose edit time moves by `version` seconds. The cached text hangs on that time,
// so two records alike in type, title, uuid and version share one cache entry even when their data
// differ.
OfficeVisitItem record(const QString& type, const QString& title, Json data = Json::object(), int version = 0,
                       const QString& uuid = "r1") {
  OfficeVisitItem r;
  r.type = type;
  r.title = title;
  r.uuid = uuid;
  r.data = std::move(data);
  r.updatedAt = Timestamp::utc(TimePoint(std::chrono::seconds(1767225600 + version)));
  return r;
}

// Gives a delta document with one insert as JSON text, since a note holds its document as a string
// inside its data and not as nested JSON.
QString delta(const char* text) { return QString::fromStdString(Json::array({{{"insert", text}}}).dump()); }

// The search cache is static and outlives a test, so it is cleared on both sides: text cached
// elsewhere cannot answer here, and the entry count starts from zero.
class RecordSearchTest : public ::testing::Test {
protected:
  RecordSearchTest() { RecordSearch::clearCache(); }
  ~RecordSearchTest() override { RecordSearch::clearCache(); }
};

// Attributes such as bold add nothing to the text, while an embedded image still takes one
// position (U+FFFC), so the offsets after it hold. A document that is no array, or an insert that
// is neither text nor an object, throws.
TEST(DeltaText, JoinsInsertsAndCountsAnEmbedAsOneObjectCharacter) {
  const Json doc = Json::parse(R"([{"insert": "Neck "}, {"insert": "pain", "attributes": {"bold": true}},
                                   {"insert": {"image": "x.png"}}, {"insert": "\n"}])");
  EXPECT_EQ(deltaPlainText(doc), QString("Neck pain") + QChar(0xFFFC) + "\n");
  EXPECT_THROW(deltaPlainText(Json::object()), std::invalid_argument);
  EXPECT_THROW(deltaPlainText(Json::parse(R"([{"insert": 3}])")), std::invalid_argument);
}

// The raw query loses its outer blanks but keeps the double space and the tab inside. The words
// are split at those blanks, lowercased and stripped of accents; ß has no accent to lose and
// stays.
TEST_F(RecordSearchTest, TheQueryKeepsNormalisedWordsOnly) {
  const RecordSearchQuery spaces("   \t ");
  EXPECT_TRUE(spaces.isEmpty());
  EXPECT_EQ(spaces.raw(), "");
  const RecordSearchQuery q("  Café  ÀBC\tsüß ");
  EXPECT_EQ(q.raw(), "Café  ÀBC\tsüß");
  EXPECT_EQ(q.tokens(), (QStringList{"cafe", "abc", "suß"}));
  EXPECT_TRUE(RecordSearchQuery(QString::fromUtf8("\u0301\u0302")).isEmpty()) << "a word of combining marks only";
  // Only marks that can be split from their letter are dropped: é becomes e and Ý becomes y. Ø, Æ
  // and ł are letters of their own and are merely lowercased.
  EXPECT_EQ(RecordSearchQuery::normalize(QString::fromUtf8("e\u0301ØÆłÝ")), QString::fromUtf8("eøæły"));
}

TEST_F(RecordSearchTest, WordsMatchAnywhereIgnoringCaseAndCommonAccents) {
  struct Case {
    const char* title;
    const char* query;
    bool match;
  };
  // Each query word is looked for by itself as a part of the text, so "ache head" finds "Headache"
  // in either order, but "head neck" fails because one word is missing. A blank query has no words
  // and matches.
  const Case cases[] = {
      {"café", "Cafe", true},          {"CAFE", "café", true},          {"ø", "o", false},
      {"Headache", "head ache", true}, {"Headache", "ache head", true}, {"Headache", "head neck", false},
      {"anything", "   ", true},
  };
  // The title doubles as the uuid, so records with different titles at the same version 0 do not
  // meet in the cache.
  for (const Case& c : cases)
    EXPECT_EQ(RecordSearch::matches(record("note", c.title, Json::object(), 0, c.title), RecordSearchQuery(c.query)),
              c.match)
        << c.title << " / " << c.query;
  const auto note = record("note", "Neck", {{"text", delta("shoulder pain").toStdString()}});
  EXPECT_TRUE(RecordSearch::matches(note, RecordSearchQuery("neck pain"))) << "title and note text together";
}

TEST_F(RecordSearchTest, EachKindOfRecordOffersItsTexts) {
  // The plan mixes usable and unusable parts. Flags, numbers, the side "Left" and the row that is
  // no array give no text; a short row gives what it has, and a null pattern or a counted food
  // still gives its key.
  const Json plan = Json::parse(R"({
    "modality": "Acupuncture", "note": "plain note",
    "points": [["LI 4", "Needle", "Left", "point", true, false, "headache"], ["short"], "not a row"],
    "recommendations": [["Diet", "Warm food", "Yin", "SP", false, true, "[{\"insert\":\"eat soup\"}]", 7]],
    "food": {"patterns": {"Damp": "heavy", "Cold": null}, "foods": {"Grains": {"rice": 1, "oats": 2}}}})");
  struct Case {
    const char* type;
    Json data;
    QString text;
  };
  // The title comes first and each further text starts a new line. Text that does not parse as a
  // delta is taken as it is, a backslash followed by n inside an insert becomes a real line break,
  // and a blank description is left out.
  const QList<Case> cases = {
      {"note", {{"text", delta("Neck pain").toStdString()}}, "T\nNeck pain"},
      {"note", {{"text", "{not json"}}, "T\n{not json"},
      {"note", {{"text", "[{\"insert\":\"one\\\\ntwo\"}]"}}, "T\none\ntwo"},
      {"complaint snapshot", {{"title", "Back"}, {"text", delta("since May").toStdString()}}, "T\nBack\nsince May"},
      {"location indication",
       {{"description", "left side"}, {"points", Json::parse(R"([{"comment": "sore"}, {"x": 1}, 3])")}},
       "T\nleft side\nsore"},
      {"attachment", {{"filename", "scan.pdf"}, {"description", "  "}}, "T\nscan.pdf"},
      {"mugshot", {{"description", "front"}}, "T\nfront"},
      {"treatment plan", plan,
       "T\nAcupuncture\nplain note\nLI 4\nNeedle\npoint\nheadache\nshort\nDiet\nWarm food\nYin\nSP\neat soup\nDamp\n"
       "heavy\nCold\nGrains\nrice\noats"},
      {"graph", {{"text", "ignored"}}, "T"},
  };
  // The cases share title and uuid, so each needs a version of its own; otherwise the second note
  // would be answered with the cached text of the first.
  int version = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(RecordSearch::searchableText(record(c.type, "T", c.data, ++version)), c.text) << c.type;
  }
}

TEST_F(RecordSearchTest, AnEditedRecordIsSearchedByItsNewTextAndTheOldEntryStaysUntilCleared) {
  const auto before = record("note", "Visit", {{"text", "knee"}}, 1);
  EXPECT_TRUE(RecordSearch::matches(before, RecordSearchQuery("knee")));
  const auto after = record("note", "Visit", {{"text", "elbow"}}, 2);
  EXPECT_TRUE(RecordSearch::matches(after, RecordSearchQuery("elbow")));
  EXPECT_FALSE(RecordSearch::matches(after, RecordSearchQuery("knee")));
  // The edit made a second entry beside the first and replaced nothing, so the cache grows with
  // each version searched until it is cleared.
  EXPECT_EQ(RecordSearch::cacheSize(), 2);
  // The same version is not read again: its cached text answers.
  const auto sameVersionOtherData = record("note", "Visit", {{"text", "wrist"}}, 2);
  EXPECT_FALSE(RecordSearch::matches(sameVersionOtherData, RecordSearchQuery("wrist")));
  RecordSearch::clearCache();
  EXPECT_EQ(RecordSearch::cacheSize(), 0);
}

TEST_F(RecordSearchTest, FilterKeepsMatchingRecordsInOrderAndDropsEmptyDays) {
  const OfficeVisitGroups groups = {
      {"2026-01-02",
       {record("note", "Neck pain", {}, 0, "a"), record("note", "Knee", {}, 0, "b"),
        record("note", "Neck stiff", {}, 0, "c")}},
      {"2026-01-03", {record("note", "Elbow", {}, 0, "d")}},
  };
  // "neck" keeps a and c of the first day in their order. The second day has no match left and
  // goes as a whole, so one group with two records remains.
  const auto neck = RecordSearch::filter(groups, RecordSearchQuery("neck"));
  ASSERT_EQ(neck.size(), 1u);
  EXPECT_EQ(neck[0].first, "2026-01-02");
  ASSERT_EQ(neck[0].second.size(), 2);
  EXPECT_EQ(neck[0].second[1].uuid, "c");
  EXPECT_EQ(RecordSearch::recordCount(neck), 2);
  // A query without words gives back the same groups, days and order included.
  EXPECT_EQ(RecordSearch::filter(groups, RecordSearchQuery(" ")), groups);
  EXPECT_EQ(RecordSearch::recordCount(groups), 4);
  EXPECT_EQ(RecordSearch::recordCount({}), 0);
}

TEST_F(RecordSearchTest, MatchRangesCountCodePointsAndMergeOverlapsAndTouches) {
  using R = QList<MatchRange>;
  // Ranges run from a start to an end that is not part of them. "aa" is found at 0 and again at 1,
  // giving 0 to 2 and 1 to 3, which merge into 0 to 3.
  EXPECT_EQ(RecordSearch::matchRanges("aaa", {"aa"}), (R{{0, 3}}));
  // The ranges 0 to 2 and 2 to 4 share no character but touch, so one highlight covers both.
  EXPECT_EQ(RecordSearch::matchRanges("abcd", {"ab", "cd"}), (R{{0, 4}}));
  EXPECT_EQ(RecordSearch::matchRanges("xx ab xx ab", {"ab"}), (R{{3, 5}, {9, 11}}));
  EXPECT_EQ(RecordSearch::matchRanges("Café", {"cafe"}), (R{{0, 4}}));
  // A character outside the basic multilingual plane counts as one position.
  EXPECT_EQ(RecordSearch::matchRanges(QString::fromUtf8("\U0001F600 neck"), {"neck"}), (R{{2, 6}}));
  // A combining accent after the matched letter stays outside, unless a match lies beyond it.
  const QString combining = QString::fromUtf8("cafe\u0301 x");
  // The accent is a character of its own at position 4. The match ends at 4, just before it.
  EXPECT_EQ(RecordSearch::matchRanges(combining, {"cafe"}), (R{{0, 4}}));
  // Here the normalised text has six characters but the original seven, so the end must be counted
  // in the original: the range runs over the accent at 4 to the x at 6 and ends at 7.
  EXPECT_EQ(RecordSearch::matchRanges(combining, {"cafe x"}), (R{{0, 7}}));
  EXPECT_TRUE(RecordSearch::matchRanges("", {"a"}).isEmpty());
  EXPECT_TRUE(RecordSearch::matchRanges("abc", {}).isEmpty());
  EXPECT_TRUE(RecordSearch::matchRanges("abc", {"zz"}).isEmpty());
}

}  // namespace
