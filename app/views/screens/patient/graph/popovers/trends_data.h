#pragma once

// What the trends pop-over computes from the patient's exams: one O.R.B. score, one energy-cycle
// bar data and five element averages per computed exam (not a screening exam, and of the chosen
// method when one is chosen), oldest first; the channel imbalances of the newest `shown` exams
// counted; and the data of its two charts. No widget: the pop-over shows it, the benchmark and the
// tests run it alone.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "painting/graph/trend_line_chart.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/shared_list.h"
#include "state/provider_container.h"

namespace vx::views::popovers {

struct TrendState {
  std::vector<int> scores;
  std::vector<std::shared_ptr<const GetBarData>> barData;  // index-aligned with the scores
  std::vector<int> fire, earth, metal, water, wood;
  std::vector<std::pair<QString, int>> channelCounts;  // highest count first
  bool loaded = false;
  QString methodFilter;  // empty: all methods
  int shown = 0;

  int computed() const { return int(scores.size()); }
  // The five element lists in chart order (Fire, Earth, Metal, Water, Wood).
  std::vector<const std::vector<int>*> elements() const { return {&fire, &earth, &metal, &water, &wood}; }
};

// Fills the lists again from `exams` (oldest first) for the state's filter, sets `shown` to the
// number of computed exams and the loaded flag, and counts the channels. Each exam's analysis is
// the member of the exam analysis family of `container` for the stored version of the exam; a
// failed analysis throws its error.
void computeTrendData(state::ProviderContainer& container, TrendState& state, const providers::SharedList<Exam>& exams,
                      const std::shared_ptr<const Patient>& patient,
                      const providers::DatabasePreferencesMap& preferences, bool eam);
// Counts the states other than "Normal" of the twelve channels of the newest `shown` computed
// exams, under "<channel> <state>", highest count first (equal counts in the order first met).
void countChannels(TrendState& state);

// The bar data at `position` clamped into the list, or nullptr when the list is empty.
const GetBarData* _barDataAt(const std::vector<std::shared_ptr<const GetBarData>>& barData, int position);
// The value label of both charts: the value as an integer, none for 0 or less, above 200 or 104.
QString getYAxisTitles(double value);

// The two charts' data, their tooltips and date labels left to the caller.
graph::TrendChartSpec orbsGraphData(int shown, const std::vector<int>& scores);
graph::TrendChartSpec elementsGraphData(int computed, int shown, const std::vector<const std::vector<int>*>& elements,
                                        double measurementScale);

}  // namespace vx::views::popovers
