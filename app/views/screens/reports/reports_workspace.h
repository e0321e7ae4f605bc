#pragma once

// The body of the reports drawer: the records index, the report elements and the report preview
// with its actions, side by side. It watches its providers through one watcher, hands every
// build's values to its model (which decides the selection, the template and the cover page) and
// shows what the model holds. The report's pages are built again only when their inputs change.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "state/provider_watcher.h"
#include "print/print_node.h"
#include "views/router/route_table.h"
#include "views/screens/reports/reports_workspace_model.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;

namespace vx::views {
class StateSlot;
}

namespace vx::views::reports {

class RecordsIndexSelector;
class ReportElementsSelector;
class ReportPreviewPane;
class ReportActionsBar;

class ReportsWorkspace : public QWidget {
  Q_OBJECT
public:
  static constexpr int indexGap = 12;
  static constexpr int elementsGap = 20;
  static constexpr int actionsGap = 14;

  ReportsWorkspace(ScreenContext context, std::function<void()> close, const QueryParameters& query,
                   QWidget* parent = nullptr);
  ~ReportsWorkspace() override;

  ReportsWorkspaceModel& model() const { return *model_; }
  RecordsIndexSelector* recordsIndex() const { return records_; }
  ReportElementsSelector* elements() const { return elements_; }
  ReportPreviewPane* preview() const { return preview_; }
  ReportActionsBar* actions() const { return actions_; }
  // How many times the report's pages were built.
  int reportBuilds() const { return reportBuilds_; }

  // Registers the workspace as the reports drawer's body.
  static void registerIn(state::ProviderContainer& container, ScreenContext context);

private:
  void rebuild();
  void render();
  QWidget* buildWorkspace(QWidget* parent);
  void retryFailedLoads();
  static QCoro::Task<> buildReport(QPointer<ReportsWorkspace> self, quint64 version);

  ScreenContext context_;
  std::function<void()> close_;
  std::optional<QString> selectedDate_, selectedExam_;
  ReportsWorkspaceModel* model_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  QWidget* workspace_ = nullptr;
  QWidget* indexColumn_ = nullptr;
  QWidget* elementsColumn_ = nullptr;
  QHBoxLayout* row_ = nullptr;
  RecordsIndexSelector* records_ = nullptr;
  ReportElementsSelector* elements_ = nullptr;
  ReportPreviewPane* preview_ = nullptr;
  ReportActionsBar* actions_ = nullptr;
  pdf::NodePtr reportView_;
  pdf::NodePtr pageHeader_;
  std::optional<std::tuple<QString, QString, QString, std::optional<QByteArray>>> headerKey_;
  quint64 builtVersion_ = 0;
  quint64 buildingVersion_ = 0;
  bool building_ = false;
  int reportBuilds_ = 0;
};

}  // namespace vx::views::reports
