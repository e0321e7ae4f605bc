/*
 * Shows the visit history by bringing its widgets in line with data_, which loads, groups and
 * filters the entries. Two paths lead to render(): a watched provider changes and rebuild() runs,
 * or data_ signals a change. render() shows a loading or error view until both preference
 * providers have values, then has the history tree built and lets renderBody() update it in place.
 * The start task and scrolling near the end ask data_ for entries, and typing reaches its query
 * through a timer. The coroutines take a QPointer because the screen can be destroyed while they
 * are suspended.
 */
#include "views/screens/patient/office_visit/office_visit_screen.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "data_layer/exceptions/network_exception.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/show_patients_list_provider.h"
#include "providers/visit_actions.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/screens/patient/office_visit/interacts_with_office_visit_data.h"
#include "views/screens/patient/office_visit/office_visit_day_container.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/patient/office_visit/office_visit_strings.h"
#include "views/screens/patient/new_graph_button.h"
#include "views/screens/drawers/chief_complaint_list.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/search/record_search.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/record_search_highlight.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace ovs = officeVisitStrings;

namespace {

// rebuild() watches and render() reads the provider under this one key, so both reach the same
// value.
const QString eamSetting = QStringLiteral("preference_eam_enabled");
constexpr int searchWidth = 220;
constexpr int searchHeight = 36;
constexpr int iconSide = 16;

// The pixmap has 32 by 32 device pixels at ratio 2, so the painter works in a 16 by 16 area: the
// circle spans 2 to 11 and the handle ends at 14.
QIcon searchIcon() {
  QPixmap pixmap(iconSide * 2, iconSide * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(primaryColor, 1.6));
  p.drawEllipse(QRectF(2, 2, 9, 9));
  p.drawLine(QPointF(10, 10), QPointF(14, 14));
  return QIcon(pixmap);
}

QIcon clearIcon() {
  QPixmap pixmap(iconSide * 2, iconSide * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  paintGlyph(p, KitGlyph::clear, QRectF(0, 0, iconSide, iconSide), primaryColor);
  return QIcon(pixmap);
}

exam::ExamUi examUiOf(const ScreenContext& context) {
  return exam::ExamUi{.navigator = context.ui.navigator,
                      .toasts = context.ui.toasts,
                      .alerts = context.ui.alerts,
                      .loading = context.ui.loading};
}

// The noun follows its own count and the verb follows the record count: (1, 1, knee) gives 1
// record in 1 visit matches "knee", and (3, 2, knee) gives 3 records in 2 visits match "knee".
QString summaryText(int records, int days, const QString& raw) {
  return QString::number(records) + QStringLiteral(" ") + (records == 1 ? ovs::record : ovs::records) + ovs::in +
         QString::number(days) + QStringLiteral(" ") + (days == 1 ? ovs::visit : ovs::visits) + QStringLiteral(" ") +
         (records == 1 ? ovs::matches : ovs::match) + QStringLiteral(" \"") + raw + QStringLiteral("\"");
}

QPushButton* linkButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setObjectName(name);
  button->setAccessibleName(text);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

OfficeVisitScreen::OfficeVisitScreen(ScreenContext context, ConnectionRecoveryObserver* recovery, QWidget* parent)
    : QWidget(parent),
      context_(context),
      data_(new InteractsWithOfficeVisitData(*context.container, recovery, this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("officeVisit"));
  setAccessibleName(ovs::titlePrefix.trimmed());
  // A click on the page itself gives the screen focus, which the Find and Escape shortcuts need,
  // since they work only while focus is in this widget or its children.
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  QPointer<OfficeVisitScreen> self(this);
  // The hook captures a QPointer, so the preload it starts can notice that the screen is gone.
  data_->beforeOfficeVisitRetry = [self] { return preloadChiefComplaints(self); };
  connect(data_, &InteractsWithOfficeVisitData::changed, this, &OfficeVisitScreen::render);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, 0);
  layout->setSpacing(theme::space::sm);
  auto* header = new QHBoxLayout;
  title_ = AppText::title(ovs::titlePrefix, {.caseType = AppTextCaseType::none}, this);
  title_->setObjectName(QStringLiteral("officeVisit.title"));
  header->addWidget(title_, 1);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("officeVisit.search"));
  search_->setAccessibleName(ovs::searchField);
  search_->setPlaceholderText(ovs::searchHint);
  search_->setFixedSize(searchWidth, searchHeight);
  search_->addAction(searchIcon(), QLineEdit::LeadingPosition)->setText(ovs::searchField);
  clearAction_ = search_->addAction(clearIcon(), QLineEdit::TrailingPosition);
  clearAction_->setToolTip(ovs::clearSearch);
  clearAction_->setText(ovs::clearSearch);
  clearAction_->setObjectName(QStringLiteral("officeVisit.search.clear"));
  clearAction_->setVisible(false);
  connect(clearAction_, &QAction::triggered, this, &OfficeVisitScreen::clearSearch);
  connect(search_, &QLineEdit::textChanged, this, &OfficeVisitScreen::onSearchChanged);
  header->addWidget(search_);
  auto* intro = new IntroVideoButton(context.router, this);
  intro->setObjectName(QStringLiteral("officeVisit.intro"));
  header->addWidget(intro);
  auto* newGraph = new NewGraphButton(std::nullopt, examUiOf(context), *context.container, this);
  newGraph->setObjectName(QStringLiteral("officeVisit.newGraph"));
  header->addWidget(newGraph);
  layout->addLayout(header);

