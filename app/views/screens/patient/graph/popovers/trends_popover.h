#pragma once

// The trends pop-over over the graphing screen (route "popover/graphing-tools/trends"): how the
// current patient's exams up to the shown one developed, as a line of O.R.B. scores, five lines
// of element averages and the channel imbalances met most often, for the newest exams the slider
// leaves and the method the dropdown chooses.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "painting/graph/trend_line_chart.h"
#include "state/provider_watcher.h"
#include "views/screens/patient/graph/popovers/trends_data.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

class QVBoxLayout;
class QHBoxLayout;

namespace vx::views {
class AppForm;
class AppSliderField;
class AppText;
class StateSlot;
}  // namespace vx::views

namespace vx::views::popovers {

// One chart of the pop-over in its box: the painter's drawing, and while the pointer is on it
// the tooltip of the point nearest to it.
class TrendChart : public QWidget {
  Q_OBJECT
public:
  using Tooltip = std::function<std::vector<graph::TrendTooltipLine>(int index)>;
  explicit TrendChart(QWidget* parent = nullptr);

  void setData(graph::TrendChartSpec spec, Tooltip tooltip);
  const graph::TrendChartSpec& spec() const { return spec_; }
  // The touched point (the tooltip's), or none.
  std::optional<int> touched() const { return touched_; }
  // Touches the chart at `at` (a point of the widget), as the pointer does.
  void touch(QPointF at);
  // The tooltip's lines of the touched point; empty when none is touched.
  std::vector<graph::TrendTooltipLine> tooltipLines() const;
  // Where the painter puts point `index` of the first line, in the widget.
  QPointF pointPosition(int index) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  graph::TrendChartSpec spec_;
  Tooltip tooltip_;
  std::optional<int> touched_;
};

class TrendsPopover : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int wideWindow = 850;
  static constexpr int widePanel = 800;
  static constexpr int narrowPanel = 650;
  static constexpr int topOffset = 60;

  explicit TrendsPopover(ScreenContext context, QWidget* parent = nullptr);
  ~TrendsPopover() override;

  static int panelWidth(QSize window);
  // The panel's place in a window of that size: at the right edge, 60 below the top.
  static QRect placement(QSize window);

  // The trend state shown (empty lists until the first computation after the frame).
  const TrendState& trends() const { return trends_; }
  // The header's line of the count and date, as shown; empty while the header says there are
  // not enough records.
  QString countLine() const;
  TrendChart* orbChart() const { return content_ ? orbChart_ : nullptr; }
  TrendChart* elementChart() const { return content_ ? elementChart_ : nullptr; }
  AppSliderField* slider() const { return content_ ? slider_ : nullptr; }
  // The method filter's choice, as a choice from the dropdown.
  void chooseFilter(const QString& method);
  // A value from the slider.
  void showGraphs(int count);

private:
  void rebuild();
  QWidget* buildContent();
  void scheduleComputation();
  void compute();
  void render();
  void renderSlider();
  void renderChannels();
  void renderCharts();
  void closePopover();
  // The sizes that follow the window.
  void applySizes();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* chain_ = nullptr;
  AppForm* form_ = nullptr;
  // What the trend state was made from; another loaded value makes it afresh.
  std::vector<const void*> madeFrom_;
  TrendState trends_;
  providers::SharedList<Exam> exams_;
  std::shared_ptr<const Patient> patient_;
  std::shared_ptr<const TenantPreferences> preferences_;
  std::shared_ptr<const Exam> shownExam_;
  bool eam_ = false;
  double scale_ = 200;
  // The exam count and filter of the last computation; a change computes after the frame.
  std::optional<std::pair<qsizetype, QString>> computedFor_;
  bool scheduled_ = false;
  bool closing_ = false;
  QString sliderKey_;

  QPointer<QWidget> content_;
  QWidget* body_ = nullptr;
  QWidget* channelScroll_ = nullptr;
  QWidget* orbBar_ = nullptr;
  QWidget* elementBar_ = nullptr;
  AppText* title_ = nullptr;
  AppText* count_ = nullptr;
  AppText* notEnough_ = nullptr;
  QWidget* channelList_ = nullptr;
  QVBoxLayout* channelRows_ = nullptr;
  TrendChart* orbChart_ = nullptr;
  TrendChart* elementChart_ = nullptr;
  QWidget* sliderBox_ = nullptr;
  QHBoxLayout* sliderRow_ = nullptr;
  AppSliderField* slider_ = nullptr;
};

}  // namespace vx::views::popovers
