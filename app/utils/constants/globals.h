#pragma once

// The application's built-in constants shared by several screens.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace vx {

// One point chart of the reference screen's chart tab. A chart without rows has its data in its
// own view (the jing-well, horary and five-element charts).
struct AppChartData {
  std::optional<QString> title{};  // none: the chart's name is its heading
  std::optional<int> rowCount{};  // rows per column group; with headers, the number of data rows
  std::optional<QStringList> headers{};  // column headings; each point entry gets its own column
  // Row name -> point entries, in display order; an entry of a table with headers may hold
  // several point names joined by "/".
  std::optional<QList<std::pair<QString, QStringList>>> rows{};
};

struct AppConstant {
  // The eleven charts by name, in the order of the charts menu.
  static const QList<std::pair<QString, AppChartData>>& charts();
  // The chart of that name, or none.
  static const AppChartData* chart(const QString& name);
};

}  // namespace vx
