#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>

#include "data_layer/models/patient.h"
#include "state/provider_watcher.h"
#include "views/screens/patient/search/patients_table_model.h"
#include "views/shared/context/screen_context.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;

namespace vx::views {

class StateSlot;

// One header cell of the patients table: a sort button for a column with a key, else a title.
struct TableHeadTitle {
  std::optional<QString> columnKey;
  QString title;
  bool sortable = false;
};

// The next sort column after a tap on the title of `key` while the table is sorted by `current`:
// ascending, then descending, then the default order (the empty text).
QString nextSortColumn(const QString& key, const QString& current);
// The text of a sort button: the title, a blank, "▲" when sorted ascending by it, a blank, "▼"
// when sorted descending by it.
QString sortTitleText(const TableHeadTitle& head, const QString& current);

// Paints the Edit and New Graph cells as their icons.
class PatientsTableIconDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The paged, sortable list of the clinic's patients. Standard mode: a tap makes the row's
// patient current, a double tap opens it, Edit opens the patient form (or warns when the
// patient's personal data is hidden) and New Graph starts an exam. Move-graph mode: the excluded
// patient has no row, and a tap hands the patient to `onPatientSelected`. The rows restart at page
// 1 when the search text or the sort column changes, and when a new search result counts another
// number of patients than the last one; a failed page is fetched again when the search answers
// again (after a lost connection, once the recovery has rebuilt it).
class PatientsTable : public QWidget {
  Q_OBJECT
public:
  PatientsTable(ScreenContext context, PatientsTableMode mode, std::optional<QString> excludedPatientId = {},
                std::function<void(const Patient&)> onPatientSelected = {}, QWidget* parent = nullptr);
  ~PatientsTable() override;

  PatientsTableModel* model() const { return model_; }
  QTableView* view() const { return view_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildUi();
  void rebuild();
  void renderHeader(const QString& sortColumn);
  void renderList();
  void renderPhotos();
  void checkNearEnd();
  void tapRow(const QModelIndex& index);
  void doubleTapRow(const QModelIndex& index);
  void editPatient(const std::shared_ptr<const Patient>& patient);
  void newGraph(const std::shared_ptr<const Patient>& patient);
  void sortBy(const QString& key);
  QList<TableHeadTitle> heads() const;

  ScreenContext context_;
  PatientsTableMode mode_;
  std::optional<QString> excludedPatientId_;
  std::function<void(const Patient&)> onPatientSelected_;
  PatientsTableModel* model_;
  StateSlot* pages_ = nullptr;  // settings loading, settings error, missing setting, the table page
  QWidget* tablePage_ = nullptr;
  QWidget* header_ = nullptr;
  QHBoxLayout* headerLayout_ = nullptr;
  QStackedWidget* listStates_ = nullptr;  // first page loading, empty, error, rows
  QWidget* firstLoading_ = nullptr;
  QLabel* empty_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QLabel* errorText_ = nullptr;
  QPushButton* retry_ = nullptr;
  QTableView* view_ = nullptr;
  QString headerKey_;
  std::optional<QString> query_;
  std::optional<QString> sortColumn_;
  std::optional<qint64> lastTotal_;
  state::ProviderWatcher watcher_;
  SubscriptionPtr searchListener_;
};

}  // namespace vx::views