  summary_ = new QWidget(this);
  summary_->setObjectName(QStringLiteral("officeVisit.summary"));
  auto* summaryRow = new QHBoxLayout(summary_);
  summaryRow->setContentsMargins(0, 0, 0, 0);
  summaryText_ = AppText::body(QString(), {}, summary_);
  summaryText_->setObjectName(QStringLiteral("officeVisit.summary.text"));
  summaryRow->addWidget(summaryText_);
  auto* summaryClear = linkButton(ovs::clearSearch, QStringLiteral("officeVisit.summary.clear"), summary_);
  connect(summaryClear, &QPushButton::clicked, this, &OfficeVisitScreen::clearSearch);
  summaryRow->addWidget(summaryClear);
  summaryRow->addStretch(1);
  summary_->hide();
  layout->addWidget(summary_);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName(QStringLiteral("officeVisit.divider"));
  layout->addWidget(divider);
  body_ = new StateSlot(this);
  body_->setObjectName(QStringLiteral("officeVisit.body"));
  layout->addWidget(body_, 1);

  auto* find = new QShortcut(QKeySequence::Find, this, this, &OfficeVisitScreen::focusSearch);
  find->setContext(Qt::WidgetWithChildrenShortcut);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &OfficeVisitScreen::escape);
  escape->setContext(Qt::WidgetWithChildrenShortcut);

  // The first rebuild writes to title_, summary_ and body_ and reads data_, so it must come after
  // all of them are set up.
  watcher_.rebuildNow();
  // The start runs after the first frame.
  QTimer::singleShot(0, this, [self] { spawn(startTask(self)); });
}

// A pending debounce is cancelled because its callback uses this screen. The search cache is
// reached through a static call and is not a member, so it has to be dropped explicitly.
OfficeVisitScreen::~OfficeVisitScreen() {
  if (searchDebounce_) context_.clock->cancel(*searchDebounce_);
  RecordSearch::clearCache();
}

QList<OfficeVisitDayContainer*> OfficeVisitScreen::days() const {
  QList<OfficeVisitDayContainer*> out;
  for (const auto& day : days_)
    if (day) out << day;
  return out;
}

// pinned_ is a child of the scroll area and can be destroyed with it while pinnedDay_ keeps its
// key, so the widget decides whether a day is reported.
std::optional<QString> OfficeVisitScreen::pinnedDay() const { return pinned_ ? pinnedDay_ : std::nullopt; }

// ---- start and the chief complaints

