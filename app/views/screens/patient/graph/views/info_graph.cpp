/*
 * Turns an exam into a scrollable page of findings. The constructor builds the scroll area around
 * a rich text renderer and starts the watcher; rebuild() then gathers the channel texts, patient,
 * preferences and EAM flag, asks for the exam's analysis, and passes the results to the findings
 * builder, whose JSON goes to the renderer. Until the needed values are there, or when one fails,
 * a state view takes the page's place.
 */
#include "views/screens/patient/graph/views/info_graph.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/graph/graph_data_builder.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/meridian_information_provider.h"
#include "utils/app_preference.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphs {

// Prints the whole exam as JSON between the fixed words and a full stop, so the text shows which
// attributes the exam does have.
QString InfoGraph::noExamText(const Exam& exam) {
  return QStringLiteral("No exam found ") + QString::fromStdString(exam.toJson().dump()) + QLatin1Char('.');
}

InfoGraph::InfoGraph(const ScreenContext& context, std::shared_ptr<const Exam> exam, QWidget* parent)
    : GraphViewBase(context, text::infoName, parent),
      exam_(std::move(exam)),
      scroll_(new QScrollArea(this)),
      renderer_(new quill::QuillDeltaRenderer(std::nullopt, true)) {
  setObjectName(QStringLiteral("infoGraph"));
  scroll_->setObjectName(QStringLiteral("infoGraph.scroll"));
  // The findings take the focus to be selected by keyboard: a screen reader names them as the view.
  renderer_->setObjectName(QStringLiteral("infoGraph.findings"));
  renderer_->setAccessibleName(text::infoName);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The page follows the width of the viewport, so with the horizontal bar off the text has to
  // wrap instead of running out of sight.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(theme::space::xxxl, 0, theme::space::xxxl, 0);
  // The renderer is created without a parent; the layout gives it to the page, and setWidget()
  // below gives the page to the scroll area, which then owns both.
  column->addWidget(renderer_, 0, Qt::AlignTop);
  column->addStretch(1);
  scroll_->setWidget(page);
  setContent(scroll_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Last, because the first pass uses the renderer and the content set above.
  start();
}

void InfoGraph::rebuild() {
  // Checked before the watches, so a view without a stored exam subscribes to nothing. A null exam
  // is described by a default one.
  if (!exam_ || !exam_->id) return showMessage(noExamText(exam_ ? *exam_ : Exam()));
  // All four are watched before the first return, so a change in one of them brings a new pass
  // even while another is still loading. The patient is not waited for and may be null further
  // down.
  const auto entries = watcher().watch(providers::meridianInformationProvider);
  const auto patient = watcher().watch(providers::currentPatientProvider);
  const auto preferences = watcher().watch(providers::databasePreferencesProvider);
  const auto eamFlag = watcher().watch(providers::localBooleanPreferenceProvider(prefs::eamEnabled.key()));
  if (!showPending(entries, Shown::loading) || !showPending(preferences, Shown::loading) ||
      !showPending(eamFlag, Shown::loading))
    return;

  // Watched only now because its key needs the loaded preferences and flag. Both parts are
  // requested in the flags since baselineData and yinYangData are dereferenced below.
  const auto analysed =
      watcher().watch(providers::examAnalysisProvider({.exam = exam_,
                                                       .patient = patient,
                                                       .preferences = preferences.value(),
                                                       .eam = eamFlag.value().value_or(false),
                                                       .flags = {.includeBaseline = true, .includeYinYang = true}}));
  // An exam the analysis cannot read (settings without a scale, a reading missing).
  if (analysed.hasError()) return showError(analysed.error());
  if (!showPending(analysed, Shown::loading)) return;
  const providers::ExamAnalysisValue analysis = analysed.value();
  // The channel texts are matched again only when the clinic's list changes.
  if (!entriesUsed_ || *entriesUsed_ != entries.value()) {
    entriesUsed_ = entries.value();
    data_ = calculateInfoGraphMeridiansData(*analysis->baselineData, entries.value(), *exam_);
  }
  // The document is built anew on every pass that gets this far, so a changed patient or analysis
  // shows even when the matched texts are kept.
  const Json findings =
      buildInfoGraphFindingsDelta(*analysis->baselineData, patient.get(), data_.deltas, *exam_,
                                  data_.meridianInformations, data_.meridians, *analysis->yinYangData);
  findingsJson_ = QString::fromStdString(findings.dump());
  renderer_->setDeltaJson(findingsJson_);
  showContent();
}

}  // namespace vx::views::graphs
