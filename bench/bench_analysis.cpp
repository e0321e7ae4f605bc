// Full analysis of exams: normalisation, classification, every bar graph and the O.R.B. data.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "core/graph/exam_analysis.h"
#include "core/graph/graph_data_builder.h"
#include "core/graph/orb_slices.h"
#include "core/treatment_derivation/fakes/in_memory_exam_history_query.h"

namespace {

using namespace vx;

TenantPreferences tenantDefaults() {
  TenantPreferences prefs;
  for (const auto& entry : NimbrelTenantPreferences::builtIn()) {
    Preference p;
    p.name = entry.name;
    p.value = entry.defaultValue;
    prefs[entry.name] = p;
  }
  return prefs;
}

struct Case {
  std::shared_ptr<const Exam> exam;
  std::shared_ptr<const Patient> patient;
};

std::vector<Case> makeCases(int count) {
  std::mt19937 rng(20240305);
  std::uniform_int_distribution<int> reading(40, 190);
  std::uniform_int_distribution<int> ageYears(3, 90);
  std::vector<Case> cases;
  cases.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto exam = std::make_shared<Exam>();
    for (int c = 0; c < 12; ++c) {
      (*exam).*Exam::leftReadings()[c] = reading(rng);
      (*exam).*Exam::rightReadings()[c] = reading(rng);
    }
    exam->method = i % 2 ? QStringLiteral("source") : QStringLiteral("jing_well");
    exam->createdAt = Timestamp::utc(TimePoint(std::chrono::seconds(1700000000 + i * 3600)));
    auto patient = std::make_shared<Patient>();
    patient->gender = i % 3 ? QStringLiteral("F") : QStringLiteral("M");
    patient->dob = Timestamp::utc(exam->createdAt->toUtc() -
                                  std::chrono::seconds(static_cast<long long>(ageYears(rng) * 31557600.0)));
    cases.push_back({exam, patient});
  }
  return cases;
}

void analyse(const Case& c, const TenantPreferences& prefs) {
  ExamAnalysis a = analyseExam(false, c.exam, c.patient, prefs);
  auto slices = buildOrbSliceData(a.orbData);
  benchmark::DoNotOptimize(a.orbData.score);
  benchmark::DoNotOptimize(slices.data());
  benchmark::DoNotOptimize(a.byElementData.dominantElement());
}

void BM_AnalyseOneExam(benchmark::State& state) {
  const TenantPreferences prefs = tenantDefaults();
  const auto cases = makeCases(1);
  for (auto _ : state) analyse(cases[0], prefs);
  state.counters["per_exam"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnalyseOneExam)->Unit(benchmark::kMicrosecond);

void BM_Analyse10000Exams(benchmark::State& state) {
  const TenantPreferences prefs = tenantDefaults();
  const auto cases = makeCases(10000);
  for (auto _ : state)
    for (const Case& c : cases) analyse(c, prefs);
  state.counters["per_exam"] = benchmark::Counter(static_cast<double>(state.iterations()) * cases.size(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Analyse10000Exams)->Unit(benchmark::kMillisecond);

QCoro::Task<> keepResult(QCoro::Task<TreatmentRecommendation> task, TreatmentRecommendation* out) {
  *out = co_await task;
}

// The graphing screen's analysis with the suggested points of all six treatment options. The
// expert option's two exam queries are answered from memory (an earlier exam of the day before and
// three exams in the 60-day window), so the figure is the engine's own work.
void BM_AnalyseWithSixOptions(benchmark::State& state) {
  const TenantPreferences prefs = tenantDefaults();
  const auto cases = makeCases(4);
  const Case& c = cases[3];
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  auto dayBefore = [&](const Case& other, int days) {
    auto e = std::make_shared<Exam>(*other.exam);
    e->createdAt = Timestamp::utc(c.exam->createdAt->toUtc() - std::chrono::days(days));
    return std::shared_ptr<const Exam>(e);
  };
  history->earlier = InMemoryExamHistoryQuery::pageOf({dayBefore(cases[1], 1)});
  history->window = InMemoryExamHistoryQuery::pageOf({c.exam, dayBefore(cases[1], 1), dayBefore(cases[2], 8)});
  GraphDataFlags all;
  all.includeBaseline = all.includeYinYang = all.includeEnergyCycle = all.includeHorary = all.includeByElement =
      all.includeOrb = true;

  for (auto _ : state) {
    const GraphDataBuilder b(false, c.exam, c.patient, prefs, all);
    const Treatment& t = *b.treatment;
    benchmark::DoNotOptimize(t.getBasicTreatmentPoints());
    benchmark::DoNotOptimize(t.getAdvancedTreatmentPoints());
    benchmark::DoNotOptimize(t.getAuriculoTreatmentPoints());
    benchmark::DoNotOptimize(t.getAssociatedBackShuTreatmentPoints());
    benchmark::DoNotOptimize(t.getDivergentChannelTreatmentPoints());
    TreatmentRecommendation expert;
    auto task = keepResult(t.getExpertTreatmentPoints(false, prefs, history), &expert);
    if (!task.isReady()) state.SkipWithError("the expert option waited although its queries are answered locally");
    benchmark::DoNotOptimize(expert);
    benchmark::DoNotOptimize(b.orbData->score);
    // The fake records every query it answers; two per round, or the record would grow for the
    // whole run.
    if (history->asked.size() != 2) state.SkipWithError("the expert option did not ask both history queries");
    history->asked.clear();
  }
  state.counters["per_exam"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnalyseWithSixOptions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
