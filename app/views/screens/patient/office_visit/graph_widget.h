#pragma once

// The graph view of an exam by graph-type key ("baseline", "yin-yang", "energy cycle", "horary",
// "five elements", "by element", "ratios", "orb", "orb simple", "orb expert", "orb bell"), and
// the office-visit history's baseline graph of a "graph" entry.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "painting/graph/graph_types.h"
#include "providers/exam_analysis_provider.h"
#include "state/provider_container.h"
#include "views/shared/context/screen_context.h"

namespace vx {
class ReportPreset;
}

namespace vx::views {

class OfficeVisitAnalyses;

struct GraphWidgetOptions {
  std::optional<graph::GraphSize> customGraphSize{};
  bool justBaseline = false;
  std::shared_ptr<const Patient> patient{};
  // Given when the graph is drawn for a report, a PDF export or the compare pop-over.
  std::shared_ptr<const ReportPreset> reportTemplate{};
};

// The size the views of "baseline" and "by element" get: the custom size when given, else
// thumbnail for just a baseline, medium on screen, mini for a report.
graph::GraphSize chosenGraphSize(const GraphWidgetOptions& options);

// The view of `key` for the exam and its analysis, which must hold the data the key draws. Every
// view but "orb" with a patient stands in a capture boundary keyed "graph-<key>-<exam id>", on a
// white background for a report (transparent at the compare size). The property "graphBackground"
// of the boundary's child says which: "white", "transparent" or "none".
QWidget* graphWidget(const ScreenContext& context, std::shared_ptr<const Exam> exam,
                     std::shared_ptr<const GraphDataBuilder> analysis, const QString& key,
                     GraphWidgetOptions options = {}, QWidget* parent = nullptr);

// The baseline graph of a "graph" entry: thumbnail size without a legend for a day's title bar,
// medium with its colour legend in the entry. An analysis that fails gives the kit's error view.
QWidget* officeVisitBaselineGraph(const ScreenContext& context, OfficeVisitAnalyses& analyses,
                                  const OfficeVisitItem& item, std::shared_ptr<const Patient> patient,
                                  bool thumbnail = false, QWidget* parent = nullptr);

// The drawer of a "graph" entry: its baseline graph at medium size with the legend.
class OfficeVisitDrawerGraph : public QWidget {
  Q_OBJECT
public:
  OfficeVisitDrawerGraph(const ScreenContext& context, OfficeVisitAnalyses& analyses, const OfficeVisitItem& item,
                         std::shared_ptr<const Patient> patient, QWidget* parent = nullptr);
};

// The analyses of the history's exams, members of the exam analysis family named by the stored
// version of the exam (id and update time), with the baseline and O.R.B. data; each is watched
// for as long as this object lives. The object holds its own copy of the preferences, so its
// members are its own: new inputs (another copy of the patient) are a new object and new
// analyses. A failed analysis is kept as its error, logged once. Without
// a container (a screen outside the application) the analyses live in one of their own.
class OfficeVisitAnalyses {
public:
  struct Result {
    std::shared_ptr<const Exam> exam;
    std::shared_ptr<const GraphDataBuilder> analysis;  // none when it failed
    std::exception_ptr error;
  };

  OfficeVisitAnalyses(state::ProviderContainer* container, bool eamFlag, std::shared_ptr<const Patient> patient,
                      TenantPreferences preferences);

  // The analysis of the entry's exam (rebuilt from its data).
  const Result& of(const OfficeVisitItem& item);
  // The analysis of an exam of the history (the treatment plan's exam of its day).
  const Result& of(const std::shared_ptr<const Exam>& exam);
  // Whether the inputs differ from those the analyses were made with.
  bool madeWith(bool eamFlag, const std::shared_ptr<const Patient>& patient,
                const TenantPreferences& preferences) const;

  bool eamFlag() const { return eamFlag_; }
  const std::shared_ptr<const Patient>& patient() const { return patient_; }
  const TenantPreferences& preferences() const { return *preferences_; }
  int builds() const { return builds_; }

private:
  const Result& run(const QString& key, std::shared_ptr<const Exam> exam);

  std::unique_ptr<state::ProviderContainer> own_;
  state::ProviderContainer* container_;
  bool eamFlag_;
  std::shared_ptr<const Patient> patient_;
  providers::DatabasePreferencesMap preferences_;
  std::map<QString, Result> results_;
  std::vector<SubscriptionPtr> watched_;
  int builds_ = 0;
};

}  // namespace vx::views
