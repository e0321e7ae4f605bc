/*
 * Shows the sent emails in a table that loads further pages as the user scrolls. Header clicks
 * only change the sort provider; rebuild() notices that, or a refresh request, through the watcher
 * and restarts the paging. The paging calls fetchPage(), which sets the page provider and waits
 * for the search, and render(), which turns the collected items into rows. A token replaced at
 * each fetch, sort change and refresh marks which answer is still wanted, so a late one is
 * dropped.
 */
#include "views/screens/email_history/email_queues_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "providers/email_queue_search_provider.h"
#include "providers/email_queue_search_state_providers.h"
#include "providers/preferred_date_formatter_provider.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/email_history/email_history_strings.h"
#include "views/shell/services/services_theme.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/tables/app_table_row.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace s = strings::emailHistory;
namespace t = services_theme;

namespace {

// Describes one column; the key serves as sort key and as the end of the title's object name. The
// label is a pointer, so the list can be set up before the strings themselves are constructed.
struct Column {
  const char* key;
  const QString* label;
  bool sortable;
};
// The order must match cellTexts(), which fills cells by position: swapping the first two entries
// here alone would put dates under Recipient.
const Column columns[] = {{"sent_at", &s::sent, true},
                          {"recipient", &s::recipient, true},
                          {"cc_address", &s::cc, true},
                          {"disposition", &s::disposition, true},
                          {"attachments_sent", &s::attachments, false}};

// Rethrows the unwrapped error to reach its message; anything not derived from std::exception
// gives the fixed text. The pointer must hold an exception, which the caller ensures with
// hasError().
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(state::unwrapProviderError(std::move(error)));
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

EmailQueueTableHeadTitle::EmailQueueTableHeadTitle(QString sortKey, QString label, bool sortable, QWidget* parent)
    : QAbstractButton(parent), sortKey_(std::move(sortKey)), label_(std::move(label)), sortable_(sortable) {
  setObjectName(QStringLiteral("emailHistory.head.") + sortKey_);
  setText(label_);
  setAccessibleName(label_);
  // A disabled button emits no clicked(), so a column that cannot sort does not react to mouse or
  // keyboard.
  setEnabled(sortable_);
  setCursor(sortable_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// With key "recipient", the sort "recipient" shows the up arrow, "-recipient" the down arrow, and
// any other sort neither. The accessible name stays the bare label.
void EmailQueueTableHeadTitle::showSort(const QString& sort) {
  if (!sortable_) return;
  const bool up = sort == sortKey_;
  const bool down = sort == QLatin1Char('-') + sortKey_;
  // The label, a blank, "▲" when ascending, a blank, "▼" when descending.
  const QString shown = label_ + QLatin1Char(' ') + (up ? QStringLiteral("\u25B2") : QString()) + QLatin1Char(' ') +
                        (down ? QStringLiteral("\u25BC") : QString());
  bold_ = up || down;
  setText(shown);
  update();
}

// Steps through three states: another column's sort gives "recipient", that gives "-recipient",
// and that gives an empty string, which pressHead() takes as a return to the default order.
QString EmailQueueTableHeadTitle::nextSort(const QString& sort) const {
  if (sort == sortKey_) return QLatin1Char('-') + sortKey_;
  if (sort == QLatin1Char('-') + sortKey_) return {};
  return sortKey_;
}

QSize EmailQueueTableHeadTitle::sizeHint() const {
  return QSize(QFontMetrics(font()).horizontalAdvance(text()), t::headHeight);
}

void EmailQueueTableHeadTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TextStyle style = AppTextStyle::h3({.fontWeight = bold_ ? std::optional<int>(700) : std::nullopt});
  painter.setFont(style.font());
  painter.setPen(style.resolvedColor());
  if (isDown()) painter.fillRect(rect(), t::grey300);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

EmailQueuesTable::EmailQueuesTable(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      watcher_(container, this, [this] { rebuild(); }),
      paging_([&container] { return container.read(providers::emailQueueSearchPageSizeProvider); }) {
  setObjectName(QStringLiteral("emailHistory.table"));
  auto* column = new QVBoxLayout(this);
  // Leaves a thin edge free of child widgets, so the border drawn in paintEvent() stays visible.
  column->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  column->setSpacing(0);
  auto* head = new QWidget(this);
  head->setObjectName(QStringLiteral("emailHistory.headRow"));
  head->setAutoFillBackground(true);
  QPalette headPalette = head->palette();
  headPalette.setColor(QPalette::Window, t::grey100);
  head->setPalette(headPalette);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(0, 0, 0, 0);
  headRow->setSpacing(0);
  for (const Column& c : columns) {
    auto* title = new EmailQueueTableHeadTitle(QString::fromLatin1(c.key), *c.label, c.sortable, head);
    connect(title, &QAbstractButton::clicked, this, [this, title] { pressHead(title); });
    heads_ << title;
    headRow->addWidget(title, 1);
  }
  column->addWidget(head);
  column->addWidget(theme::rule(t::grey300, this));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("emailHistory.rows"));
  scroll_->setAccessibleName(s::title);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
  body_ = new QWidget;
  rowsLayout_ = new QVBoxLayout(body_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  firstLoad_ = new LoadIndicator(std::nullopt, body_);
  firstLoad_->setObjectName(QStringLiteral("emailHistory.firstLoad"));
  rowsLayout_->addWidget(firstLoad_, 0, Qt::AlignHCenter);
  // This stretch must stay the last item: it pushes the rows to the top, and appendRows() inserts
  // just before it.
  rowsLayout_->addStretch(1);
  scroll_->setWidget(body_);
  column->addWidget(scroll_, 1);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeRequestNextPage(); });
  // Needed beside valueChanged, because a range can change with new rows or a resize while the
  // scroll position stays the same.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { maybeRequestNextPage(); });

  paging_.onPageRequest = [this](qint64 key, quint64 ticket) { fetchPage(key, ticket); };
  paging_.onChanged = [this] { render(); };
  // With started_ still false, this first rebuild only subscribes and records the current sort and
  // refresh. The callbacks above must be in place before the first page is requested.
  watcher_.rebuildNow();
  started_ = true;
  paging_.requestNextPage();
}

void EmailQueuesTable::rebuild() {
  // Watching the search keeps it, and its request, alive while the table is shown.
  watcher_.watch(providers::emailQueueSearchProvider);
  watcher_.watch(providers::emailQueueSearchPageSizeProvider);
  const QString sort = watcher_.watch(providers::emailQueueSearchSortColumnProvider);
  const qint64 refresh = watcher_.watch(providers::emailQueueRefreshRequestProvider);
  for (auto* head : heads_) head->showSort(sort);
  if (!started_) {
    shownSort_ = sort;
    shownRefresh_ = refresh;
    return;
  }
  // Tested before the sort, since a restart from page 1 covers a sort that changed at the same
  // time.
  if (refresh != shownRefresh_) {
    shownRefresh_ = refresh;
    shownSort_ = sort;
    refreshFromStart();
    return;
  }
  if (sort != shownSort_) {
    shownSort_ = sort;
    // Makes the answer of a fetch still under way stale at once, before the paging starts over.
    token_ = std::make_shared<int>(0);
    paging_.refresh();
    return;
  }
  maybeRequestNextPage();
}

// The token goes first, so that a notification set off by the next two steps cannot deliver an old
// answer. The page is back at 1 before the search is invalidated, so the search is not run again
// for the last page loaded.
void EmailQueuesTable::refreshFromStart() {
  token_ = std::make_shared<int>(0);
  container_.notifier(providers::emailQueueSearchPageProvider).set(1);
  container_.invalidate(providers::emailQueueSearchProvider);
  paging_.refresh();
}

void EmailQueuesTable::pressHead(EmailQueueTableHeadTitle* head) {
  if (!head->isSortable()) return;
  const QString next = head->nextSort(container_.read(providers::emailQueueSearchSortColumnProvider));
  // The default order is the sort provider built afresh.
  if (next.isEmpty()) container_.invalidate(providers::emailQueueSearchSortColumnProvider);
  else container_.notifier(providers::emailQueueSearchSortColumnProvider).set(next);
}

// Fetches one page and hands it to the paging with the ticket it was asked under. The previous
// wait is cancelled first, so one wait at most is active. A failed search, or one without a
// result, is handed on as an empty page; the error goes to the log alone.
void EmailQueuesTable::fetchPage(qint64 page, quint64 ticket) {
  auto token = std::make_shared<int>(0);
  token_ = token;
  if (pending_) pending_->cancel();
  container_.notifier(providers::emailQueueSearchPageProvider).set(page);
  // Waits through a listener this table owns: when the table goes, so does the wait, and the
  // search is released with its request.
  auto settled = [this, token, ticket] {
    const auto value = container_.read(providers::emailQueueSearchProvider);
    // False means keep waiting; true means this wait is over, whether the answer was used or
    // dropped.
    if (value.isLoading()) return false;
    // An answer for an older request (a refresh, a new sort) is dropped.
    if (token_ != token) return true;
    QList<Item> items;
    if (value.hasError()) {
      Logger::error(s::logPrefix + errorText(value.error()));
    } else if (const auto* result = value.valueOrNull(); result && *result) {
      // Copies each entry into an object of its own, so the rows' data outlives the provider's
      // result.
      for (const EmailQueue& entry : (*result)->resources) items << std::make_shared<const EmailQueue>(entry);
    }
    paging_.appendPage(ticket, items);
    return true;
  };
  pending_ = container_.listen(providers::emailQueueSearchProvider, this, [this, settled] {
    // Handing over a page can lead through render() to a nested fetchPage() that puts a new wait
    // in pending_. The copy lets the check below tell the two apart, so only this fetch's own wait
    // is cancelled.
    auto keep = pending_;
    if (settled() && keep == pending_ && pending_) {
      pending_->cancel();
      pending_.reset();
    }
  });
  // Tries once straight away, because a search that has already settled may send no further
  // notification.
  auto keep = pending_;
  if (settled() && keep == pending_ && pending_) {
    pending_->cancel();
    pending_.reset();
  }
}

// Before any page is loaded, which is also the state after a restart, the old rows go and the
// indicator shows while loading. Later pages load without it.
void EmailQueuesTable::render() {
  firstLoad_->setVisible(!paging_.hasLoadedPage() && paging_.isLoading());
  if (!paging_.hasLoadedPage()) {
    // Immediate deletion also takes the row out of the layout, so the insert position and height
    // used next no longer count it.
    for (QWidget* row : rows_) delete row;
    rows_.clear();
  }
  appendRows();
  maybeRequestNextPage();
}

// Adds rows only for items that have none yet: with 20 rows and 40 items it builds 20 to 39. Rows
// and items share their index, so existing rows are left as they are.
void EmailQueuesTable::appendRows() {
  const QString format = container_.read(providers::preferredDateFormatterProvider);
  const auto& items = paging_.items();
  for (int i = int(rows_.size()); i < items.size(); ++i) {
    auto* row = new QWidget(body_);
    row->setObjectName(QStringLiteral("emailHistory.row.%1").arg(i));
    row->setAutoFillBackground(true);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, i % 2 == 0 ? t::grey50 : t::white);
    row->setPalette(palette);
    row->setMinimumHeight(t::rowHeight);
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    for (const QString& text : cellTexts(*items[i], format))
      cells->addWidget(new AppTableRow(AppTableRow::Options{.text = text}, row), AppTableRow::flex, Qt::AlignVCenter);
    // The layout holds the indicator, the rows and the stretch: with 3 rows the count is 5, and
    // index 4 is the place just before the stretch.
    rowsLayout_->insertWidget(rowsLayout_->count() - 1, row);
    // A layout leaves hidden widgets out of its size hint, so the row must be shown now for
    // maybeRequestNextPage() to count its height.
    row->show();
    rows_ << row;
  }
}

QStringList EmailQueuesTable::rowTexts(int row) const {
  if (row < 0 || row >= paging_.items().size()) return {};
  return cellTexts(*paging_.items()[row], container_.read(providers::preferredDateFormatterProvider));
}

// A missing date, recipient, CC or disposition gives an empty cell, while a missing attachments
// flag reads as No.
QStringList EmailQueuesTable::cellTexts(const EmailQueue& entry, const QString& preferredDateFormat) {
  return {entry.sentAt ? DateHelper::toHuman(*entry.sentAt, DateFormatterType::standard, true, preferredDateFormat)
                       : QString(),
          entry.recipient.value_or(QString()), entry.ccAddress.value_or(QString()),
          entry.disposition ? StringFormatter::ucfirst(*entry.disposition) : QString(),
          entry.attachmentsSent.value_or(false) ? s::yes : s::no};
}

// Does nothing while a page is loading, before the first page has arrived or when no next page is
// left, so repeated scroll signals do not pile up requests.
void EmailQueuesTable::maybeRequestNextPage() {
  if (!started_ || paging_.isLoading() || !paging_.hasLoadedPage() || !paging_.nextPageKey()) return;
  // From the rows' own heights, not the scroll bar's range, which follows only once the new rows
  // are laid out.
  const int contentHeight = rowsLayout_->sizeHint().height();
  // With 2000 pixels of content, a 500-pixel viewport and a scroll value of 1200, the view reaches
  // 1700 and 300 remain below. Content shorter than the viewport gives a negative rest, so pages
  // are requested until the view is filled.
  const int seenTo = scroll_->verticalScrollBar()->value() + scroll_->viewport()->height();
  const int unseenBelow = contentHeight - seenTo;
  if (unseenBelow <= prefetchRows * t::rowHeight) paging_.requestNextPage();
}

void EmailQueuesTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(t::grey300, 1));
  painter.setBrush(t::white);
  // The half-pixel inset puts the centre of the 1-pixel pen inside the widget, so the outer half
  // of the border is not clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t::tableRadius, t::tableRadius);
}

}  // namespace vx::views
