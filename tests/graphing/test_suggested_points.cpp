/*
 * Checks the functions that turn treatment points into what the graph screen shows or sends: slots
 * per channel, the preview's query, the text of reasons, the packed strings and the slot width.
 * Most tests build their points with one helper and compare the whole result, so a change of order
 * or wording fails as well as a change of value. Null points occur in the lists on purpose, since
 * an empty slot is a null pointer.
 */
#include <gtest/gtest.h>

#include "views/screens/patient/graph/graphing/suggested_points.h"

namespace vx::views::graphing {
namespace {

// Leaves location and treatmentModality as TreatmentPoint constructs them; the query and packing
// tests rely on those defaults.
TreatmentPointPtr point(QString label, std::vector<QString> channels, QString reason = {}, bool left = true,
                        bool right = true) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = std::move(label);
  p->channels = std::move(channels);
  p->pointReason = std::move(reason);
  p->left = left;
  p->right = right;
  return p;
}

TEST(ChannelSlots, EachChannelTakesTheFirstPointThatServesItInTheGraphsColumnOrder) {
  const auto lu = point("LU 9", {"LU"});
  const auto twoChannels = point("SP 6", {"SP", "KI"});
  const auto laterLu = point("LU 7", {"LU"});
  const TreatmentPointList points{nullptr, lu, twoChannels, laterLu};
  struct Case {
    QString graph;
    int lu, sp, ki;  // slot positions
  };
  // The same points land in different slots for each graph: SP is slot 6 for Baseline but slot 1
  // for Yin/Yang.
  for (const Case& c : {Case{"Baseline", 0, 6, 8}, Case{"Yin/Yang", 0, 1, 3}, Case{"Energy Cycle", 0, 3, 7},
                        Case{"By Element", 8, 6, 10}}) {
    SCOPED_TRACE(c.graph.toStdString());
    const ChannelSlots row = channelSlots(points, columnOrder(c.graph));
    // Shared pointers compare by address, so this tells lu from laterLu, which serves the same
    // channel but comes later in the list.
    EXPECT_EQ(row[std::size_t(c.lu)], lu);
    // A point of two channels stands under both.
    EXPECT_EQ(row[std::size_t(c.sp)], twoChannels);
    EXPECT_EQ(row[std::size_t(c.ki)], twoChannels);
    // LU, SP and KI fill three slots, so nine stay null; laterLu and the leading null take none.
    EXPECT_EQ(std::count(row.begin(), row.end(), nullptr), 9);
  }
  // With this graph name not even the LU, SP and KI points find a column, so the whole row stays
  // null.
  const ChannelSlots none = channelSlots(points, columnOrder("Ratios"));
  EXPECT_EQ(std::count(none.begin(), none.end(), nullptr), slotCount);
}

TEST(PointPreviewQuery, CarriesTheSixValuesAndMarksOnlyTheAuricularOption) {
  auto p = point("HT 7", {"HT"}, "Sedate the excess", true, false);
  auto unnamed = std::make_shared<TreatmentPoint>();
  unnamed->treatmentModality.clear();
  const providers::RouteQuery expected{{"point", "HT 7"},
                                       {"treatmentModality", "treat"},
                                       {"pointReason", "Sedate the excess"},
                                       {"auricular", "true"},
                                       {"left", "true"},
                                       {"right", "false"}};
  EXPECT_EQ(pointPreviewQuery(*p, "auricular points"), expected);
  // The query is an ordered list of pairs; index 3 is the auricular flag, which stays "false" for
  // these options.
  for (const QString option : {"basic", "advanced", "expert", "back shu", "divergent"})
    EXPECT_EQ(pointPreviewQuery(*p, option)[3].second, "false") << option.toStdString();
  const auto fallback = pointPreviewQuery(*unnamed, "basic");
  EXPECT_EQ(fallback[0].second, "LU 1");
  EXPECT_EQ(fallback[1].second, "treat");
}

TEST(SuggestedPointsInfo, ListsEachReasonOnceWithOneBreakBeforeEachRunOfAGroup) {
  EXPECT_EQ(suggestedPointsInfo(std::nullopt), "");
  EXPECT_EQ(suggestedPointsInfo(TreatmentRecommendation{}), "There are no suggested points for this treatment type.");

  TreatmentRecommendation r;
  // Group points come first, then primary, then secondary. GV 20 and LU 9 share the Y/Y run, so
  // one break precedes both, and the repeated LU 9 is listed once. "Deficient" has no group prefix
  // and gets no break. SP 6 gets a new one although Y/Y appeared earlier, because L/R came
  // between.
  r.groupPoints = {point("GV 20", {"HT", "KI"}, "Y/Y divergence")};
  r.primaryPoints = {point("LU 9", {"LU"}, "Y/Y tonify"), point("LU 9", {"LU"}, "Y/Y tonify"),
                     point("HT 7", {"HT"}, "L/R sedate"), point("KI 3", {"KI"}, "Deficient")};
  r.secondaryPoints = {point("SP 6", {"SP"}, "Y/Y again")};
  const QString expected = QStringLiteral(
      "These are the currently recommended treatment points. The points in the upper section are considered to be "
      "primary points for the given meridian. The points in the middle section are secondary points. Points in the "
      "lower section are group points that address more than one meridian at a time.\n\n"
      "The suggested points were chosen for the following reasons:\n\n"
      "\n\u200E\n- GV 20: Y/Y divergence\n"
      "- LU 9: Y/Y tonify\n"
      "\n\u200E\n- HT 7: L/R sedate\n"
      "- KI 3: Deficient\n"
      "\n\u200E\n- SP 6: Y/Y again\n");
  EXPECT_EQ(suggestedPointsInfo(r), expected);
}

TEST(PackedPoints, SixFieldsPerPointAndEmptySlotsSkipped) {
  // LU 9 sets neither place nor modality: a derived point goes to the service as "body" and "treat".
  auto ear = point("Shen Men", {"HT"}, "Calm", false, true);
  // The list's pointer type is to const, so the cast is needed to set the fields; the object
  // itself was created non-const, which makes the write valid.
  auto mutableEar = std::const_pointer_cast<TreatmentPoint>(ear);
  mutableEar->location = "ear";
  mutableEar->treatmentModality = "tonify";
  EXPECT_EQ(packedPoints({nullptr, point("LU 9", {"LU"}, "Y/Y"), nullptr, ear}),
            (QStringList{"LU 9|body|treat|Y/Y|true|true", "Shen Men|ear|tonify|Calm|false|true"}));
}

TEST(SlotWidth, WiderSlotsOnlyAboveAThousandPixels) {
  // The limit is exclusive: 1000 still gives 38, and 1001 is the first width to give 46.
  for (const auto& [width, slot] : {std::pair{800, 38}, {1000, 38}, {1001, 46}, {1920, 46}})
    EXPECT_EQ(slotWidth(width), slot) << width;
}

}  // namespace
}  // namespace vx::views::graphing
