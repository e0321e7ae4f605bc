#pragma once

#include <memory>

#include "core/graph/get_bar_data.h"
#include "core/graph/get_orb_graph_data.h"
#include "core/graph/imbalance_override_saver.h"
#include "core/graph/treatment.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/models/preference.h"

namespace vx {

// The complete analysis of one exam: the classified analysis, the bar data of the five bar graph
// types and the O.R.B. data. Built synchronously from the exam, its patient and the tenant's
// settings; nothing is cached.
struct ExamAnalysis {
  std::shared_ptr<const Treatment> treatment;
  MeasurementCalcSettings settings;
  double scale = 200;
  GetBarData baselineData;
  GetBarData yinYangData;
  GetBarData energyCycleData;
  GetBarData horaryData;
  GetBarData byElementData;
  GetOrbGraphData orbData;
};

// The tenant's "measurement_scale" as a number; NumberFormatError when absent or not a finite
// number.
double measurementScale(const TenantPreferences& prefs);
// A measurement scale written as text; NumberFormatError unless it reads as a finite number.
double measurementScaleFromText(const QString& text);

// Analyses `exam`: the calculation settings of its method ("source" when it has none), the
// treatment philosophy ("traditional" when absent) with the EAM flag, every bar graph and the
// O.R.B. data. Completed imbalance overrides go to `saveOverride` in the background. Raises the
// errors of the settings and of the analysis.
ExamAnalysis analyseExam(bool eamFlag, std::shared_ptr<const Exam> exam, std::shared_ptr<const Patient> patient,
                         const TenantPreferences& prefs,
                         const ImbalanceOverrideSaver& saveOverride = installedImbalanceOverrideSaver());

}  // namespace vx
