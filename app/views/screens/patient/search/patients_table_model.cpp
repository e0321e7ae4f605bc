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

PatientsTableModel::PatientsTableModel(state::ProviderContainer& container, PatientsTableMode mode, QObject* parent)
    : QAbstractTableModel(parent), container_(container), mode_(mode) {}

// A fetch still running sees its token replaced and adds nothing.
PatientsTableModel::~PatientsTableModel() { token_.reset(); }

void PatientsTableModel::setDisplay(Display display) {
  const bool columnsChanged = display.customTitle != display_.customTitle;
  display_ = std::move(display);
  if (columnsChanged) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (!rows_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::optional<qint64> PatientsTableModel::nextPageKey() const {
  if (!lastKey_) return 1;
  const qint64 pageSize = container_.read(providers::patientSearchPageSizeProvider);
  if (lastPageCount_ < pageSize) return std::nullopt;
  return *lastKey_ + 1;
}

void PatientsTableModel::refresh() {
  token_.reset();
  beginResetModel();
  rows_.clear();
  lastKey_.reset();
  lastPageCount_ = 0;
  error_.reset();
  failedKey_.reset();
  endResetModel();
  startFetch(1);
}

void PatientsTableModel::fetchNextPage() {
  if (fetching_ || error_) return;
  if (const auto key = nextPageKey()) startFetch(*key);
}

void PatientsTableModel::retry() {
  const qint64 key = failedKey_.value_or(1);
  error_.reset();
  failedKey_.reset();
  startFetch(key);
}

void PatientsTableModel::startFetch(qint64 key) {
  fetching_ = true;
  emit listStateChanged();
  spawn(fetchPage(key));
}

QCoro::Task<> PatientsTableModel::fetchPage(qint64 key) {
  auto token = std::make_shared<int>(0);
  token_ = token;
  QPointer<PatientsTableModel> self(this);
  container_.notifier(providers::patientSearchPageProvider).set(key);
  // A search that ended failed stays failed until it runs again.
  if (const auto held = container_.read(providers::patientSearchProvider); held.hasError() && !held.isLoading())
    container_.invalidate(providers::patientSearchProvider);
  QList<Patient> received;
  std::optional<QString> failure;
  try {
    auto waiting = container_.future(providers::patientSearchProvider);
    const providers::PatientPage page = co_await waiting;
    if (page) received = page->resources;
  } catch (...) {
    failure = ServerErrorMessage::textOf(std::current_exception());
  }
  if (!self || self->token_ != token) co_return;  // stale: a refresh or the table's end came first
  fetching_ = false;
  if (failure) {
    Logger::error(pss::logPrefix + *failure, {.type = LogType::both});
    error_ = failure;
    failedKey_ = key;
    emit listStateChanged();
    co_return;
  }
  lastKey_ = key;
  lastPageCount_ = int(received.size());
  if (!received.isEmpty()) {
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + received.size()) - 1);
    for (auto& p : received) rows_.append(std::make_shared<const Patient>(std::move(p)));
    endInsertRows();
  }
  emit listStateChanged();
}

std::shared_ptr<const Patient> PatientsTableModel::patientAt(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row] : nullptr;
}

QString PatientsTableModel::cellText(const Patient& p, int column) const {
  switch (column) {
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

int PatientsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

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
      return cellText(*patient, index.column());
    case Qt::AccessibleTextRole:
      if (index.column() == edit) return pss::editTitle;
      if (index.column() == newGraph) return pss::newGraphTitle;
      return cellText(*patient, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(index.column() == name ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::BackgroundRole: {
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
  return !parent.isValid() && !fetching_ && !error_ && lastKey_ && nextPageKey().has_value();
}

void PatientsTableModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) fetchNextPage();
}

}  // namespace vx::views
