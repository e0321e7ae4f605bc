/*
 * Builds the column of tabs at the right edge and opens their routes. The frame calls place() with
 * the page's top, which is remembered so that rebuild() and event() can put the column back
 * without the frame. Provider changes run rebuild(), which decides whether the column is shown.
 */
#include "views/shell/app_layout/right_side_tabs.h"

#include <QEvent>
#include <QVBoxLayout>

#include "providers/current_section_provider.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "providers/ui_ports.h"
#include "utils/constants/colors.h"
#include "views/shell/app_layout/app_layout_strings.h"
#include "views/shell/app_layout/side_button.h"

namespace vx::views {
namespace {

namespace s = app_layout_strings;

}  // namespace

// Outside the graphing section, or without a loaded exam that has a creation time, the query is
// empty. Otherwise it carries the exam's local day, padded to two digits (month 3, day 5 ends in
// "-03-05"), and the exam's id if it has one.
QueryParameters reportsQuery(state::ProviderContainer& container) {
  if (container.read(providers::currentSectionProvider) != section::graphing) return {};
  const auto exam = container.read(providers::paginatedCurrentExamProvider);
  const providers::ExamRecord* held = exam.isData() ? exam.valueOrNull() : nullptr;
  if (!held || !*held || !(*held)->createdAt) return {};
  const date::year_month_day day(std::chrono::floor<date::days>((*held)->createdAt->toLocal()));
  const QString text = QStringLiteral("%1-%2-%3")
                           .arg(int(day.year()))
                           .arg(unsigned(day.month()), 2, 10, QLatin1Char('0'))
                           .arg(unsigned(day.day()), 2, 10, QLatin1Char('0'));
  QueryParameters query{{s::selectedDate, text}};
  if ((*held)->id) query.append({s::selectedExam, *(*held)->id});
  return query;
}

RightSideTabs::RightSideTabs(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("rightSideTabs"));
  setAttribute(Qt::WA_NoSystemBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Ties the widget's size to what the tabs need, so its width changes with them and its left edge
  // must be worked out again.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // May be null; the tabs then do nothing visible when clicked, as each use checks it.
  providers::Navigator* navigator = context_.ui.navigator;
  notes_ = new SideButton(
      s::notes, lightGreyColor, s::notesIcon,
      [navigator] {
        if (navigator) navigator->pushNamed(routes::notes);
      },
      this);
  notes_->setObjectName(QStringLiteral("sideTabs.notes"));
  addRecord_ = new SideButton(
      s::addRecord, lightGreyColor, s::addRecordIcon, [this] { openForToday(routes::todaysVisit); }, this);
  addRecord_->setObjectName(QStringLiteral("sideTabs.addRecord"));
  treatmentPlan_ = new TreatmentPlanButton(
      context_, [this] { openForToday(routes::treatmentPlan); }, this);
  reports_ = new SideButton(
      s::reports, reportsTabColor, s::reportsIcon,
      [this] {
        if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::reports, reportsQuery(*context_.container));
      },
      this);
  reports_->setObjectName(QStringLiteral("sideTabs.reports"));
  for (SideButton* b : buttons()) column->addWidget(b, 0, Qt::AlignRight);
  watcher_.rebuildNow();
}

QList<SideButton*> RightSideTabs::buttons() const { return {notes_, addRecord_, treatmentPlan_, reports_}; }

void RightSideTabs::rebuild() {
  const bool zoomed = watcher_.watch(providers::graphingZoomProvider);
  const QString sectionWord = watcher_.watch(providers::currentSectionProvider);
  // The value is not needed here; watching it makes a change of the date run rebuild() too.
  watcher_.watch(providers::todaysVisitDateProvider);
  setVisible(!zoomed && sectionWord != section::newExam && sectionWord != section::reference);
  place(pageTop_);
}

void openDrawerForToday(const ScreenContext& context, const QString& route, const QueryParameters& query) {
  // The date is set before the route is pushed, so the opened drawer finds today in the provider
  // from the start.
  context.container->notifier(providers::todaysVisitDateProvider).set(providers::startOfToday());
  if (context.ui.navigator) context.ui.navigator->pushNamed(route, query);
}

void RightSideTabs::openForToday(const QString& route) { openDrawerForToday(context_, route); }

void RightSideTabs::place(int pageTop) {
  pageTop_ = pageTop;
  const int height = window() ? window()->height() : 0;
  // The tabs get the window's height before adjustSize(), so that the column is measured with it.
  for (SideButton* b : buttons()) b->setWindowHeight(height);
  adjustSize();
  // Keeps the right edges together: a column 50 wide in a parent 1200 wide goes to x = 1150.
  if (QWidget* page = parentWidget()) move(page->width() - width(), pageTop_ + topOffset);
  raise();
}

bool RightSideTabs::event(QEvent* event) {
  // A tab that grows or shrinks (the pill comes or goes) keeps the column at the right edge.
  const bool handled = QWidget::event(event);
  // A change inside the column does not pass through place(), so the position is corrected here,
  // after the base class has handled the event.
  if (event->type() == QEvent::LayoutRequest && parentWidget())
    move(parentWidget()->width() - width(), pageTop_ + topOffset);
  return handled;
}

}  // namespace vx::views