QCoro::Task<> OfficeVisitScreen::startTask(QPointer<OfficeVisitScreen> self) {
  if (!self) co_return;
  self->context_.container->notifier(providers::showPatientsListProvider).set(false);
  self->setFocus();
  // The exception is held back so that the history fetch below runs first, then rethrown at the
  // end. A lost connection is dropped here.
  std::exception_ptr failure;
  try {
    auto preload = loadChiefComplaints(self);
    co_await std::move(preload);
  } catch (const data::ConnectionFailedException&) {
  } catch (...) {
    failure = std::current_exception();
  }
  // The history loads whatever became of the chief complaints; their failure is still told.
  if (self) {
    // self is tested a second time because the screen may have been destroyed while the preload
    // was suspended.
    self->data_->takeOfficeVisitFuture();
    self->data_->fetchOfficeVisitData();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> OfficeVisitScreen::loadChiefComplaints(QPointer<OfficeVisitScreen> self) {
  if (!self) co_return;
  state::ProviderContainer* container = self->context_.container;
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  // Without a patient or an id there is nothing to ask for, and complaints that are already set
  // are not fetched again. self is not used after this point, so the request can finish without
  // the screen.
  if (!patient || !patient->id || patient->chiefComplaints) co_return;
  auto request = providers::reloadPatientWithChiefComplaints(*container, *patient->id);
  co_await std::move(request);
}

// Unlike startTask, which rethrows after the fetch, this ends normally on failure, so the retry
// that awaits it gets no exception.
QCoro::Task<> OfficeVisitScreen::preloadChiefComplaints(QPointer<OfficeVisitScreen> self) {
  try {
    auto preload = loadChiefComplaints(self);
    co_await std::move(preload);
  } catch (const data::ConnectionFailedException&) {
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

// ---- building

void OfficeVisitScreen::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  dateFormat_ = watcher_.watch(providers::preferredDateFormatterProvider);
  // The results of this and the next watch are dropped on purpose: the calls only make a change
  // rerun rebuild(), and render() reads the values itself.
  watcher_.watch(providers::databasePreferencesProvider);
  watcher_.watch(providers::localBooleanPreferenceProvider(eamSetting));
  resetSearchForPatientChange(patient ? patient->id : std::nullopt);
  QString name;
  // A nickname takes the place of the real name whenever one is set; without a patient the title
  // is just the prefix.
  if (patient) name = patient->anonymousNickname ? *patient->anonymousNickname : patient->fullRealName();
  title_->setText(ovs::titlePrefix + name);
  render();
}

// This also runs on data_ changes, outside rebuild(), so it uses read instead of watch and relies
// on the watches that rebuild() placed.
void OfficeVisitScreen::render() {
  const auto prefs = watcher_.read(providers::databasePreferencesProvider);
  const auto eam = watcher_.read(providers::localBooleanPreferenceProvider(eamSetting));
  if (!prefs.hasValue() || !eam.hasValue()) {
    // When both providers have failed, the error of the database preferences is the one shown. A
    // failure is shown only while neither provider is loading; otherwise the loading view stands,
    // for example during a reload after an error.
    const std::exception_ptr failed = prefs.hasError() ? prefs.error() : eam.hasError() ? eam.error() : nullptr;
    if (failed && !prefs.isLoading() && !eam.isLoading())
      body_->show(QStringLiteral("error"), [this, failed] { return new ServerErrorMessage(context_, failed); });
    else body_->show(QStringLiteral("loading"), [] { return new LoadIndicator; });
    renderSummary();
    return;
  }
  const auto patient = watcher_.read(providers::currentPatientProvider);
  // Two levels of optional are opened here: the provider has a value at this point, but the
  // preference in it may be unset, which counts as false.
  const bool eamFlag = eam.valueOrNull()->value_or(false);
  const TenantPreferences& preferences = **prefs.valueOrNull();
  // The analyses are kept while flag, patient and preferences stay the same, because the day
  // widgets hold a raw pointer to them. A replacement is allocated while the old object still
  // exists, so its address differs from the old one, and that is what the comparison with shown_
  // in renderBody() detects.
  if (!analyses_ || !analyses_->madeWith(eamFlag, patient, preferences))
    analyses_ = std::make_unique<OfficeVisitAnalyses>(context_.container, eamFlag, patient, preferences);
  // buildHistory() creates the widgets that renderBody() fills, so the tree has to be requested
  // first.
  body_->showData([this] { return buildHistory(); });
  renderSummary();
  renderBody();
}

QWidget* OfficeVisitScreen::buildHistory() {
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("officeVisit.scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("officeVisit.content"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, theme::space::m, 0, theme::space::xl);
  column->setSpacing(theme::space::l);
  complaints_ = new ChiefComplaintList(context_, nullptr, content_);
  column->addWidget(complaints_);
  // The hosts for the empty state, the days and the error hold fixed places in the column, so
  // renderBody() can add and remove their contents without working out positions.
  emptyHost_ = new QWidget(content_);
  (new QVBoxLayout(emptyHost_))->setContentsMargins(0, 0, 0, 0);
  column->addWidget(emptyHost_);
  daysHost_ = new QWidget(content_);
  auto* daysColumn = new QVBoxLayout(daysHost_);
  daysColumn->setContentsMargins(0, 0, 0, 0);
  daysColumn->setSpacing(0);
  column->addWidget(daysHost_);
  spinner_ = new LoadIndicator(std::nullopt, content_);
  spinner_->setObjectName(QStringLiteral("officeVisit.loading"));
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  errorHost_ = new QWidget(content_);
  (new QVBoxLayout(errorHost_))->setContentsMargins(0, 0, 0, 0);
  column->addWidget(errorHost_);
  column->addStretch(1);
  scroll_->setWidget(content_);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &OfficeVisitScreen::onScrolled);
  // The days' places settle with their layout: the pinned bar follows.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updatePinnedBar(); });
  highlight_ = new RecordSearchHighlight(std::nullopt, scroll_);
  highlight_->setObjectName(QStringLiteral("officeVisit.highlight"));
  return highlight_;
}

void OfficeVisitScreen::renderSummary() {
  const RecordSearchQuery& query = data_->searchQuery();
  // The filter is run only for a non-empty query. The counts come from filteredOfficeVisits(),
  // while the days drawn come from officeVisits(). With no match the row is hidden and the empty
  // state in the body speaks instead.
  const OfficeVisitGroups filtered = query.isNotEmpty() ? data_->filteredOfficeVisits() : OfficeVisitGroups{};
  const bool show = query.isNotEmpty() && !filtered.empty();
  if (show) summaryText_->setText(summaryText(RecordSearch::recordCount(filtered), int(filtered.size()), query.raw()));
  summary_->setVisible(show);
}

void OfficeVisitScreen::renderBody() {
  if (!content_) return;
  const RecordSearchQuery& query = data_->searchQuery();
  const bool searching = query.isNotEmpty();
  highlight_->setTerms(searching ? std::optional<QStringList>(query.tokens()) : std::nullopt);
  // Collecting the exams walks through all entries, so it is repeated only when the entries'
  // version changes. The list is taken from officeVisitEntries(), not from the days being shown,
  // so a search doesn't narrow it.
  if (allExamsVersion_ != data_->entriesVersion()) {
    QList<OfficeVisitItem> items;
    for (const auto& [day, entries] : data_->officeVisitEntries()) items << entries;
    allExams_ = OfficeVisitExamUtils::examsFromOfficeVisitItems(items);
    allExamsVersion_ = data_->entriesVersion();
  }
  complaints_->setVisible(!searching);

  const OfficeVisitGroups days = data_->officeVisits();
  // The empty states.
  QString emptyKey;
  // A search may report no match as soon as loading stops, but the absence of visits is claimed
  // only once data_ has finished.
  if (searching && !data_->isLoading() && days.empty()) emptyKey = QStringLiteral("noMatch:") + query.raw();
  else if (!searching && data_->finished() && days.empty()) emptyKey = QStringLiteral("noVisits");
  // The key holds the raw query, so going from "noMatch:knee" to "noMatch:kneel" builds a new
  // heading, while an unchanged key keeps the widget through repeated renders.
  if (emptyKey != emptyKey_) {
    emptyKey_ = emptyKey;
    delete emptyState_;
    emptyState_ = nullptr;
    if (!emptyKey.isEmpty()) {
      emptyState_ = new QWidget(emptyHost_);
      emptyState_->setObjectName(QStringLiteral("officeVisit.empty"));
      auto* column = new QVBoxLayout(emptyState_);
      column->setSpacing(theme::space::m);
      if (searching) {
        auto* heading = AppText::h1(ovs::noRecordsMatch + QStringLiteral("\"") + query.raw() + QStringLiteral("\""),
                                    {.caseType = AppTextCaseType::none}, emptyState_);
        heading->setObjectName(QStringLiteral("officeVisit.empty.heading"));
        column->addWidget(heading, 0, Qt::AlignHCenter);
        auto* clear = linkButton(ovs::clearSearch, QStringLiteral("officeVisit.empty.clear"), emptyState_);
        connect(clear, &QPushButton::clicked, this, &OfficeVisitScreen::clearSearch);
        column->addWidget(clear, 0, Qt::AlignHCenter);
      } else {
        auto* heading = AppText::h1(ovs::noOfficeVisits, {.caseType = AppTextCaseType::none}, emptyState_);
        heading->setObjectName(QStringLiteral("officeVisit.empty.heading"));
        column->addWidget(heading, 0, Qt::AlignHCenter);
        auto* text = AppText::body(ovs::noOfficeVisitsText, {}, emptyState_);
        text->setObjectName(QStringLiteral("officeVisit.empty.text"));
        column->addWidget(text, 0, Qt::AlignHCenter);
        auto* create = new NewGraphButton(std::nullopt, examUiOf(context_), *context_.container, emptyState_);
        create->setObjectName(QStringLiteral("officeVisit.empty.newGraph"));
        column->addWidget(create, 0, Qt::AlignHCenter);
      }
      emptyHost_->layout()->addWidget(emptyState_);
    }
  }

  // The days: built again when the entries, the search or the inputs changed; else the newly
  // revealed ones are added below the shown ones.
  const Shown shown{.version = data_->entriesVersion(),
                    .terms = query.tokens(),
                    .analyses = analyses_.get(),
                    .dateFormat = dateFormat_};
  auto* daysColumn = static_cast<QVBoxLayout*>(daysHost_->layout());
  // The search is compared by its tokens, so an edit that leaves them equal keeps the day widgets.
  // The size test catches a list that got shorter with an otherwise equal key: with ten widgets
  // and five days left, all are built anew. The pinned bar goes too, since it was made by one of
  // the deleted days.
  if (!(shown == shown_) || days_.size() > qsizetype(days.size())) {
    for (const auto& day : days_) delete day.data();
    days_.clear();
    delete pinned_.data();
    pinnedDay_.reset();
    shown_ = shown;
  }
  const auto patient = watcher_.read(providers::currentPatientProvider);
  // The days get the address of the member allExams_, which stays the same when its contents are
  // replaced; a new entries' version also rebuilds the days.
  const OfficeVisitDayInputs inputs{
      .analyses = analyses_.get(), .patient = patient, .dateFormat = dateFormat_, .allExams = &allExams_};
  // With five days shown and ten revealed, i runs from 5 to 9 and the first five widgets are left
  // alone. After a rebuild days_ is empty and i starts at 0.
  for (std::size_t i = std::size_t(days_.size()); i < days.size(); ++i) {
    auto* day = new OfficeVisitDayContainer(context_, days[i], inputs, int(i), daysHost_);
    daysColumn->addWidget(day);
    days_ << day;
  }
  spinner_->setVisible(data_->isLoading());

  // One error view stands until loadError() clears, however often this runs.
  if (data_->loadError() && !errorView_) {
    errorView_ = new ServerErrorMessage(context_, data_->loadError(),
                                        {.onRetry = [this] { spawn(data_->retryOfficeVisitData()); }}, errorHost_);
    errorView_->setObjectName(QStringLiteral("officeVisit.error"));
    errorHost_->layout()->addWidget(errorView_);
  } else if (!data_->loadError() && errorView_) {
    // deleteLater keeps the view alive until control is back in the event loop, which matters when
    // its own retry callback led here. Hiding takes it off the page at once, and the cleared
    // pointer lets a later error get a new view.
    errorView_->deleteLater();
    errorView_->hide();
    errorView_ = nullptr;
  }
  // Deferred to the event loop because the positions of days just added are not settled yet.
  QTimer::singleShot(0, this, [this] { updatePinnedBar(); });
}

// ---- scrolling and the pinned title bar

void OfficeVisitScreen::onScrolled(int value) {
  updatePinnedBar();
  // With a maximum of 2000, each scroll change at 1900 or beyond asks for more, so several calls
  // in a row are normal. If the maximum is below 100, every position qualifies.
  if (value >= scroll_->verticalScrollBar()->maximum() - endOfScrollDistance) data_->fetchOfficeVisitData();
}

void OfficeVisitScreen::updatePinnedBar() {
  if (!scroll_ || !content_) return;
  const int top = scroll_->verticalScrollBar()->value();
  OfficeVisitDayContainer* under = nullptr;
  for (const auto& day : days_) {
    if (!day) continue;
    // Mapped into content_, the day's position uses the same scale as the scroll value.
    const int y = day->mapTo(content_, QPoint(0, 0)).y();
    // With top at 300, a day at 200 that is 400 high spans the edge (200 < 300 < 600) and is
    // pinned. A day starting exactly at 300 isn't, since its own title bar is still fully visible.
    if (y < top && y + day->height() > top) under = day;
  }
  if (!under) {
    delete pinned_.data();
    pinnedDay_.reset();
    return;
  }
  // The bar is kept while the same day stays under the edge, so scrolling within a day only
  // repositions it.
  if (!pinned_ || pinnedDay_ != under->dayKey()) {
    delete pinned_.data();
    // The parent is scroll_, not content_, so the bar doesn't move with the scrolled page.
    pinned_ = under->makeTitleBar(scroll_);
    pinned_->setObjectName(QStringLiteral("officeVisit.pinnedTitle"));
    pinnedDay_ = under->dayKey();
  }
  // The viewport's rectangle leaves the scroll bar uncovered, and the height is taken from the
  // day's own title bar.
  pinned_->setGeometry(scroll_->viewport()->x(), scroll_->viewport()->y(), scroll_->viewport()->width(),
                       under->titleBar()->height());
  pinned_->show();
  pinned_->raise();
}

void OfficeVisitScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The days are measured after the layouts have reacted to the new size.
  QTimer::singleShot(0, this, [this] { updatePinnedBar(); });
}

void OfficeVisitScreen::jumpToTop() {
  if (scroll_) scroll_->verticalScrollBar()->setValue(0);
}

// ---- search

void OfficeVisitScreen::onSearchChanged(const QString& text) {
  clearAction_->setVisible(!text.isEmpty());
  if (searchDebounce_) context_.clock->cancel(*searchDebounce_);
  // Each change restarts the wait, so the query is set once, 250 ms after the last one, from the
  // field's text at that moment.
  searchDebounce_ = context_.clock->schedule(std::chrono::milliseconds(searchDebounceMs), this, [this] {
    // The timer has fired, so its id is forgotten first; otherwise a later change would try to
    // cancel a spent timer.
    searchDebounce_.reset();
    data_->setSearchQuery(RecordSearchQuery(search_->text()));
    jumpToTop();
  });
}

void OfficeVisitScreen::clearSearch() {
  if (searchDebounce_) context_.clock->cancel(*searchDebounce_);
  searchDebounce_.reset();
  {
    // Blocking the signals keeps clear() from reaching onSearchChanged() and starting a new wait.
    // The clear action must therefore be hidden by hand, and the query is set directly, without
    // delay.
    const QSignalBlocker blocker(search_);
    search_->clear();
  }
  clearAction_->setVisible(false);
  data_->setSearchQuery(RecordSearchQuery(QString()));
  jumpToTop();
}

void OfficeVisitScreen::focusSearch() { search_->setFocus(Qt::ShortcutFocusReason); }

void OfficeVisitScreen::escape() {
  // Escape does nothing when the field lacks focus and no query is applied. Otherwise focus
  // returns to the screen, where the shortcuts keep working.
  if (!search_->hasFocus() && data_->searchQuery().isEmpty()) return;
  clearSearch();
  setFocus(Qt::OtherFocusReason);
}

// seenPatient_ tells the first call apart from having no patient, since both leave lastPatientId_
// empty. The first call only records the id and clears the cache; a change from A to B also
// empties the search, and B to B returns at once.
void OfficeVisitScreen::resetSearchForPatientChange(const std::optional<QString>& patientId) {
  if (seenPatient_ && patientId == lastPatientId_) return;
  const bool first = !seenPatient_;
  seenPatient_ = true;
  lastPatientId_ = patientId;
  RecordSearch::clearCache();
  if (first) return;
  if (search_->text().isEmpty() && data_->searchQuery().isEmpty()) return;
  if (searchDebounce_) context_.clock->cancel(*searchDebounce_);
  searchDebounce_.reset();
  {
    const QSignalBlocker blocker(search_);
    search_->clear();
  }
  clearAction_->setVisible(false);
  QPointer<OfficeVisitScreen> self(this);
  // This runs inside rebuild(), so setting the query is put off until that has finished; a change
  // signal from data_ would otherwise start a render() within it.
  QTimer::singleShot(0, this, [self] {
    if (self) self->data_->setSearchQuery(RecordSearchQuery(QString()));
  });
}

}  // namespace vx::views
