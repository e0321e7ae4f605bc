/*
 * Shows the custom treatments already in the plan and, below them, library items that fit the
 * imbalances found in the newest exam. The watcher runs rebuild, which draws the fixed parts and
 * then picks an error, a wait or recommendationsWithGraphContext for the part that rests on the
 * analysis. Suggestions are worked out afresh from the analysis, the libraries and plan_, so an
 * item that has entered the plan is no longer suggested at the next rebuild. Sorting and matching
 * are free functions that touch no widget and no state of the tab.
 */
#include "views/screens/drawers/treatment_plan_popover_recommendations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/graph/analysis_channel_states.h"
#include "providers/begin_treatment.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/library_categories_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/meridian_pattern_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/rebuilt_body.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_wrapper.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

// The DIET tab reads the same preference through its own constant, so a change of the key has to
// be made in both.
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");

// A framed box around a column of cards.
class CardBox : public QWidget {
public:
  // Without a fill only the frame is drawn and the background behind the box shows through.
  CardBox(std::optional<QColor> fill, QWidget* parent) : QWidget(parent), fill_(fill) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::m, space::s, space::m, space::s);
    column->setSpacing(0);
  }
  // The cast holds because the constructor installs a QVBoxLayout; putting another kind of layout
  // on the box would break it.
  QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (fill_) p.fillRect(rect(), *fill_);
    p.setPen(secondaryColor);
    // A one pixel pen draws the right and bottom edges just outside the rectangle's size. Taking
    // one off keeps the frame visible: in a 100 by 40 box it is drawn as 99 by 39 and covers
    // exactly 100 by 40 pixels.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  std::optional<QColor> fill_;
};

// Covers three cases at once: no plan, a plan without a list, and an empty list. Callers rely on
// it before they dereference plan_->recommendations.
bool hasRecommendations(const PlanRecord& plan) {
  return plan && plan->recommendations && !plan->recommendations->isEmpty();
}

}  // namespace

// Brings the entries of a category together, which the list needs because each card is told the
// category before it. The sort is stable, so the plan's order is kept within a category. A missing
// category sorts as an empty string and comes first: B, none, A, B becomes none, A, B, B. The list
// is taken by value, so the plan itself is not reordered.
QList<TreatmentPlanRecommendation> sortedRecommendations(QList<TreatmentPlanRecommendation> recommendations) {
  std::stable_sort(recommendations.begin(), recommendations.end(), [](const auto& a, const auto& b) {
    return a.category.value_or(QString()) < b.category.value_or(QString());
  });
  return recommendations;
}

// Works in two passes: first the library items not yet planned are gathered, then each channel
// that is not normal picks its matches from them. The result therefore follows the order of the
// channels and, within a channel, that of the libraries. It is empty when every channel is normal.
QList<TreatmentPlanRecommendation> suggestedRecommendations(const GraphDataBuilder& graphDataBuilder,
                                                            const QList<Library>& libraries,
                                                            const QList<TreatmentPlanRecommendation>& planned) {
  // Points into the caller's libraries without copying. That holds only because the list is
  // neither changed nor kept beyond this call.
  struct Candidate {
    const LibraryItem* item;
    const Library* library;
  };
  std::vector<Candidate> candidates;
  for (const Library& library : libraries) {
    if (!library.items) continue;
    for (const LibraryItem& item : *library.items) {
      // Only a library id on both sides makes an item count as planned. A planned entry without
      // one, or an item without an id, never matches, even if the titles are equal.
      const bool held = std::any_of(planned.begin(), planned.end(), [&](const TreatmentPlanRecommendation& r) {
        return r.libraryItemUuid && item.id && *r.libraryItemUuid == *item.id;
      });
      if (!held) candidates.push_back({&item, &library});
    }
  }
  QList<TreatmentPlanRecommendation> out;
  for (const AnalysisChannelState& channel : analysisChannelStates(graphDataBuilder)) {
    if (channel.state == QStringLiteral("Normal")) continue;
    for (const Candidate& c : candidates) {
      const LibraryItem& item = *c.item;
      if (!item.channel || !item.imbalance) continue;
      // The channel name has to match exactly, while the imbalance is compared without regard to
      // case, so "HIGH" in the library would meet a state written "High". Items lacking either
      // field were dropped just before.
      if (*item.channel != channel.name || item.imbalance->toLower() != channel.state.toLower()) continue;
      TreatmentPlanRecommendation r;
      r.title = item.title;
      r.description = item.description;
      r.attachment = item.attachment;
      r.channel = item.channel;
      r.imbalance = item.imbalance;
      r.libraryItemSnapshotUuid = item.latestSnapshotUuid;
      r.category = c.library->name;
      // This id is what the test for planned items compares, so an entry that keeps it in the plan
      // stops its item from being suggested again.
      r.libraryItemUuid = item.id;
      r.treatedInOffice = false;
      r.treatAtHome = false;
      out << r;
    }
  }
  return out;
}

