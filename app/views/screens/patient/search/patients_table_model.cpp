/*
 * Serves patient rows to a table view and loads them page by page. A page request from the paging
 * controller is held in requested_ and passed to the fetchPage coroutine, which awaits the search
 * provider and then either appends the rows or keeps the error text. The request's ticket ties a
 * result to the paging state that asked for it, so a late answer is dropped. Cell texts are cached
 * by row and must be cleared whenever the rows or the display settings change. Views learn of rows
 * through the usual model signals and of loading or failure through listStateChanged.
 */
#include "views/screens/patient/search/patients_table_model.h"

#include <QPointer>

#include "providers/patient_search_page_provider.h"
#include "providers/patient_search_page_size_provider.h"
#include "providers/patient_search_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/formatters/date_formatter.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/search/patient_search_strings.h"
#include "views/shared/loading/server_error_message.h"

namespace vx::views {

namespace pss = patientSearchStrings;

// The page size is handed over as a function, so it can be read when the paging needs it instead
// of being fixed here. The container is held by reference and must outlive the model.
PatientsTableModel::PatientsTableModel(state::ProviderContainer& container, PatientsTableMode mode, QObject* parent)
    : QAbstractTableModel(parent),
      container_(container),
      mode_(mode),
      paging_([&container] { return container.read(providers::patientSearchPageSizeProvider); }) {
  paging_.onPageRequest = [this](qint64 key, quint64 ticket) {
    requested_ = PageRequest{key, ticket};
    if (!resetting_) startRequested();
  };
  // Rows that arrive are announced once they are in, and a refresh once the rows are reset.
  paging_.onChanged = [this] {
    if (!appending_ && !resetting_) emit listStateChanged();
  };
}

PatientsTableModel::~PatientsTableModel() = default;

void PatientsTableModel::setDisplay(Display display) {
  const bool columnsChanged = display.customTitle != display_.customTitle;
  display_ = std::move(display);
  // Cached texts depend on the display's date format, so they go before dataChanged makes views
  // ask again.
  rowTexts_.clear();
  if (columnsChanged) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::optional<qint64> PatientsTableModel::nextPageKey() const { return paging_.nextPageKey(); }

void PatientsTableModel::refresh() {
  beginResetModel();
  error_.reset();
  // While this flag is set, a page request is only stored and onChanged stays silent. The fetch
  // and listStateChanged wait until endResetModel, so no insertion or listener runs in the middle
  // of the reset.
  resetting_ = true;
  paging_.refresh();
  rowTexts_.clear();
  resetting_ = false;
  endResetModel();
  emit listStateChanged();
  startRequested();
}

void PatientsTableModel::fetchNextPage() {
  // After a failure, scrolling must not request the page again by itself; only retry() or
  // refresh() clears the error.
  if (error_) return;
  paging_.requestNextPage();
}

void PatientsTableModel::retry() {
  error_.reset();
  // The failed page is the next one.
  paging_.requestNextPage();
}

void PatientsTableModel::startRequested() {
  if (!requested_) return;
  // Taking the request out of requested_ as it is read keeps a second call from starting the same
  // fetch twice.
  const PageRequest request = *std::exchange(requested_, std::nullopt);
  spawn(fetchPage(QPointer<PatientsTableModel>(this), request.key, request.ticket));
}

QCoro::Task<> PatientsTableModel::fetchPage(QPointer<PatientsTableModel> self, qint64 key, quint64 ticket) {
  state::ProviderContainer& container = self->container_;
  // The page number is set before the future is taken, so the awaited answer belongs to this page.
  container.notifier(providers::patientSearchPageProvider).set(key);
  // A search that ended failed stays failed until it runs again.
  if (const auto held = container.read(providers::patientSearchProvider); held.hasError() && !held.isLoading())
    container.invalidate(providers::patientSearchProvider);
  QList<Patient> received;
  std::optional<QString> failure;
  try {
    auto waiting = container.future(providers::patientSearchProvider);
    const providers::PatientPage page = co_await waiting;
    if (page) received = page->resources;
  } catch (...) {
    failure = ServerErrorMessage::textOf(std::current_exception());
  }
  // Stale: a refresh or the table's end came first.
  if (!self || !self->paging_.awaits(ticket)) co_return;
  if (failure) {
    // The error is stored before failPage, so a listener notified from within that call already
    // finds its text.
    Logger::error(pss::logPrefix + *failure, {.type = LogType::both});
    self->error_ = failure;
    self->paging_.failPage(ticket);
    co_return;
  }
  QList<std::shared_ptr<const Patient>> rows;
  for (auto& p : received) rows.append(std::make_shared<const Patient>(std::move(p)));
  const int first = self->rowCount();
  // onChanged is muted during the append because listeners must not react between beginInsertRows
  // and endInsertRows; one listStateChanged follows at the end.
  self->appending_ = true;
  // An empty page has no valid row range, so it skips the insertion signals but still goes to
  // appendPage. With 20 rows present and 10 received, the range is 20 to 29.
  if (!rows.isEmpty()) self->beginInsertRows({}, first, first + int(rows.size()) - 1);
  const bool inserting = !rows.isEmpty();
  self->paging_.appendPage(ticket, std::move(rows));
  if (inserting) self->endInsertRows();
  self->appending_ = false;
  emit self->listStateChanged();
}

std::shared_ptr<const Patient> PatientsTableModel::patientAt(int row) const {
  const auto& rows = paging_.items();
  return row >= 0 && row < rows.size() ? rows[row] : nullptr;
}

QString PatientsTableModel::cellText(const Patient& p, int column) const {
  switch (column) {
    // A patient with an anonymous nickname shows it in place of the real name, and the birthdate
    // column then gives the age instead of the date.
    case name: return p.anonymousNickname ? *p.anonymousNickname : p.fullRealName();
    case birthdate:
      if (p.anonymousNickname) return pss::agePrefix + QString::number(p.age());
      if (!p.dob) return {};
      return DateFormatter::toHuman(
          *p.dob,
          {.format = DateFormatterType::standard, .standardPreferredFormat = display_.dateFormat, .toLocal = false});
    case lastEdit:
      if (!p.lastOpenedAt) return {};
      return DateFormatter::toHuman(*p.lastOpenedAt, {.format = DateFormatterType::standard,
                                                      .includeTime = true,
                                                      .standardPreferredFormat = display_.dateFormat,
                                                      .toLocal = true});
    case graphs: return p.examsCount ? QString::number(*p.examsCount) : QString();
    case patientId: return p.patientId.value_or(QString());
    case custom: return p.custom.value_or(QString());
    default: return {};
  }
}

const QString& PatientsTableModel::rowText(int row, int column) const {
  static const QString none;
  const auto patient = patientAt(row);
  if (!patient || column < 0 || column >= textColumns) return none;
  // Appending a page leaves the cache shorter than the list: with 20 cached entries and 40 rows,
  // asking for row 20 grows it to 40. Growing or clearing the cache invalidates references
  // returned earlier, so callers should copy a text they keep.
  if (rowTexts_.size() <= std::size_t(row)) rowTexts_.resize(std::size_t(rowCount()));
  auto& texts = rowTexts_[std::size_t(row)];
  if (!texts) {
    texts.emplace();
    for (int c = 0; c < textColumns; ++c) (*texts)[std::size_t(c)] = cellText(*patient, c);
  }
  return (*texts)[std::size_t(column)];
}

int PatientsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(paging_.items().size());
}

int PatientsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return mode_ == PatientsTableMode::standard ? standardColumns : moveGraphColumns;
}

