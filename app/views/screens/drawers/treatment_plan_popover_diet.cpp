/*
 * Lets a channel be picked on a bar chart and puts its patterns into the open patient's plan or
 * takes them out. The whole body is redrawn by rebuild, which the watcher runs for the providers
 * it watches and which setPlan and a tap on the chart ask for directly. A tap on a pattern does
 * not edit plan_ itself: it starts a coroutine on the plan's notifier, and the changed plan comes
 * back through the watched provider or setPlan. The chosen channel is kept in chosen_, so it
 * outlasts the widgets that each rebuild replaces.
 */
#include "views/screens/drawers/treatment_plan_popover_diet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/newest_exam_without_screening_mode_provider.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_plan_colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/views/meridian_patterns_barchart_view.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/rebuilt_body.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

// The CUSTOM TREATMENTS tab has its own constant with the same text; the two must stay equal for
// both tabs to follow one preference.
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
constexpr int stepCircle = 20;
constexpr int entryInsetLeft = 10;
constexpr int entryInsetRight = 20;

class StepNumber : public QWidget {
public:
  StepNumber(int step, QWidget* parent) : QWidget(parent), step_(step) { setFixedSize(stepCircle, stepCircle); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen the circle gets no outline; the white pen set further down is then needed,
    // since text is drawn with the pen and would not show without one.
    p.setPen(Qt::NoPen);
    p.setBrush(slateColor);
    p.drawEllipse(rect());
    p.setPen(Qt::white);
    p.setFont(AppTextStyle::h3().font());
    p.drawText(rect(), Qt::AlignCenter, QString::number(step_));
  }

private:
  int step_;
};

// A line under an entry, 1.5 high.
class EntryDivider : public QWidget {
public:
  explicit EntryDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(theme::thickRule); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The line keeps the same insets as the entry's text. In the 230 wide pattern column it starts
    // at x = 10 and is 230 - 10 - 20 = 200 wide.
    p.fillRect(QRectF(entryInsetLeft, 0, width() - entryInsetLeft - entryInsetRight, 1.5), lightGreyColor);
  }
};

QWidget* errorView(const ScreenContext& context, const std::exception_ptr& error) {
  return new ServerErrorMessage(context, error);
}

// The arguments are taken by value because a coroutine keeps its parameters in its own frame: the
// handler that started it has returned by the time the change is done. The container is only a
// pointer and has to outlive the task.
QCoro::Task<> addFood(state::ProviderContainer* container, QString patientId, reference::Meridian meridian,
                      reference::Pattern pattern) {
  auto adding = container->notifier(providers::currentTreatmentPlanProvider(patientId)).addFood(meridian, pattern);
  co_await std::move(adding);
}

// A patternId names one pattern to take out, as tapPattern does; tapNone passes no patternId, to
// clear the whole meridian in one call.
QCoro::Task<> removeFood(state::ProviderContainer* container, QString patientId, QString meridianId,
                         std::optional<QString> patternId) {
  auto removing =
      container->notifier(providers::currentTreatmentPlanProvider(patientId)).removeFood(meridianId, patternId);
  co_await std::move(removing);
}

}  // namespace

QWidget* stepTitle(int step, const QString& title, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new StepNumber(step, row));
  layout->addSpacing(space::s);
  auto* text = AppText::h3(title, {.color = slateColor, .fontWeight = 600, .caseType = AppTextCaseType::none}, row);
  // The name carries the number, so the three headings are found as diet.step1, diet.step2 and
  // diet.step3.
  text->setObjectName(QStringLiteral("diet.step") + QString::number(step));
  layout->addWidget(text, 1);
  return row;
}

TreatmentPlanPopoverDiet::TreatmentPlanPopoverDiet(ScreenContext context, PlanRecord plan, Timestamp visitDate,
                                                   QWidget* parent)
    : TreatmentPlanTab(parent),
      context_(context),
      plan_(std::move(plan)),
      visitDate_(visitDate),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("treatmentPlan.diet"));
  // This has to come before the first rebuild, which reaches the widget it fills through
  // column_->parentWidget().
  column_ = scrollingColumn(space::s);
  watcher_.rebuildNow();
}