TreatmentPlanPopoverRecommendations::TreatmentPlanPopoverRecommendations(ScreenContext context, PlanRecord plan,
                                                                         QPointer<SideDrawer> popoverController,
                                                                         QWidget* parent)
    : TreatmentPlanTab(parent),
      context_(context),
      plan_(std::move(plan)),
      popoverController_(popoverController),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("treatmentPlan.customTreatments"));
  // Set before the first rebuild, which needs column_ to find the widget it fills.
  column_ = scrollingColumn(space::s);
  watcher_.rebuildNow();
}

TreatmentPlanPopoverRecommendations::~TreatmentPlanPopoverRecommendations() = default;

// An equal plan causes no redraw. After a new one, rebuild still prefers the plan in the watched
// provider when there is one.
void TreatmentPlanPopoverRecommendations::setPlan(PlanRecord plan) {
  if (plan == plan_) return;
  plan_ = std::move(plan);
  watcher_.rebuildNow();
}

// The message is made without a parent; the layout or the setParent call at the place of use takes
// it over.
QWidget* TreatmentPlanPopoverRecommendations::analysisError(const std::exception_ptr& error) {
  return new ServerErrorMessage(context_, error);
}

// Unlike the DIET tab, it does not stop at the first wait: the heading, the add button and the
// begin button are drawn whatever state the analysis is in, and only analysisPart changes.
void TreatmentPlanPopoverRecommendations::rebuild() {
  content_ = replaceBody(column_->parentWidget(), content_, [](QWidget* parent) { return new QWidget(parent); });
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  if (patient && patient->id) {
    const auto current = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
    if (current.hasValue() && *current.valueOrNull()) plan_ = *current.valueOrNull();
  }
  column->addSpacing(space::s);
  if (!hasRecommendations(plan_)) {
    auto* none = AppText::h3(ps::noRecommendations, {.caseType = AppTextCaseType::none}, content_);
    none->setObjectName(QStringLiteral("customTreatments.none"));
    column->addWidget(none);
  }
  column->addSpacing(space::m);
  // The handlers capture these copies and not the tab, so they do not depend on it once the drawer
  // has been closed. The QPointer turns null if the drawer is destroyed first.
  ScreenContext ctx = context_;
  QPointer<SideDrawer> drawer = popoverController_;
  auto* add =
      new AppButton(ButtonType::primary,
                    {.text = ps::addCustomTreatment,
                     .onPressed =
                         [ctx, drawer] {
                           // The drawer is closed and the section set before the navigation
                           // starts, so the section is already in place when the library screen is
                           // asked for. Without a navigator only these first two steps happen.
                           if (drawer) drawer->closePopover();
                           ctx.container->notifier(providers::currentSectionProvider).set(section::customTreatments);
                           if (ctx.ui.navigator)
                             ctx.ui.navigator->goNamed(routes::editLibrary,
                                                       {{QStringLiteral("reopen-popover"), QStringLiteral("true")}});
                         }},
                    content_);
  add->setObjectName(QStringLiteral("customTreatments.add"));
  column->addWidget(add, 0, Qt::AlignLeft);
  column->addSpacing(space::m);

  // The part that depends on the newest exam's analysis.
  QWidget* analysisPart = nullptr;
  // Each branch below has to set analysisPart, because it is used afterwards without a null test.
  const auto exam = watcher_.watch(providers::newestExamProvider);
  if (exam.error()) {
    analysisPart = analysisError(exam.error());
  } else if (!exam.hasValue() || !*exam.valueOrNull() || !(*exam.valueOrNull())->id) {
    // With no exam, or one still loading, the planned treatments are shown at once without a
    // graph; when the exam arrives, the watcher's rebuild fills in the rest.
    analysisPart = recommendationsWithGraphContext(nullptr);
  } else {
    // Both are watched before either is tested, so the second need not wait for the first to load.
    const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
    const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
    if (preferences.error()) analysisPart = analysisError(preferences.error());
    else if (!preferences.hasValue()) analysisPart = new LoadIndicator;
    else if (eam.error()) analysisPart = analysisError(eam.error());
    else if (!eam.hasValue()) analysisPart = new LoadIndicator;
    else {
      // No flags are passed here, as the matching works on channel states and does not read
      // baselineData itself. An unset preference counts as false.
      const auto analysis =
          watcher_.watch(providers::examAnalysisProvider({.exam = *exam.valueOrNull(),
                                                          .patient = patient,
                                                          .preferences = *preferences.valueOrNull(),
                                                          .eam = eam.valueOrNull()->value_or(false)}));
      if (analysis.error()) analysisPart = analysisError(analysis.error());
      else if (!analysis.hasValue()) analysisPart = new LoadIndicator;
      else analysisPart = recommendationsWithGraphContext(*analysis.valueOrNull());
    }
  }
  analysisPart->setParent(content_);
  column->addWidget(analysisPart);

  column->addSpacing(space::xl);
  // Treatment can be begun from this tab only when the plan has both a custom treatment and a
  // point; with points alone there is no button here.
  if (hasRecommendations(plan_) && plan_->points && !plan_->points->isEmpty()) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, space::xl, 0);
    row->addStretch();
    auto* begin = new AppButton(
        ButtonType::primary,
        {.text = ps::beginTreatment,
         .onPressed =
             [ctx] { providers::beginTreatment(*ctx.container, ctx.ui.navigator, providers::BeginTreatmentMove::go); }},
        content_);
    begin->setObjectName(QStringLiteral("customTreatments.beginTreatment"));
    row->addWidget(begin);
    column->addLayout(row);
  }
  column->addSpacing(space::xl);
  column->addStretch();
}

