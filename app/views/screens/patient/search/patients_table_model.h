#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "state/state.h"
#include "views/shared/tables/paging_controller.h"

namespace vx::views {

enum class PatientsTableMode { standard, moveGraph };

// The rows of the patients table and their paging, by the kit's paging rules with the page size
// the service reported. Pages come one by one from the patient search provider (which applies the
// search text and the sort column): a fetch sets the page number and waits for the provider's
// next value. A fetch whose page the paging no longer waits for (after a refresh, or the model's
// end) adds nothing. A failed page is logged and kept as the list's error, which retry() fetches
// again.
class PatientsTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { name, birthdate, lastEdit, graphs, patientId, custom, edit, newGraph };
  static constexpr int standardColumns = 8;
  static constexpr int moveGraphColumns = 6;
  // The role of the row's patient id.
  static constexpr int patientIdRole = Qt::UserRole + 1;

  // What the cells show besides the records.
  struct Display {
    QString customTitle;
    QString dateFormat = QStringLiteral("YYYY-MM-DD");
    std::optional<QString> currentPatientId;
    std::optional<QString> excludedPatientId;
    bool showPhotos = false;
  };

  PatientsTableModel(state::ProviderContainer& container, PatientsTableMode mode, QObject* parent = nullptr);
  ~PatientsTableModel() override;

  PatientsTableMode mode() const { return mode_; }
  void setDisplay(Display display);
  const Display& display() const { return display_; }

  // The key of the next page, or none when the list is complete (or a page is being fetched).
  std::optional<qint64> nextPageKey() const;
  // Drops every row and fetches page 1.
  void refresh();
  // Fetches the next page when there is one and none is running.
  void fetchNextPage();
  // Fetches the failed page again.
  void retry();
  bool isFetching() const { return paging_.isLoading(); }
  bool firstPageLoaded() const { return paging_.hasLoadedPage(); }
  // The text of the failed page's error, or none.
  const std::optional<QString>& error() const { return error_; }
  std::shared_ptr<const Patient> patientAt(int row) const;

  // The text of a cell as the table shows it.
  QString cellText(const Patient& patient, int column) const;
  // The same for the cell of a row's text column, formed once per row and display (a repaint
  // asks for every visible cell's text, and the dates take a calendar and time-zone conversion).
  const QString& rowText(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

signals:
  // The rows, the fetch or the error changed.
  void listStateChanged();

private:
  struct PageRequest {
    qint64 key;
    quint64 ticket;
  };
  static QCoro::Task<> fetchPage(QPointer<PatientsTableModel> self, qint64 key, quint64 ticket);
  void startRequested();

  state::ProviderContainer& container_;
  PatientsTableMode mode_;
  Display display_;
  PagingController<std::shared_ptr<const Patient>> paging_;
  // A page asked for while the rows are being reset starts once they are.
  std::optional<PageRequest> requested_;
  bool resetting_ = false;
  bool appending_ = false;
  std::optional<QString> error_;
  // rowText's texts by row; a row's texts are formed when one of them is first asked for.
  static constexpr int textColumns = custom + 1;
  mutable std::vector<std::optional<std::array<QString, textColumns>>> rowTexts_;
};

}  // namespace vx::views
