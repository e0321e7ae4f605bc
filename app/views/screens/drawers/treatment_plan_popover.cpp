/*
 * Shows today's treatment plan in a drawer with three tabs, or an offer to start a new exam when
 * there is no plan. State changes enter through rebuild(), which picks the empty view or the tabs
 * and hands the plan to showTab(); that one updates the open tab or replaces it. selected_ is the
 * tab wanted and shownTab_ the one built, and a click reaches showTab() through selectTab() with
 * the plan last seen. Buttons that lead to another screen close the drawer first. The close button
 * runs closeDrawer(), which may go to the visit page instead of just closing.
 */
#include "views/screens/drawers/treatment_plan_popover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exam_flow/exam_navigation.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/newest_exam_without_screening_mode_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/begin_treatment.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_plan_colors.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/state_slot.h"
#include "views/screens/drawers/treatment_plan_popover_diet.h"
#include "views/screens/drawers/treatment_plan_popover_recommendations.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

// A tab of the row: its label, and the outline that makes the selected one an open folder tab.
class PlanTabButton : public QAbstractButton {
public:
  // The key serves as label, object name and accessible name in one. selectTab() finds its button
  // by the accessible name, so changing that name alone would break the selection.
  PlanTabButton(const QString& key, bool selected, QWidget* parent) : QAbstractButton(parent), key_(key) {
    setObjectName(QStringLiteral("treatmentPlan.tab.") + key);
    setAccessibleName(key);
    // One of the tabs is checked at any time, whether pressed or toggled by a screen reader.
    setCheckable(true);
    // Qt applies this among buttons with the same parent, so all the tabs have to be children of
    // the same widget.
    setAutoExclusive(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(AppTextStyle::h2().font());
    // The width is that of the bare label; the expanding policy and the equal stretch in the row
    // supply the rest.
    return QSize(metrics.horizontalAdvance(key_), metrics.height() + 2 * TreatmentPlanPopover::tabInsetY);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(AppTextStyle::h2().font());
    p.setPen(AppTextStyle::h2().resolvedColor());
    p.drawText(rect(), Qt::AlignCenter, key_);
    const int line = TreatmentPlanPopover::tabLine;
    const QRect r = rect();
    if (!isChecked()) {
      // QRect::bottom() is the last row inside the rectangle, hence the + 1: with height 40 and a
      // line of 2 it is 39, so the fill starts at 38 and covers rows 38 and 39.
      p.fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), planTabOutlineColor);
      return;
    }
    // The checked tab gets a top line and no bottom line, so it opens into the body below it.
    p.fillRect(QRect(r.left(), r.top(), r.width(), line), planTabOutlineColor);
    // The first tab has no left side and the last no right side, as these are the outer ends of
    // the row.
    if (key_ != ps::dietTab) p.fillRect(QRect(r.right() - line + 1, r.top(), line, r.height()), planTabOutlineColor);
    if (key_ != ps::pointsTab) p.fillRect(QRect(r.left(), r.top(), line, r.height()), planTabOutlineColor);
  }

private:
  QString key_;
};

}  // namespace

