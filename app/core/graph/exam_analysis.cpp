/*
 * Runs one exam through the whole analysis in a single synchronous call. The settings and the
 * scale are read first, so a bad setting raises its error before any analysis starts. One
 * Treatment is then created, and the O.R.B. data and all five bar data sets are computed from that
 * same shared object. The text-to-scale conversion stands apart so that a scale can also be
 * checked without any preferences.
 */
#include "core/graph/exam_analysis.h"

#include <cmath>

#include "core/analysis_errors.h"
#include "utils/formatters/number_helpers.h"

namespace vx {
namespace {

// The constructor only stores its inputs, so this returns the data already filled and lets
// analyseExam build its result in one expression.
GetBarData barData(double scale, int graphIndex, const std::shared_ptr<const Treatment>& treatment,
                   const MeasurementCalcSettings& settings) {
  GetBarData data(scale, graphIndex, treatment);
  data.getBarDataSync(settings.calcType, settings.normalRangeValue);
  return data;
}

}  // namespace

double measurementScaleFromText(const QString& text) {
  bool ok = false;
  const double scale = textToDouble(text, &ok);
  // The number reader also takes "nan" and "inf"; no scale is infinite or undefined.
  if (!ok || !std::isfinite(scale))
    throw NumberFormatError(QStringLiteral("Invalid measurement_scale setting: '%1'").arg(text));
  return scale;
}

double measurementScale(const TenantPreferences& prefs) {
  const auto text = settingText(prefs, QStringLiteral("measurement_scale"));
  if (!text) throw NumberFormatError(QStringLiteral("Invalid measurement_scale setting: 'none'"));
  return measurementScaleFromText(*text);
}

ExamAnalysis analyseExam(bool eamFlag, std::shared_ptr<const Exam> exam, std::shared_ptr<const Patient> patient,
                         const TenantPreferences& prefs, const ImbalanceOverrideSaver& saveOverride) {
  if (!exam) throw MissingValueError(QStringLiteral("No exam to analyse"));
  // Read before exam is moved into the Treatment below; the pointer must not be used after that.
  const QString method = exam->method.value_or(QStringLiteral("source"));
  const MeasurementCalcSettings settings = NimbrelTenantPreferences::measurementCalcSettings(prefs, method);
  const double scale = measurementScale(prefs);
  const QString philosophy =
      settingText(prefs, QStringLiteral("treatment_philosophy")).value_or(QStringLiteral("traditional"));

  std::shared_ptr<const Treatment> treatment =
      Treatment::createFromExamSync(settings.calcType, eamFlag, std::move(exam), settings.normalRangeValue,
                                    std::move(patient), settings.splitValue, philosophy, saveOverride);

  // No scale is passed on: the score works on the readings as measured, whatever the display
  // scale.
  GetOrbGraphData orb(treatment);
  orb.getDataSync(settings.calcType, settings.splitValue, settings.normalRangeValue);
  // The values follow the member order of ExamAnalysis. The five bar data members share one type,
  // so swapping two graph indices would still compile and put a graph's data under the wrong name.
  return ExamAnalysis{treatment,
                      settings,
                      scale,
                      barData(scale, 0, treatment, settings),
                      barData(scale, 1, treatment, settings),
                      barData(scale, 2, treatment, settings),
                      barData(scale, 3, treatment, settings),
                      barData(scale, 4, treatment, settings),
                      std::move(orb)};
}

}  // namespace vx
