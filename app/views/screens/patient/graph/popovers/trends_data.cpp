/*
 * Turns a patient's exams into the series, channel counts and chart descriptions of the trends
 * display. computeTrendData reads one analysis per accepted exam and appends to the score, bar
 * data and element lists in step, so one index means the same exam in all of them. It then selects
 * all results as shown and has countChannels tally them. The chart functions work on lists passed
 * to them and cut these to the last shown entries, without reading the analyses again.
 */
#include "views/screens/patient/graph/popovers/trends_data.h"

#include <algorithm>

#include "core/graph/graph_data_builder.h"
#include "core/graph/treatment.h"
#include "providers/exam_analysis_provider.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_screen_colors.h"
#include "views/screens/patient/graph/popovers/trends_strings.h"

namespace vx::views::popovers {
namespace {

// Also the one value within the label range that getYAxisTitles suppresses, so the top edge of the
// axis carries no number.
constexpr double orbTop = 104;
constexpr double axisBottom = -1;
constexpr double axisHeadroom = 4;

// An amount of 0 gives the first colour and 1 the second. Adding 0.5 before truncation rounds to
// the nearest step: 100 toward 200 by 0.2 gives 120. The inputs' own alpha is ignored in favour of
// opacity.
QColor blended(const QColor& from, const QColor& toward, double amount, double opacity) {
  const auto mix = [&](int a, int b) { return int(a + (b - a) * amount + 0.5); };
  QColor c(mix(from.red(), toward.red()), mix(from.green(), toward.green()), mix(from.blue(), toward.blue()));
  c.setAlphaF(opacity);
  return c;
}

// The lines, axes, grid and labels both charts share.
graph::TrendChartSpec chartBase(double maxY) {
  graph::TrendChartSpec spec;
  spec.minY = axisBottom;
  spec.maxY = maxY;
  // A top of 104 gets steps of 20, and a top of 204 gets steps of 40, which keeps the number of
  // grid lines similar.
  spec.yInterval = maxY <= 110 ? 20 : 40;
  spec.areaTop = blended(trendsColor.areaTopFrom, trendsColor.areaTopToward, 0.2, 0.1);
  spec.areaBottom = blended(trendsColor.areaBottomFrom, trendsColor.areaBottomToward, 0.2, 0.1);
  spec.gridColor = trendsColor.grid;
  spec.labelColor = trendsColor.label;
  spec.valueLabel = [](double v) { return getYAxisTitles(v); };
  return spec;
}

// The last `shown` entries when there are at least that many, else all of them.
std::vector<double> lastOf(const std::vector<int>& values, int shown, bool cut) {
  auto first = values.begin();
  // With {3, 5, 8, 9} and shown 2 this leaves 8 and 9. The size check keeps the iterator from
  // moving before the beginning.
  if (cut && shown > 0 && int(values.size()) >= shown) first = values.end() - shown;
  return std::vector<double>(first, values.end());
}

}  // namespace

void computeTrendData(state::ProviderContainer& container, TrendState& state, const providers::SharedList<Exam>& exams,
                      const std::shared_ptr<const Patient>& patient,
                      const providers::DatabasePreferencesMap& preferences, bool eam) {
  state.scores.clear();
  state.barData.clear();
  for (std::vector<int>* list : {&state.fire, &state.earth, &state.metal, &state.water, &state.wood}) list->clear();
  // Stays false if an analysis throws below, which marks the partly filled lists as not ready.
  state.loaded = false;
  // Each list is filled from elementNames at the same index, so this order must match that array.
  std::vector<int>* lists[] = {&state.fire, &state.earth, &state.metal, &state.water, &state.wood};
  for (const std::shared_ptr<const Exam>& exam : exams) {
    // An exam with no screening flag counts as a normal exam.
    if (!exam || exam->screeningMode.value_or(false)) continue;
    if (!state.methodFilter.isEmpty() && exam->method != state.methodFilter) continue;
    const auto member = providers::examAnalysisProvider({.exam = exam,
                                                         .identity = providers::ExamIdentity::storedVersion,
                                                         .patient = patient,
                                                         .preferences = preferences,
                                                         .eam = eam,
                                                         .flags = {.includeEnergyCycle = true, .includeOrb = true}});
    // Watched while it is read; the member goes at the end of the turn unless a screen keeps it.
    const SubscriptionPtr watch = container.listen(member, nullptr, [] {});
    const auto analysis = container.read(member);
    if (analysis.hasError()) std::rethrow_exception(analysis.error());
    const GraphDataBuilder& builder = *analysis.value();
    // Missing or negative scores become 0 rather than being skipped, which keeps the scores
    // aligned with barData.
    state.scores.push_back(builder.orbData ? std::max(0, builder.orbData->score) : 0);
    // The state holds its own object, so it does not depend on the analysis member staying alive.
    auto bars = std::make_shared<const GetBarData>(*builder.energyCycleData);
    for (int e = 0; e < 5; ++e) lists[e]->push_back(bars->elementAverage(trends_strings::elementNames[e]));
    state.barData.push_back(std::move(bars));
  }
  // Both shown and loaded must be set before countChannels, which reads the first and returns
  // early without the second.
  state.shown = state.computed();
  state.loaded = true;
  countChannels(state);
}

// Recounts from the stored bar data alone, so it can be run again after shown changes without
// recomputing analyses.
void countChannels(TrendState& state) {
  state.channelCounts.clear();
  if (!state.loaded) return;
  const int computed = state.computed();
  // With 6 computed and 4 shown, counting starts at index 2; a shown of 9 is clamped to start at
  // 0.
  const int from = std::clamp(computed - state.shown, 0, computed);
  for (int i = from; i < computed; ++i) {
    const auto& treatment = state.barData[i]->treatment;
    if (!treatment) continue;
    for (const auto& channel : treatment->meridians) {
      if (!channel || channel->state == QLatin1String("Normal")) continue;
      // The state is part of the key, so one channel in two different states is counted as two
      // entries.
      const QString key = channel->name + QLatin1Char(' ') + channel->state;
      auto found = std::find_if(state.channelCounts.begin(), state.channelCounts.end(),
                                [&](const auto& entry) { return entry.first == key; });
      if (found == state.channelCounts.end()) state.channelCounts.emplace_back(key, 1);
      else ++found->second;
    }
  }
  // Stability keeps equal counts in the order first met: A 2, B 3, C 2 becomes B, A, C.
  std::stable_sort(state.channelCounts.begin(), state.channelCounts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
}

const GetBarData* _barDataAt(const std::vector<std::shared_ptr<const GetBarData>>& barData, int position) {
  if (barData.empty()) return nullptr;
  // With three entries, position 7 gives the last and -1 the first. The pointer is borrowed and
  // lasts only as long as something still owns that entry.
  return barData[std::clamp(position, 0, int(barData.size()) - 1)].get();
}

QString getYAxisTitles(double value) {
  if (value <= 0 || value > 200 || value == orbTop) return {};
  return QString::number(int(value));
}

graph::TrendChartSpec orbsGraphData(int shown, const std::vector<int>& scores) {
  graph::TrendChartSpec spec = chartBase(orbTop);
  const std::vector<double> points = lastOf(scores, shown, !scores.empty());
  spec.lines.push_back({trendsColor.orbLine, points});
  // The x axis ends at the last index: 5 points give 4, and no points give -1.
  spec.maxX = double(points.size()) - 1;
  return spec;
}

graph::TrendChartSpec elementsGraphData(int computed, int shown, const std::vector<const std::vector<int>*>& elements,
                                        double measurementScale) {
  // A scale of 100 gives a top of 104, leaving space above the highest value.
  graph::TrendChartSpec spec = chartBase(measurementScale + axisHeadroom);
  const QColor colors[] = {trendsColor.fire, trendsColor.earth, trendsColor.metal, trendsColor.water, trendsColor.wood};
  const bool cut = shown > 0 && computed > 0;
  for (std::size_t e = 0; e < elements.size() && e < 5; ++e)
    spec.lines.push_back({colors[e], lastOf(*elements[e], shown, cut)});
  // The first line sets the width for all, which relies on the element lists having equal lengths.
  spec.maxX = spec.lines.empty() ? -1 : double(spec.lines.front().values.size()) - 1;
  return spec;
}

}  // namespace vx::views::popovers