TreatmentPlanPopoverPoints::TreatmentPlanPopoverPoints(ScreenContext context, PlanRecord plan,
                                                       QPointer<SideDrawer> popoverController, QWidget* parent)
    : TreatmentPlanTab(parent), context_(context), plan_(std::move(plan)), popoverController_(popoverController) {
  setObjectName(QStringLiteral("treatmentPlan.points"));
  QVBoxLayout* column = scrollingColumn(0);
  QWidget* content = column->parentWidget();
  column->setSpacing(0);
  column->addSpacing(space::m);
  heading_ = AppText::h3(QString(), {.caseType = AppTextCaseType::none}, content);
  heading_->setObjectName(QStringLiteral("treatmentPlan.pointsHeading"));
  column->addWidget(heading_);
  hint_ = AppText::body(ps::noTreatmentPoints, {}, content);
  hint_->setObjectName(QStringLiteral("treatmentPlan.noPointsHint"));
  column->addWidget(hint_);
  column->addSpacing(space::m);
  // The button handlers capture copies of the context and a guarded drawer pointer instead of
  // `this`, because closing the drawer can take this tab with it while a handler still has steps
  // to do.
  ScreenContext ctx = context_;
  QPointer<SideDrawer> drawer = popoverController_;
  auto* add = new AppButton(ButtonType::secondary,
                            {.text = ps::addTreatmentPoint,
                             .onPressed =
                                 [ctx, drawer] {
                                   // Calls closePopover() directly and not the popover's
                                   // closeDrawer(), whose detour to the visit page would compete
                                   // with the navigation below.
                                   if (drawer) drawer->closePopover();
                                   // The section is switched before the route, so the new screen
                                   // already finds it set.
                                   ctx.container->notifier(providers::currentSectionProvider).set(section::reference);
                                   if (ctx.ui.navigator) ctx.ui.navigator->goNamed(routes::bodyReference);
                                 }},
                            content);
  add->setObjectName(QStringLiteral("treatmentPlan.addPoint"));
  column->addWidget(add, 0, Qt::AlignLeft);
  column->addSpacing(space::s);
  table_ = new TreatmentPlanTable(context_, {.treatmentPlan = plan_}, content);
  column->addWidget(table_);
  column->addSpacing(space::xl);
  beginRow_ = new QWidget(content);
  auto* row = new QHBoxLayout(beginRow_);
  row->setContentsMargins(0, 0, space::xl, 0);
  row->addStretch();
  auto* begin = new AppButton(ButtonType::primary,
                              {.text = ps::beginTreatment,
                               .onPressed =
                                   [ctx, drawer] {
                                     if (drawer) drawer->closePopover();
                                     providers::beginTreatment(*ctx.container, ctx.ui.navigator);
                                   }},
                              beginRow_);
  begin->setObjectName(QStringLiteral("treatmentPlan.beginTreatment"));
  row->addWidget(begin);
  column->addWidget(beginRow_);
  column->addSpacing(space::xl);
  column->addStretch();
  // Comes last because render() writes to the heading, the hint, the table and the begin row.
  render();
}

// Updates the existing widgets in place, so new plan data does not rebuild the tab.
void TreatmentPlanPopoverPoints::setPlan(PlanRecord plan) {
  plan_ = std::move(plan);
  render();
}

void TreatmentPlanPopoverPoints::render() {
  // No plan counts as zero points: the heading then shows no number at all rather than a 0, and
  // the hint appears.
  const int count = plan_ ? plan_->pointsCount() : 0;
  heading_->setText(ps::treatmentPointsHeading + (count ? QString::number(count) : QString()));
  hint_->setVisible(count == 0);
  table_->setTreatmentPlan(plan_);
  // Goes by the list of points itself and not by the count above; a plan whose list is missing or
  // empty offers no start of treatment.
  beginRow_->setVisible(plan_ && plan_->points && !plan_->points->isEmpty());
}

// Docks the panel at the right edge below panelTop. A page narrower than `width` is filled from x
// 0, and a page lower than panelTop gives height 0 instead of a negative one.
QRect TreatmentPlanPopover::place(QSize page) {
  return QRect(std::max(0, page.width() - width), SideDrawer::panelTop, std::min(width, page.width()),
               std::max(0, page.height() - SideDrawer::panelTop));
}

