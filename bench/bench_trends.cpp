// The trends pop-over's computation over a patient's 999 exams: each exam built with the two
// graphs the pop-over reads (energy cycle and O.R.B.), beside the same exams built with all six.
#include <benchmark/benchmark.h>

#include "screen_bench_support.h"

#include <memory>
#include <random>

#include "core/graph/graph_data_builder.h"
#include "views/screens/patient/graph/popovers/trends_data.h"

namespace {

using namespace vx;

struct History {
  providers::SharedList<Exam> exams;
  std::shared_ptr<const Patient> patient;
};

const History& history() {
  static const History h = [] {
    History out;
    std::mt19937 rng(20241228);
    std::uniform_int_distribution<int> reading(40, 190);
    auto patient = std::make_shared<Patient>();
    patient->gender = QStringLiteral("F");
    patient->dob = Timestamp::utc(TimePoint(std::chrono::seconds(300000000)));
    out.patient = patient;
    for (int i = 0; i < 999; ++i) {
      auto exam = std::make_shared<Exam>();
      for (int c = 0; c < 12; ++c) {
        (*exam).*Exam::leftReadings()[c] = reading(rng);
        (*exam).*Exam::rightReadings()[c] = reading(rng);
      }
      exam->method = i % 3 ? QStringLiteral("source") : QStringLiteral("jing_well");
      exam->createdAt = Timestamp::utc(TimePoint(std::chrono::seconds(1600000000 + i * 86400)));
      out.exams << exam;
    }
    return out;
  }();
  return h;
}

// One builder per exam with `flags`, reading what the pop-over reads of each.
void buildAll(benchmark::State& state, GraphDataFlags flags) {
  const TenantPreferences prefs = *screen_bench::builtInPreferences();
  const History& h = history();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& exam : h.exams) {
      GraphDataBuilder builder(false, exam, h.patient, prefs, flags);
      sum += builder.orbData ? builder.orbData->score : 0;
      sum += builder.energyCycleData->elementAverage(QStringLiteral("Fire"));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["per_exam"] = benchmark::Counter(double(state.iterations()) * h.exams.size(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The two graphs the pop-over reads.
void BM_TrendsTwoFlagBuilders(benchmark::State& state) {
  buildAll(state, GraphDataFlags{.includeEnergyCycle = true, .includeOrb = true});
}

// Every graph switched on.
void BM_TrendsSixFlagBuilders(benchmark::State& state) {
  buildAll(state, GraphDataFlags{.includeBaseline = true,
                                 .includeByElement = true,
                                 .includeEnergyCycle = true,
                                 .includeHorary = true,
                                 .includeOrb = true,
                                 .includeYinYang = true});
}

// The whole computation of the pop-over: the two-flag builders, the element averages and the
// channel counts.
void BM_TrendsComputation(benchmark::State& state) {
  const auto prefs = std::make_shared<const TenantPreferences>(*screen_bench::builtInPreferences());
  const History& h = history();
  for (auto _ : state) {
    // A container of its own each time: the analyses of the last round are not reused.
    state::ProviderContainer container;
    views::popovers::TrendState trends;
    views::popovers::computeTrendData(container, trends, h.exams, h.patient, prefs, false);
    benchmark::DoNotOptimize(trends.channelCounts.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  screen_bench::runInterleaved(argc, argv,
                               {{"trends999/two_flag_builders", BM_TrendsTwoFlagBuilders},
                                {"trends999/six_flag_builders", BM_TrendsSixFlagBuilders},
                                {"trends999/whole_computation", BM_TrendsComputation}});
  return 0;
}