// A null graph means there is no analysis: only the planned list is built and no suggestions are
// looked up. It watches providers itself and so belongs inside a rebuild. On an error or a wait it
// returns early, with the planned list already in the view, so that list stays visible above the
// message.
QWidget* TreatmentPlanPopoverRecommendations::recommendationsWithGraphContext(
    std::shared_ptr<const GraphDataBuilder> graphDataBuilder) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (hasRecommendations(plan_))
    column->addWidget(_recommendationsList(graphDataBuilder, sortedRecommendations(*plan_->recommendations), view));
  column->addSpacing(space::s);
  if (graphDataBuilder) {
    const auto patterns = watcher_.watch(providers::meridianPatternProvider);
    if (patterns.error()) {
      column->addWidget(analysisError(patterns.error()));
      return view;
    }
    if (!patterns.hasValue()) {
      column->addWidget(new LoadIndicator(std::nullopt, view));
      return view;
    }
    const auto libraries = watcher_.watch(providers::libraryCategoriesProvider);
    if (libraries.error()) {
      column->addWidget(analysisError(libraries.error()));
      return view;
    }
    if (!libraries.hasValue()) {
      column->addWidget(new LoadIndicator(std::nullopt, view));
      return view;
    }
    // A null result means nothing fits and adds no widget. The view still gets its name below, so
    // that name marks the end of loading and not the presence of suggestions.
    if (QWidget* suggestions = _suggestedTreatmentsSection(graphDataBuilder, *libraries.valueOrNull(), view))
      column->addWidget(suggestions);
    // Everything the suggestions need has loaded.
    view->setObjectName(QStringLiteral("customTreatments.analysed"));
  }
  return view;
}

// Needs the list already sorted by category, since every card is compared only with its
// neighbour's value: for A, A, B the cards receive none, A, A as the previous category. The graph
// may be null here and is just passed on.
QWidget* TreatmentPlanPopoverRecommendations::_recommendationsList(
    const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder, const QList<TreatmentPlanRecommendation>& sorted,
    QWidget* parent) {
  auto* box = new CardBox(std::nullopt, parent);
  box->setObjectName(QStringLiteral("customTreatments.list"));
  std::optional<QString> previous;
  for (qsizetype i = 0; i < sorted.size(); ++i) {
    box->column()->addWidget(new TreatmentPlanRecommendationWrapper(context_,
                                                                    {.recommendation = sorted[i],
                                                                     .previousCategory = i ? previous : std::nullopt,
                                                                     .popoverController = popoverController_,
                                                                     .showToggles = true,
                                                                     .graphDataBuilder = graphDataBuilder},
                                                                    box));
    previous = sorted[i].category;
  }
  return box;
}

// The graph must not be null, as it is dereferenced here; the caller asks for this section only
// when it has one.
QWidget* TreatmentPlanPopoverRecommendations::_suggestedTreatmentsSection(
    const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder, const QList<Library>& libraries, QWidget* parent) {
  const QList<TreatmentPlanRecommendation> planned =
      plan_ && plan_->recommendations ? *plan_->recommendations : QList<TreatmentPlanRecommendation>();
  const QList<TreatmentPlanRecommendation> suggestions =
      suggestedRecommendations(*graphDataBuilder, libraries, planned);
  // Leaving before any widget is made keeps a heading with an empty box from showing.
  if (suggestions.isEmpty()) return nullptr;
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("customTreatments.suggestions"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(theme::space::xxlPlus);
  auto* heading = AppText::h3(ps::suggestedTreatments, {.caseType = AppTextCaseType::none}, view);
  heading->setContentsMargins(space::s, 0, space::s, 0);
  column->addWidget(heading);
  column->addSpacing(space::s);
  auto* box = new CardBox(grey100Color, view);
  // These cards get no previous category, because the suggestions are ordered by channel and equal
  // categories need not be next to each other.
  for (const TreatmentPlanRecommendation& r : suggestions)
    box->column()->addWidget(new TreatmentPlanRecommendationWrapper(context_,
                                                                    {.recommendation = r,
                                                                     .popoverController = popoverController_,
                                                                     .showToggles = true,
                                                                     .isGraphSuggestion = true,
                                                                     .graphDataBuilder = graphDataBuilder},
                                                                    box));
  column->addWidget(box);
  return view;
}

}  // namespace vx::views
