#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "painting/graph/meridian_patterns_barchart.h"
#include "views/screens/patient/graph/views/graph_view_base.h"

namespace vx::views::graphs {

// The compact baseline chart that picks a channel: twelve columns at the chart's fixed pitch of
// 51.7, each a tap target (a button named by its channel) over the bars it stands for, so that
// what is tapped is what is drawn there. The chosen column is highlighted, the marked ones
// lightly; a tap calls `onTap` with the column's channel.
class MeridianPatternsBarchart : public GraphViewBase {
  Q_OBJECT
public:
  struct Fields {
    std::shared_ptr<const GetBarData> barData{};  // baseline
    std::function<void(const QString&)> onTap{};
    QString chosenChannel{};
    QStringList markedChannels{};
  };

  MeridianPatternsBarchart(const ScreenContext& context, Fields fields, QWidget* parent = nullptr);

  const std::vector<QAbstractButton*>& columnButtons() const { return buttons_; }
  QWidget* chart() const;

protected:
  void rebuild() override;

private:
  class Chart;
  Fields fields_;
  Chart* chart_;
  std::vector<QAbstractButton*> buttons_;
};

}  // namespace vx::views::graphs