// An equal plan is dropped without a redraw. A new one is only a starting value for the rebuild
// that follows: if the watched provider already holds a plan for the open patient, rebuild puts
// that one in plan_ instead.
void TreatmentPlanPopoverDiet::setPlan(PlanRecord plan) {
  if (plan == plan_) return;
  plan_ = std::move(plan);
  watcher_.rebuildNow();
}

// Both ids have to match on the same food entry, so a pattern id planned under another meridian
// does not count. Entries lacking a meridian or a pattern are passed over.
bool TreatmentPlanPopoverDiet::isPatternSelected(const QString& meridianId, const QString& patternId) const {
  if (!plan_ || !plan_->food) return false;
  for (const TreatmentPlanFood& f : *plan_->food)
    if (f.meridian && f.pattern && f.meridian->id == meridianId && f.pattern->id == patternId) return true;
  return false;
}

// Gives names, not ids, because the chart and chosen_ work with channel names. A channel with
// several patterns is listed once, at its first place: entries for LU, LU and SP give LU, SP.
QStringList TreatmentPlanPopoverDiet::meridiansSelected() const {
  QStringList out;
  if (!plan_ || !plan_->food) return out;
  for (const TreatmentPlanFood& f : *plan_->food)
    if (f.meridian && f.meridian->name && !out.contains(*f.meridian->name)) out << *f.meridian->name;
  return out;
}

bool TreatmentPlanPopoverDiet::visitIsToday() const {
  // Local calendar dates on both sides: a visit date held in UTC (an office-visit entry's time)
  // counts by its local day, as today does.
  return DateHelper::isSameDate(visitDate_.asLocal(), Timestamp::nowUtc().asLocal());
}

// Loads its data step by step: each provider is watched only after the one before has a value, and
// the first error or wait ends the run with that view alone. Errors are tested before values, so
// an error is shown even if a value is there too. Every run starts from an empty body, and each
// way out places exactly one view in it.
void TreatmentPlanPopoverDiet::rebuild() {
  content_ = replaceBody(column_->parentWidget(), content_, [](QWidget* parent) { return new QWidget(parent); });
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The views are built without a parent, so they are handed to content_ here. The stretch below
  // takes the spare height and keeps a short view, such as an error, at the top.
  auto place = [&](QWidget* view) {
    view->setParent(content_);
    column->addWidget(view);
    column->addStretch();
  };
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  if (patient && patient->id) {
    const auto current = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
    // While the provider is loading, or has no plan, the plan held so far stays on show instead of
    // being cleared.
    if (current.hasValue() && *current.valueOrNull()) plan_ = *current.valueOrNull();
  }
  const auto patterns = watcher_.watch(providers::meridianPatternProvider);
  if (patterns.error()) return place(errorView(context_, patterns.error()));
  if (!patterns.hasValue()) return place(new LoadIndicator);
  const auto exam = watcher_.watch(providers::newestExamWithoutScreeningModeProvider);
  if (exam.error()) return place(errorView(context_, exam.error()));
  if (!exam.hasValue()) return place(new LoadIndicator);
  const auto& newest = *exam.valueOrNull();
  // An exam without an id counts as no exam. This is tested before the preferences are watched, so
  // nothing more is loaded when there is nothing to chart.
  if (!newest || !newest->id) return place(buildNoExam());
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (preferences.error()) return place(errorView(context_, preferences.error()));
  if (!preferences.hasValue()) return place(new LoadIndicator);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  if (eam.error()) return place(errorView(context_, eam.error()));
  if (!eam.hasValue()) return place(new LoadIndicator);
  // A preference that was never stored counts as false. The baseline is asked for explicitly
  // because the chart in buildChooser is drawn from baselineData.
  const auto analysis = watcher_.watch(providers::examAnalysisProvider({.exam = newest,
                                                                        .patient = patient,
                                                                        .preferences = *preferences.valueOrNull(),
                                                                        .eam = eam.valueOrNull()->value_or(false),
                                                                        .flags = {.includeBaseline = true}}));
  if (analysis.error()) return place(errorView(context_, analysis.error()));
  if (!analysis.hasValue()) return place(new LoadIndicator);
  // The first star reaches the shared pointer in the result, the second the analysis itself;
  // buildChooser only borrows both arguments for the length of the call.
  place(buildChooser(**analysis.valueOrNull(), *patterns.valueOrNull()));
}