// The tab to open comes from the query's "tab" value, or is the points tab without one. The value
// is not checked against the three keys here.
TreatmentPlanPopover::TreatmentPlanPopover(ScreenContext context, const QueryParameters& query, QWidget* parent)
    : SideDrawer(context, &TreatmentPlanPopover::place, parent, [this] { closeDrawer(); }),
      watcher_(*context.container, this, [this] { rebuild(); }),
      selected_(queryValue(query, QStringLiteral("tab")).value_or(ps::pointsTab)) {
  setObjectName(QStringLiteral("treatmentPlanPopover"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(0, topInset, 0, 0);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(headerInset, 0, headerInset, 0);
  title_ = AppText::h2(ps::planTitle, {.caseType = AppTextCaseType::none}, panel());
  title_->setObjectName(QStringLiteral("treatmentPlan.title"));
  header->addWidget(title_, 1);
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("treatmentPlan.close"));
  close->setAccessibleName(ps::close);
  connect(close, &QAbstractButton::clicked, this, &TreatmentPlanPopover::closeDrawer);
  header->addWidget(close);
  column->addLayout(header);
  column->addSpacing(space::xl);
  slot_ = new StateSlot(panel());
  slot_->setObjectName(QStringLiteral("treatmentPlan.body"));
  column->addWidget(slot_, 1);
  // The first build writes to title_ and slot_, so it waits until both exist.
  watcher_.rebuildNow();
}

void TreatmentPlanPopover::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  const Timestamp visitDate = watcher_.watch(providers::todaysVisitDateProvider);
  title_->setText(ps::planTitle + DateHelper::toHuman(visitDate, DateFormatterType::completeWithoutDayname));
  // The results of these three are not used here, but watching them makes a change run rebuild()
  // again. closeDrawer() reads the same three to choose where to go.
  watcher_.watch(providers::officeVisitNeedsRefreshProvider);
  watcher_.watch(providers::currentSectionProvider);
  watcher_.watch(providers::onBeginTreatmentScreenProvider);
  if (!patient || !patient->id) {
    slot_->show(QStringLiteral("empty"), [this] { return buildEmpty(); });
    return;
  }
  // Kept loaded while the tabs use them.
  watcher_.watch(providers::newestExamProvider);
  watcher_.watch(providers::newestExamWithoutScreeningModeProvider);
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
  if (!slot_->showAsyncState(context(), plan, {.name = QStringLiteral("plan")})) return;
  const PlanRecord& held = *plan.valueOrNull();
  // A record with neither id, points nor recommendations counts as no plan. One of them is enough
  // for the tabs: a record without an id but with recommendations still shows them.
  if (!held || (!held->id && !held->points && !held->recommendations)) {
    slot_->show(QStringLiteral("empty"), [this] { return buildEmpty(); });
    return;
  }
  // Has to run before showTab(), which places the tab body in the holder that buildTabs() creates.
  slot_->showData([this] { return buildTabs(); });
  showTab(held);
}

QWidget* TreatmentPlanPopover::buildEmpty() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("treatmentPlan.empty"));
  auto* column = new QVBoxLayout(view);
  column->addStretch();
  auto* text = AppText::h2(ps::noPlanToday, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, view);
  text->setObjectName(QStringLiteral("treatmentPlan.noPlan"));
  column->addWidget(text);
  column->addSpacing(space::xl);
  QPointer<TreatmentPlanPopover> self(this);
  auto* button = new AppButton(ButtonType::primary,
                               {.text = ps::newGraph,
                                .onPressed =
                                    [self] {
                                      if (!self) return;
                                      // Context and patient are fetched before the drawer closes,
                                      // since `self` may not be used after that; the exam is then
                                      // opened from these copies.
                                      const ScreenContext ctx = self->context();
                                      const auto patient = ctx.container->read(providers::currentPatientProvider);
                                      self->closePopover();
                                      exam::openNewExam(nullptr,
                                                        exam::ExamUi{.navigator = ctx.ui.navigator,
                                                                     .toasts = ctx.ui.toasts,
                                                                     .alerts = ctx.ui.alerts,
                                                                     .loading = ctx.ui.loading},
                                                        *ctx.container, std::nullopt, std::nullopt, patient);
                                    }},
                               view);
  button->setObjectName(QStringLiteral("treatmentPlan.newGraph"));
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch();
  return view;
}

