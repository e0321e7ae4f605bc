/*
 * Turns a graph-type key and an analysed exam into a ready widget, and keeps the analyses the
 * office-visit history draws from. graphWidget gets the bare view from viewFor, then puts the
 * background sheet and the capture boundary around it. officeVisitBaselineGraph first fetches a
 * result from OfficeVisitAnalyses, which analyses an exam once per id and update time, and passes
 * it to graphWidget when the analysis succeeded. Views are built without a parent and are adopted
 * on the way out by the sheet's layout, the boundary or the caller's parent.
 */
#include "views/screens/patient/office_visit/graph_widget.h"

#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/five_element_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/patient/office_visit/office_visit_strings.h"
#include "views/shared/capture_boundary/capture_boundary.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

namespace vx::views {

namespace ovs = officeVisitStrings;
using graph::GraphSize;

namespace {

const char* const backgroundProperty = "graphBackground";

// Copies the bars into a shared object of their own, so the view does not point into the analysis.
// Missing data becomes a null pointer that the view receives as "no bars".
std::shared_ptr<const GetBarData> barsOf(const std::optional<GetBarData>& data) {
  return data ? std::make_shared<const GetBarData>(*data) : nullptr;
}

QWidget* textView(const QString& text, QWidget* parent) {
  auto* view = AppText::body(text, {}, parent);
  view->setObjectName(QStringLiteral("graphWidget.text"));
  return view;
}

// The view a key selects; `orbBare` tells that it goes out without background and boundary.
QWidget* viewFor(const ScreenContext& context, const std::shared_ptr<const Exam>& exam,
                 const std::shared_ptr<const GraphDataBuilder>& analysis, const QString& key,
                 const GraphWidgetOptions& options, bool& orbBare) {
  // The two sizes fall back differently: with no custom size, on screen and outside a report,
  // "baseline" and "by element" get medium while "yin-yang" and "energy cycle" get mini.
  const GraphSize chosen = chosenGraphSize(options);
  const GraphSize customOrMini = options.customGraphSize.value_or(GraphSize::mini);
  const auto barFields = [&](GraphSize size, bool legend, const std::optional<GetBarData>& data) {
    return graphs::BarGraphFields{
        .exam = exam, .customGraphSize = size, .showLegend = legend, .interactive = false, .barData = barsOf(data)};
  };
  if (key == QStringLiteral("baseline")) {
    // The legend goes with the full graph on screen: a history entry with default options shows
    // it, while a thumbnail, a report and the compare size leave it out.
    const bool legend = !options.justBaseline && !options.reportTemplate && chosen != GraphSize::compare;
    return new graphs::BaselineGraph(context, barFields(chosen, legend, analysis->baselineData));
  }
  if (key == QStringLiteral("yin-yang"))
    return new graphs::YinYangGraph(context, barFields(customOrMini, false, analysis->yinYangData));
  if (key == QStringLiteral("energy cycle"))
    return new graphs::EnergyCycleGraph(context, barFields(customOrMini, false, analysis->energyCycleData));
  if (key == QStringLiteral("by element"))
    return new graphs::ByElementGraph(context, barFields(chosen, false, analysis->byElementData));
  // The size is fixed here, so a custom size in the options has no effect on "horary" or on "five
  // elements" below. The latter draws from the same data as "by element".
  if (key == QStringLiteral("horary"))
    return new graphs::HoraryGraph(context, {.exam = exam,
                                             .customGraphSize = GraphSize::medium,
                                             .showLegend = false,
                                             .barData = barsOf(analysis->horaryData)});
  if (key == QStringLiteral("five elements"))
    return new graphs::FiveElementGraph(
        context, {.graphSize = GraphSize::medium, .halfSize = true, .barData = barsOf(analysis->byElementData)});
  if (key == QStringLiteral("ratios")) {
    // Without a patient the caller still gets a widget, a line of text, which is then wrapped like
    // a graph.
    if (!options.patient) return textView(ovs::ratiosNeedsPatient, nullptr);
    return new graphs::RatiosGraph(context, {.patient = options.patient,
                                             .analysis = analysis->treatment,
                                             .fullSize = false,
                                             .compact = false,
                                             .scrollable = true,
                                             .reportTemplate = options.reportTemplate != nullptr});
  }
  // Built once, on the first call that gets this far. The lookup is exact, so a key in another
  // case or with extra spaces falls through to the unknown-type text.
  static const std::map<QString, graph::OrbGraphMode> orbModes{
      {QStringLiteral("orb"), graph::OrbGraphMode::summary},
      {QStringLiteral("orb simple"), graph::OrbGraphMode::simple},
      {QStringLiteral("orb expert"), graph::OrbGraphMode::expert},
      {QStringLiteral("orb bell"), graph::OrbGraphMode::bell}};
  if (const auto mode = orbModes.find(key); mode != orbModes.end()) {
    if (!options.patient) return textView(ovs::orbNeedsPatient, nullptr);
    // Set after the patient check, so the text shown for a missing patient keeps its boundary; of
    // the four modes, the summary one goes out bare.
    orbBare = key == QStringLiteral("orb");
    return new graphs::OrbGraph(
        context, {.exam = exam,
                  .showDetails = false,
                  .orbData = analysis->orbData ? std::make_shared<const GetOrbGraphData>(*analysis->orbData) : nullptr,
                  .reportTemplate = options.reportTemplate != nullptr,
                  .patient = options.patient,
                  .mode = mode->second,
                  .forPrint = false});
  }
  return textView(ovs::unknownGraphType + key, nullptr);
}

}  // namespace

// The order decides when several options are given: a custom size beats everything, and
// justBaseline together with a report template still gives thumbnail, because the template is
// looked at last.
GraphSize chosenGraphSize(const GraphWidgetOptions& options) {
  if (options.customGraphSize) return *options.customGraphSize;
  if (options.justBaseline) return GraphSize::thumbnail;
  return options.reportTemplate ? GraphSize::mini : GraphSize::medium;
}

QWidget* graphWidget(const ScreenContext& context, std::shared_ptr<const Exam> exam,
                     std::shared_ptr<const GraphDataBuilder> analysis, const QString& key, GraphWidgetOptions options,
                     QWidget* parent) {
  bool orbBare = false;
  // The view has no parent yet; each path below must hand it to one or return it, or nobody would
  // own it.
  QWidget* view = viewFor(context, exam, analysis, key, options, orbBare);
  if (orbBare) {
    // The bare view skips the sheet, so neither the white background nor the "graphBackground"
    // property applies to it, even for a report.
    view->setParent(parent);
    return view;
  }
  QWidget* content = view;
  if (options.reportTemplate) {
    // The report's sheet behind the view; at the compare size the pop-over's own shows through.
    const bool transparent = chosenGraphSize(options) == GraphSize::compare;
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    if (!transparent) {
      QPalette palette = sheet->palette();
      palette.setColor(QPalette::Window, Qt::white);
      sheet->setPalette(palette);
      // A plain child widget does not paint its palette's window colour by itself; without this
      // flag the white set above would not show.
      sheet->setAutoFillBackground(true);
    }
    sheet->setProperty(backgroundProperty, transparent ? QStringLiteral("transparent") : QStringLiteral("white"));
    content = sheet;
  } else {
    view->setProperty(backgroundProperty, QStringLiteral("none"));
  }
  // The exam must not be null here. One without an id gives a key that ends in the dash, such as
  // "graph-baseline-", so two such exams would share a key.
  return new CaptureBoundary(QStringLiteral("graph-") + key + QStringLiteral("-") + exam->id.value_or(QString()),
                             content, parent);
}

// ---- OfficeVisitAnalyses

OfficeVisitAnalyses::OfficeVisitAnalyses(state::ProviderContainer* container, bool eamFlag,
                                         std::shared_ptr<const Patient> patient, TenantPreferences preferences)
    : own_(container ? nullptr : std::make_unique<state::ProviderContainer>()),
      container_(container ? container : own_.get()),
      eamFlag_(eamFlag),
      patient_(std::move(patient)),
      preferences_(std::make_shared<const TenantPreferences>(std::move(preferences))) {}

// True when all three inputs match. The patient is compared by pointer, so a reloaded patient with
// equal contents counts as different, whereas the preferences are compared by value.
bool OfficeVisitAnalyses::madeWith(bool eamFlag, const std::shared_ptr<const Patient>& patient,
                                   const TenantPreferences& preferences) const {
  return eamFlag == eamFlag_ && patient == patient_ && preferences == *preferences_;
}

const OfficeVisitAnalyses::Result& OfficeVisitAnalyses::of(const OfficeVisitItem& item) {
  // Both overloads build the key as id, bar, update time, so an exam reached through its entry or
  // directly finds the same result. A changed update time gives a new key and thus a new analysis;
  // the exam is rebuilt from the entry's data just when the key is new.
  const QString key = item.uuid + QLatin1Char('|') + item.updatedAt.toString();
  if (const auto found = results_.find(key); found != results_.end()) return found->second;
  return run(key, std::make_shared<const Exam>(OfficeVisitExamUtils::examFromGraphItem(item)));
}

const OfficeVisitAnalyses::Result& OfficeVisitAnalyses::of(const std::shared_ptr<const Exam>& exam) {
  // A missing id or update time leaves its side of the bar empty; exams need these values to be
  // told apart in the results.
  const QString key =
      exam->id.value_or(QString()) + QLatin1Char('|') + (exam->updatedAt ? exam->updatedAt->toString() : QString());
  if (const auto found = results_.find(key); found != results_.end()) return found->second;
  return run(key, exam);
}

// Called after a lookup has missed, so the key is known to be absent. The counter goes up for
// failed analyses as well.
const OfficeVisitAnalyses::Result& OfficeVisitAnalyses::run(const QString& key, std::shared_ptr<const Exam> exam) {
  ++builds_;
  Result result{.exam = exam, .analysis = nullptr, .error = nullptr};
  const auto member = providers::examAnalysisProvider({.exam = exam,
                                                       .identity = providers::ExamIdentity::storedVersion,
                                                       .patient = patient_,
                                                       .preferences = preferences_,
                                                       .eam = eamFlag_,
                                                       .flags = {.includeBaseline = true, .includeOrb = true}});
  // The subscription is stored before the read, so the member is already being listened to when
  // its state is taken. The callback is empty because the result is copied into the map once and
  // is not refreshed by later changes.
  watched_.push_back(container_->listen(member, nullptr, [] {}));
  const auto state = container_->read(member);
  // The outcome is settled by this one read: whatever is not data is kept as a failure, with the
  // analysis left null.
  if (state.isData()) {
    result.analysis = state.value();
  } else {
    result.error = state.error();
    Logger::error(QStringLiteral("The exam ") + exam->id.value_or(QString()) +
                      QStringLiteral(" of the office-visit history could not be analysed: ") +
                      providers::failureText(result.error),
                  {.type = LogType::local});
  }
  // Failures are stored too, which keeps them from being run and logged again. Entries of a
  // std::map stay in place when others are added, so the returned reference holds as long as this
  // object does.
  return results_.emplace(key, std::move(result)).first->second;
}

// ---- the history's baseline graph

QWidget* officeVisitBaselineGraph(const ScreenContext& context, OfficeVisitAnalyses& analyses,
                                  const OfficeVisitItem& item, std::shared_ptr<const Patient> patient, bool thumbnail,
                                  QWidget* parent) {
  const OfficeVisitAnalyses::Result& result = analyses.of(item);
  // A null analysis is the sign of failure; graphWidget reads the analysis without checking it, so
  // this test must come first.
  if (!result.analysis) {
    auto* error = new ServerErrorMessage(context, result.error, {}, parent);
    error->setObjectName(QStringLiteral("officeVisit.graphError"));
    return error;
  }
  // A true `thumbnail` becomes justBaseline, which gives the thumbnail size and no legend; false,
  // with no report template, gives medium with the legend.
  return graphWidget(context, result.exam, result.analysis, QStringLiteral("baseline"),
                     {.justBaseline = thumbnail, .patient = std::move(patient)}, parent);
}

OfficeVisitDrawerGraph::OfficeVisitDrawerGraph(const ScreenContext& context, OfficeVisitAnalyses& analyses,
                                               const OfficeVisitItem& item, std::shared_ptr<const Patient> patient,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("officeVisit.graph.") + item.uuid);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The error view takes the graph's place in the same layout when the analysis failed, so the
  // drawer is not left empty.
  layout->addWidget(officeVisitBaselineGraph(context, analyses, item, std::move(patient), false, this));
}

}  // namespace vx::views
