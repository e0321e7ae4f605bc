// The channel states a plan's recommendations read from an analysis.

#include <gtest/gtest.h>

#include "analysis_support.h"
#include "core/graph/analysis_channel_states.h"
#include "core/graph/graph_data_builder.h"

using namespace vx;

TEST(AnalysisChannelStates, TheTwelveChannelsWithTheirCurrentStates) {
  auto exam = test::measuredExam();
  GraphDataBuilder builder(false, exam, test::patientAged(35, "F", *exam->createdAt), test::defaults());
  ASSERT_TRUE(builder.treatment);
  // An override changes the shown state; the recommendation must follow what is shown.
  builder.treatment->meridians[7]->state = QStringLiteral("Split");

  const AnalysisChannelStates states = analysisChannelStates(builder);
  ASSERT_EQ(states.size(), 12);
  // Position i holds the same channel in both sequences, so index 7, whose state was set to Split
  // above, is LR.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(states[i].name, channelOrder[i]);
    EXPECT_EQ(states[i].state, builder.treatment->meridians[std::size_t(i)]->state) << i;
  }

  TreatmentPlanRecommendation liver;
  liver.channel = QStringLiteral("LR");
  // The match with the shown state Split ignores case, while the text keeps the recommendation's
  // own spelling, SPLIT.
  liver.imbalance = QStringLiteral("SPLIT");
  EXPECT_EQ(liver.reasonText(&states), QStringLiteral("Liver SPLIT"));
  // LR shows Split, so Low does not match and the text falls back to the practitioner's choice.
  liver.imbalance = QStringLiteral("Low");
  EXPECT_EQ(liver.reasonText(&states), QStringLiteral("Practitioner Selected"));

  // Resetting the copy's treatment leaves `builder` intact; without an analysis the result is an
  // empty list.
  GraphDataBuilder none = builder;
  none.treatment.reset();
  EXPECT_TRUE(analysisChannelStates(none).isEmpty());
}
