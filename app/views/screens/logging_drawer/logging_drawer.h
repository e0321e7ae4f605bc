#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "data_layer/custom/logging_table_data.h"
#include "state/state.h"
#include "views/shared/context/screen_context.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class AppForm;
class AppTextField;
class ClockAnimation;
class PaginatedDataTable;
class StateSlot;

// The support view of the local log (route "logging-drawer"): over a 40 % black scrim a white panel
// slides down from above the window (300 ms). It lists the log tables, newest first, and shows the
// entries of the chosen one page by page, sortable by date and level and searchable, with two
// buttons that try the crash-report road. A click on the scrim or the close icon slides the
// panel back up and closes the route.
class LoggingDrawer : public QWidget {
  Q_OBJECT
public:
  static constexpr int panelTop = 60;
  static constexpr int panelSideMargin = 50;
  static constexpr int panelMaxWidth = 1500;
  static constexpr int tableListWidth = 200;

  LoggingDrawer(const ScreenContext& context, QWidget* parent = nullptr);
  ~LoggingDrawer() override;

  QWidget* panel() const { return panel_; }
  PaginatedDataTable* table() const { return table_; }
  AppTextField* searchField() const { return search_; }
  // Slides the panel out and closes the route.
  void close();

  // "Real Crash": a store into index 5 of a list of four, which the list refuses with
  // std::out_of_range; nothing is written.
  static QCoro::Task<> realCrash();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildUi();
  void render(const state::AsyncValue<LoggingTableData>& state);
  QWidget* buildLoaded();
  void showLoaded(const LoggingTableData& data);
  void layoutPanel();
  void toFirstPage();

  ScreenContext context_;
  QWidget* panel_ = nullptr;
  QScrollArea* area_ = nullptr;
  StateSlot* slot_ = nullptr;  // the spinner, the error view or the loaded tables
  QWidget* loaded_ = nullptr;
  QWidget* tables_ = nullptr;
  QVBoxLayout* tablesLayout_ = nullptr;
  QWidget* divider_ = nullptr;
  AppForm* form_ = nullptr;
  AppTextField* search_ = nullptr;
  PaginatedDataTable* table_ = nullptr;
  QString shownTable_;
  ClockAnimation* slide_ = nullptr;
  bool closing_ = false;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
