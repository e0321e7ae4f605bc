#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "data_layer/models/exam.h"
#include "utils/clock.h"
#include "painting/graph/bar_graph_views.h"
#include "views/screens/patient/graph/views/bar_chart_touch.h"
#include "views/screens/patient/graph/views/graph_view_base.h"

namespace vx::views::graphs {

class GraphColorsLegend;

// The fields every bar graph view is built with.
struct BarGraphFields {
  std::shared_ptr<const Exam> exam{};
  graph::GraphSize customGraphSize = graph::GraphSize::medium;
  bool showLegend = false;
  bool interactive = false;
  std::shared_ptr<const GetBarData> barData{};  // of the view's graph type
};

// One bar group of an interactive chart as a screen reader sees it: a button named by the
// channel, its side values and its state; pressing it taps the group. The pointer goes to the
// chart below it.
class BarGroupButton : public QAbstractButton {
  Q_OBJECT
public:
  BarGroupButton(BarGroup group, QWidget* parent);
  BarGroup group() const { return group_; }

protected:
  void paintEvent(QPaintEvent*) override {}

private:
  BarGroup group_;
};

// The drawing of a bar graph view (its headers and one or two charts) and its pointer handling.
class BarGraphCanvas : public QWidget {
  Q_OBJECT
public:
  static constexpr int longPressMs = 500;

  BarGraphCanvas(graph::GraphType type, BarChartTouch::Setup touch, QWidget* parent);
  ~BarGraphCanvas() override;

  void setInputs(graph::BarGraphInputs inputs, std::shared_ptr<const GetBarData> previous);
  const graph::BarGraphInputs& inputs() const { return inputs_; }
  BarChartTouch& touch() { return touch_; }
  // The bar group under a point of the canvas.
  std::optional<BarGroup> groupAt(QPointF point) const;
  // The rectangle of a group's two bars (with the touch slop), in canvas coordinates.
  QRectF groupRect(BarGroup group) const;
  const std::vector<BarGroupButton*>& groupButtons() const { return buttons_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void placeButtons();
  void cancelLongPress();
  QString groupName(BarGroup group) const;

  graph::GraphType type_;
  BarChartTouch touch_;
  graph::BarGraphInputs inputs_;
  std::shared_ptr<const GetBarData> previous_{};
  ValueTransition transition_;
  std::vector<BarGroupButton*> buttons_;
  Clock::TimerId longPress_ = 0;
  std::optional<BarGroup> pressed_{};
  bool longPressed_ = false;
};

// The four bar graph views: the colour legend above (when asked for), then the graph, which
// stands in for the kit's skeleton while the tenant settings load, their error, or "No preference
// measurement_scale found". Sized by its GraphSize: a fixed height, or the height it is given on
// the graphing screen (with 40 of padding on its right).
class BarGraph : public GraphViewBase {
  Q_OBJECT
public:
  BarGraph(graph::GraphType type, const ScreenContext& context, BarGraphFields fields, QWidget* parent = nullptr);

  graph::GraphType type() const { return type_; }
  const BarGraphFields& fields() const { return fields_; }
  // Shows other bar data (a reloaded exam): the bars move to their new values.
  void setBarData(std::shared_ptr<const GetBarData> barData);
  BarGraphCanvas* canvas() const { return canvas_; }
  GraphColorsLegend* legend() const { return legend_; }
  // The graph's name in the legend: "Baseline", "Yin/Yang", "Energy Cycle", "By Element".
  static QString graphName(graph::GraphType type);

protected:
  void rebuild() override;

private:
  void loadPictures();

  graph::GraphType type_;
  BarGraphFields fields_;
  BarGraphCanvas* canvas_;
  GraphColorsLegend* legend_ = nullptr;
  graph::BarGraphPictures pictures_;
  std::shared_ptr<const GetBarData> shownData_{};
};

class BaselineGraph : public BarGraph {
public:
  BaselineGraph(const ScreenContext& c, BarGraphFields f, QWidget* parent = nullptr)
      : BarGraph(graph::GraphType::baseline, c, std::move(f), parent) {}
};
class YinYangGraph : public BarGraph {
public:
  YinYangGraph(const ScreenContext& c, BarGraphFields f, QWidget* parent = nullptr)
      : BarGraph(graph::GraphType::yinYang, c, std::move(f), parent) {}
};
class EnergyCycleGraph : public BarGraph {
public:
  EnergyCycleGraph(const ScreenContext& c, BarGraphFields f, QWidget* parent = nullptr)
      : BarGraph(graph::GraphType::energyCycle, c, std::move(f), parent) {}
};
class ByElementGraph : public BarGraph {
public:
  ByElementGraph(const ScreenContext& c, BarGraphFields f, QWidget* parent = nullptr)
      : BarGraph(graph::GraphType::byElement, c, std::move(f), parent) {}
};

// Whether the page a widget stands on is the router's top page: the top entry when the widget
// was made stays the top one. True without a router.
std::function<bool()> onTopPageOf(const ScreenContext& context);

// Calls `done` on the UI thread with a decoded asset picture from the shared asset cache, unless
// `context` is gone by then; a picture that cannot be loaded gives a null image.
void loadAssetPicture(QObject* context, const QString& assetPath, std::function<void(QImage)> done);

}  // namespace vx::views::graphs