// Builds only the row of buttons and an empty holder; the body of the selected tab is added by
// showTab().
QWidget* TreatmentPlanPopover::buildTabs() {
  tabsView_ = new QWidget;
  tabsView_->setObjectName(QStringLiteral("treatmentPlan.tabs"));
  auto* column = new QVBoxLayout(tabsView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  // Drops the pointers to the buttons of an earlier build, which selectTab() would otherwise still
  // go through.
  tabButtons_.clear();
  for (const QString& key : {ps::pointsTab, ps::customTreatmentsTab, ps::dietTab}) {
    auto* button = new PlanTabButton(key, key == selected_, tabsView_);
    // Listens to toggled and not to clicked, so a change made by keyboard or screen reader
    // switches the tab too. The signal also comes from the button being switched off, hence the
    // test of `on`.
    connect(button, &QAbstractButton::toggled, this, [this, key](bool on) {
      if (on && key != selected_) selectTab(key);
    });
    row->addWidget(button, 1);
    tabButtons_ << button;
  }
  column->addLayout(row);
  tabHolder_ = new QVBoxLayout;
  tabHolder_->setContentsMargins(bodyInset, 0, bodyInset, 0);
  column->addLayout(tabHolder_, 1);
  return tabsView_;
}

void TreatmentPlanPopover::selectTab(const QString& key) {
  // Set before the buttons are touched: the toggled signals sent by the loop then find their key
  // equal to selected_ and do not call back into this method.
  selected_ = key;
  for (QWidget* w : tabButtons_) {
    auto* button = static_cast<QAbstractButton*>(w);
    // Qt refuses to uncheck the checked button of an exclusive group, so the old tab goes off only
    // when the new one is checked.
    button->setChecked(button->accessibleName() == key);
  }
  // Before the first plan has arrived there is nothing to show; rebuild() will then open the tab
  // noted in selected_.
  if (plan_) showTab(plan_);
}

void TreatmentPlanPopover::showTab(const PlanRecord& plan) {
  plan_ = plan;
  // Same tab, newer plan: only the data is passed on, so the tab's widgets stay as they are.
  if (tab_ && shownTab_ == selected_) {
    tab_->setPlan(plan);
    return;
  }
  if (tab_) {
    // deleteLater() takes effect only back in the event loop, so the old tab is hidden at once to
    // keep it from showing beside the new one. The delay also lets a handler inside the old tab
    // finish.
    tab_->hide();
    tab_->deleteLater();
    tab_ = nullptr;
  }
  shownTab_ = selected_;
  QPointer<SideDrawer> self(this);
  if (selected_ == ps::pointsTab) tab_ = new TreatmentPlanPopoverPoints(context(), plan, self, tabsView_);
  else if (selected_ == ps::customTreatmentsTab)
    tab_ = new TreatmentPlanPopoverRecommendations(context(), plan, self, tabsView_);
  else if (selected_ == ps::dietTab)
    tab_ = new TreatmentPlanPopoverDiet(context(), plan, context().container->read(providers::todaysVisitDateProvider),
                                        tabsView_);
  // tab_ is still null when selected_ matches none of the three keys, as an unknown "tab" value in
  // the query can cause; the body then stays empty until a tab is picked.
  if (tab_) tabHolder_->addWidget(tab_, 1);
}

void TreatmentPlanPopover::closeDrawer() {
  // A second request while the drawer is already closing must not navigate again.
  if (closing()) return;
  state::ProviderContainer& container = *context().container;
  // All three conditions are needed for the detour. With the records section open and a refresh
  // due, but the treatment screen showing, the flag stays set and the drawer simply closes.
  if (container.read(providers::currentSectionProvider) == section::patientRecords &&
      container.read(providers::officeVisitNeedsRefreshProvider) &&
      !container.read(providers::onBeginTreatmentScreenProvider)) {
    // Cleared before leaving, so that one due refresh leads to the visit page once and not again
    // on the next close.
    container.notifier(providers::officeVisitNeedsRefreshProvider).set(false);
    closeReplacedBy(routes::officeVisit);
    return;
  }
  closePopover();
}

}  // namespace vx::views
