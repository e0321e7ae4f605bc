/*
 * Builds only the graphs its flags ask for, and picks the exam that belongs to a treatment plan
 * date. The constructor reads the settings, creates one Treatment, derives its treatment and then
 * fills the wanted bar and O.R.B. data from it. The derivation is what sets this apart from
 * analyseExam, which stops at the classified analysis.
 */
#include "core/graph/graph_data_builder.h"

#include <QDateTime>
#include <QTimeZone>

#include "core/analysis_errors.h"
#include "core/graph/exam_analysis.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"

namespace vx {
namespace {

std::shared_ptr<const Treatment> analyse(bool eamFlag, std::shared_ptr<const Exam> exam,
                                         std::shared_ptr<const Patient> patient, const TenantPreferences& prefs,
                                         const MeasurementCalcSettings& settings, double scale,
                                         const ImbalanceOverrideSaver& saveOverride) {
  const QString philosophy =
      settingText(prefs, QStringLiteral("treatment_philosophy")).value_or(QStringLiteral("traditional"));
  // Held as non-const only for the derivation below. Returning it converts it to a pointer to
  // const, so the graph data sharing it cannot change it.
  std::shared_ptr<Treatment> treatment =
      Treatment::createFromExamSync(settings.calcType, eamFlag, std::move(exam), settings.normalRangeValue,
                                    std::move(patient), settings.splitValue, philosophy, saveOverride);
  treatment->deriveTreatmentSync(
      scale, settingText(prefs, QStringLiteral("treatment_order")).value_or(QStringLiteral("anatomical")));
  return treatment;
}

}  // namespace

GraphDataBuilder::GraphDataBuilder(bool eamFlag, std::shared_ptr<const Exam> exam,
                                   std::shared_ptr<const Patient> patient, const TenantPreferences& preferences,
                                   GraphDataFlags flags, const ImbalanceOverrideSaver& saveOverride) {
  // A missing exam raises an error here, whereas fromExam checks first and returns an empty
  // result.
  if (!exam) throw MissingValueError(QStringLiteral("No exam to analyse"));
  // Must be read before exam is moved into analyse.
  const QString method = exam->method.value_or(QStringLiteral("source"));
  const MeasurementCalcSettings settings = NimbrelTenantPreferences::measurementCalcSettings(preferences, method);
  const double scale = measurementScale(preferences);
  treatment = analyse(eamFlag, std::move(exam), std::move(patient), preferences, settings, scale, saveOverride);

  // An unwanted graph leaves its member empty, so callers must check before using it. Treatment
  // has to be set by now, because each data object keeps a shared pointer to it.
  const auto bars = [&](bool wanted, int graphType, std::optional<GetBarData>& out) {
    if (!wanted) return;
    out.emplace(scale, graphType, treatment);
    out->getBarDataSync(settings.calcType, settings.normalRangeValue);
  };
  bars(flags.includeBaseline, 0, baselineData);
  bars(flags.includeYinYang, 1, yinYangData);
  bars(flags.includeEnergyCycle, 2, energyCycleData);
  bars(flags.includeHorary, 3, horaryData);
  bars(flags.includeByElement, 4, byElementData);
  if (flags.includeOrb) {
    orbData.emplace(treatment);
    orbData->getDataSync(settings.calcType, settings.splitValue, settings.normalRangeValue);
  }
}

std::optional<GraphDataBuilder> GraphDataBuilder::fromExam(bool eamFlag, std::shared_ptr<const Exam> exam,
                                                           std::shared_ptr<const Patient> patient,
                                                           const TenantPreferences& preferences) {
  // Only a missing exam gives an empty result; errors from the settings still reach the caller as
  // exceptions.
  if (!exam) return std::nullopt;
  return GraphDataBuilder(eamFlag, std::move(exam), std::move(patient), preferences);
}

std::shared_ptr<const Exam> GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(
    TimePoint date, const std::vector<std::shared_ptr<const Exam>>& exams) {
  using namespace std::chrono;
  // The limit is the end of the local day that contains the date, not the moment itself: for a
  // date at 10:00, an exam made at 18:00 the same day still counts. The floor keeps times before
  // the epoch from being rounded to a later millisecond.
  const qint64 ms = floor<milliseconds>(date).time_since_epoch().count();
  const QDate day = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::systemTimeZone()).date();
  const QDateTime end(day, QTime(23, 59, 59, 999), QTimeZone::systemTimeZone());
  const TimePoint limit{duration_cast<microseconds>(milliseconds(end.toMSecsSinceEpoch()))};

  std::shared_ptr<const Exam> kept;
  for (const auto& exam : exams) {
    // Exams without a creation time can never be chosen.
    if (!exam || !exam->createdAt || exam->createdAt->toUtc() > limit) continue;
    // The list need not be sorted. Of two exams created at the same moment, the one earlier in the
    // list is kept; with no match the result is null.
    if (!kept || exam->createdAt->toUtc() > kept->createdAt->toUtc()) kept = exam;
  }
  return kept;
}

}  // namespace vx