QVariant PatientsTableModel::data(const QModelIndex& index, int role) const {
  const auto patient = patientAt(index.row());
  if (!patient) return {};
  switch (role) {
    case Qt::DisplayRole:
      // With photos the name cell is a widget of its own.
      if (index.column() == name && display_.showPhotos) return {};
      return rowText(index.row(), index.column());
    case Qt::ToolTipRole:
      // The whole text of a cell that may show cut with "…".
      if (index.column() == edit || index.column() == newGraph) return {};
      return rowText(index.row(), index.column());
    case Qt::AccessibleTextRole:
      if (index.column() == edit) return pss::editTitle;
      if (index.column() == newGraph) return pss::newGraphTitle;
      return rowText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(index.column() == name ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::BackgroundRole: {
      // The id is tested first because two empty optionals compare equal, which would highlight a
      // patient without an id when no patient is current.
      if (patient->id && patient->id == display_.currentPatientId) {
        QColor highlight = secondaryColor;
        highlight.setAlphaF(0.5);
        return highlight;
      }
      return index.row() % 2 ? QColor(Qt::white) : tableStripeColor;
    }
    case patientIdRole: return patient->id.value_or(QString());
    default: return {};
  }
}

bool PatientsTableModel::canFetchMore(const QModelIndex& parent) const {
  // The first page never starts from here, since a loaded page is required; refresh() requests it.
  return !parent.isValid() && !paging_.isLoading() && !error_ && paging_.hasLoadedPage() && nextPageKey().has_value();
}

void PatientsTableModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) fetchNextPage();
}

}  // namespace vx::views
