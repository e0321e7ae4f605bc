#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "core/graph/get_orb_graph_data.h"
#include "core/graph/imbalance_override_saver.h"
#include "core/graph/treatment.h"
#include "data_layer/models/preference.h"

namespace vx {

// The graphs a GraphDataBuilder builds besides the analysis; all off unless set.
struct GraphDataFlags {
  bool includeBaseline = false;
  bool includeByElement = false;
  bool includeEnergyCycle = false;
  bool includeHorary = false;
  bool includeOrb = false;
  bool includeYinYang = false;
};

// The one way the screens get an exam analysed: the classified analysis with its treatment
// protocols derived, and the data of each graph asked for. Built synchronously from the exam, its
// patient and the tenant's settings; nothing is cached, and nothing changes after construction.
class GraphDataBuilder {
public:
  // Raises NumberFormatError when "measurement_scale" is absent or not a finite number, and the
  // errors of the calculation settings and of the analysis. Completed imbalance overrides are
  // saved in the background through `saveOverride`.
  GraphDataBuilder(bool eamFlag, std::shared_ptr<const Exam> exam, std::shared_ptr<const Patient> patient,
                   const TenantPreferences& preferences, GraphDataFlags flags = {},
                   const ImbalanceOverrideSaver& saveOverride = installedImbalanceOverrideSaver());

  // None without an exam; otherwise the builder of that exam with no graph data.
  static std::optional<GraphDataBuilder> fromExam(bool eamFlag, std::shared_ptr<const Exam> exam,
                                                  std::shared_ptr<const Patient> patient,
                                                  const TenantPreferences& preferences);

  // The exam with the latest creation time not after the end (23:59:59.999 local time) of the
  // local calendar day of `date`; exams without a creation time are skipped, and of equal times
  // the first in the list wins. None when no exam qualifies.
  static std::shared_ptr<const Exam> mostRecentExamOnOrBeforeTreatmentPlanDate(
      TimePoint date, const std::vector<std::shared_ptr<const Exam>>& exams);

  std::shared_ptr<const Treatment> treatment;
  std::optional<GetBarData> baselineData;
  std::optional<GetBarData> yinYangData;
  std::optional<GetBarData> energyCycleData;
  std::optional<GetBarData> horaryData;
  std::optional<GetBarData> byElementData;
  std::optional<GetOrbGraphData> orbData;
};

}  // namespace vx