QWidget* TreatmentPlanPopoverDiet::buildNoExam() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("diet.noExam"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->addSpacing(space::m);
  column->addWidget(AppText::h3(ps::noRecentExam, {.caseType = AppTextCaseType::none}, view));
  column->addWidget(AppText::body(ps::noRecentExamText, {}, view));
  return view;
}

// Lays out the three steps from the current chosen_ and plan_. The arguments are references that
// end with the rebuild, so whatever a tap handler needs later is copied into it.
QWidget* TreatmentPlanPopoverDiet::buildChooser(const GraphDataBuilder& analysis,
                                                const providers::SharedList<reference::MeridianPattern>& patterns) {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("diet.chooser"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(space::s);
  column->addWidget(stepTitle(1, ps::chooseChannel, view));
  column->addSpacing(space::m);
  std::shared_ptr<const GetBarData> bars;
  // The chart gets its own shared copy of the bars and does not depend on the analysis staying
  // alive. Without a baseline the pointer stays null.
  if (analysis.baselineData) bars = std::make_shared<const GetBarData>(*analysis.baselineData);
  auto* chart = new graphs::MeridianPatternsBarchart(context_,
                                                     {.barData = bars,
                                                      .onTap =
                                                          [this](const QString& channel) {
                                                            // The new channel has to be stored before the
                                                            // rebuild, which reads chosen_ for the chart, the
                                                            // pattern list and the panel alike.
                                                            chosen_ = channel;
                                                            watcher_.rebuildNow();
                                                          },
                                                      .chosenChannel = chosen_,
                                                      .markedChannels = meridiansSelected()},
                                                     view);
  chart->setObjectName(QStringLiteral("diet.chart"));
  column->addWidget(chart);
  column->addSpacing(theme::space::lMinus);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  auto* left = new QWidget(view);
  left->setFixedWidth(patternColumnWidth);
  auto* entries = new QVBoxLayout(left);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(0);
  entries->addWidget(stepTitle(2, ps::choosePattern, left));
  entries->addSpacing(space::m);
  // Decides whether "None" is highlighted: it is when no food entry belongs to the chosen channel.
  // With only SP entries in the plan, "None" is lit under LU but not under SP.
  bool anyOfChannel = false;
  if (plan_ && plan_->food)
    for (const TreatmentPlanFood& f : *plan_->food) anyOfChannel |= f.meridian && f.meridian->name == chosen_;
  // Adds one button and the divider below it. The state is also stored as the "highlighted"
  // property, so that it can be read from the button without looking at its colours.
  auto entry = [&](const QString& label, bool highlighted, std::function<void()> onTap, const QString& name) {
    auto* button = new AppButton(ButtonType::text,
                                 {.child = AppText::h3(label, {.color = highlighted ? QColor(Qt::white) : slateColor,
                                                               .caseType = AppTextCaseType::none}),
                                  .onPressed = std::move(onTap),
                                  .color = highlighted ? std::optional<QColor>(slateColor) : std::nullopt},
                                 left);
    button->setObjectName(name);
    button->setAccessibleName(label);
    button->setProperty("highlighted", highlighted);
    button->setContentsMargins(entryInsetLeft, 0, entryInsetRight, 0);
    entries->addWidget(button);
    entries->addWidget(new EntryDivider(left));
  };
  // Copied so that the "None" handler owns its list; patterns itself is a reference that is gone
  // when the button is tapped.
  providers::SharedList<reference::MeridianPattern> all = patterns;
  entry(
      ps::none, !anyOfChannel, [this, all] { tapNone(all); }, QStringLiteral("diet.none"));
  for (const auto& p : patterns) {
    // Compares names, as chosen_ holds the channel's name. A pattern without a meridian, or whose
    // meridian has no name, belongs to no channel and gets no entry.
    if (!p || !p->meridian || p->meridian->name != chosen_) continue;
    const bool selected =
        p->meridian->id && p->pattern && p->pattern->id && isPatternSelected(*p->meridian->id, *p->pattern->id);
    // A copy of the record for the handler, for the same reason as the list above.
    const reference::MeridianPattern pattern = *p;
    entry(
        p->pattern ? p->pattern->name.value_or(QString()) : QString(), selected,
        [this, pattern] { tapPattern(pattern); }, QStringLiteral("diet.pattern"));
  }
  entries->addStretch();
  row->addWidget(left, 0, Qt::AlignTop);

  auto* right = new QWidget(view);
  auto* shown = new QVBoxLayout(right);
  shown->setContentsMargins(space::m, 0, 0, 0);
  shown->setSpacing(0);
  shown->addWidget(stepTitle(3, ps::contentsBelow, right));
  shown->addSpacing(theme::space::lMinus);
  auto* panel = new QWidget(right);
  panel->setObjectName(QStringLiteral("diet.panel"));
  // A plain QWidget does not paint its palette's window colour unless this is switched on.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, dietPanelColor);
  panel->setPalette(palette);
  auto* inside = new QVBoxLayout(panel);
  inside->setContentsMargins(space::xl, space::m, space::xl, space::m);
  inside->setSpacing(0);
  // Filled from the plan and not from the pattern list, so it shows what is planned for the
  // channel. Without such entries the panel stays as an empty coloured box.
  if (plan_ && plan_->food)
    for (const TreatmentPlanFood& f : *plan_->food) {
      if (!f.meridian || f.meridian->name != chosen_) continue;
      auto* name = AppText::h3(f.pattern ? f.pattern->name.value_or(QString()) : QString(),
                               {.fontWeight = 600, .caseType = AppTextCaseType::none}, panel);
      name->setObjectName(QStringLiteral("diet.chosenPattern"));
      inside->addWidget(name);
      // The symptoms are walked twice to group them by heading: two records give both key texts
      // first, then both other texts. Without symptoms the pattern's name stands alone.
      if (f.symptoms && !f.symptoms->isEmpty()) {
        inside->addSpacing(space::xl);
        inside->addWidget(AppText::h3(ps::keySymptoms, {.fontWeight = 500, .caseType = AppTextCaseType::none}, panel));
        for (const auto& s : *f.symptoms)
          inside->addWidget(AppText::body(s.keySymptoms.value_or(QString()), {}, panel));
        inside->addSpacing(space::xl);
        inside->addWidget(
            AppText::h3(ps::otherSymptoms, {.fontWeight = 500, .caseType = AppTextCaseType::none}, panel));
        for (const auto& s : *f.symptoms)
          inside->addWidget(AppText::body(s.otherPossibleSymptoms.value_or(QString()), {}, panel));
      }
      inside->addSpacing(space::xxxl);
    }
  shown->addWidget(panel);
  shown->addStretch();
  row->addWidget(right, 1, Qt::AlignTop);
  column->addLayout(row);
  return view;
}

// Works as a switch: a pattern already in the plan is taken out, any other is added. On a visit
// that is not today the entries are still drawn, but a tap ends here without effect.
void TreatmentPlanPopoverDiet::tapPattern(const reference::MeridianPattern& pattern) {
  if (!visitIsToday() || !pattern.meridian || !pattern.pattern) return;
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  if (!patient || !patient->id) return;
  const QString meridianId = pattern.meridian->id.value_or(QString());
  // A missing id becomes an empty string just for the comparison and the removal; adding passes
  // the whole records on.
  const QString patternId = pattern.pattern->id.value_or(QString());
  if (isPatternSelected(meridianId, patternId)) {
    spawn(removeFood(context_.container, *patient->id, meridianId, patternId));
    return;
  }
  // Past three patterns a warning, which does not hold the choice back.
  if (plan_ && plan_->food && plan_->food->size() >= maxPatternsWithoutWarning)
    showWarningAlert(this, ps::tooManyPatterns, ps::warning, {.maxWidth = 500});
  // The count behind the warning covers the entries of all channels before this one is added: with
  // two planned, the third goes in silently, and with three the fourth brings the warning and is
  // added as well.
  spawn(addFood(context_.container, *patient->id, *pattern.meridian, *pattern.pattern));
}

void TreatmentPlanPopoverDiet::tapNone(const providers::SharedList<reference::MeridianPattern>& patterns) {
  if (!visitIsToday()) return;
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  if (!patient || !patient->id) return;
  // The list serves only to turn the chosen name into a meridian id. Several patterns share that
  // meridian, so the loop stops at the first match; one removal without a pattern id covers them
  // all.
  for (const auto& p : patterns)
    if (p && p->meridian && p->meridian->name == chosen_ && p->meridian->id) {
      spawn(removeFood(context_.container, *patient->id, *p->meridian->id, std::nullopt));
      return;
    }
}

}  // namespace vx::views
