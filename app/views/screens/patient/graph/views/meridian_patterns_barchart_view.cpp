/*
 * Draws the baseline chart in one child widget and lays invisible buttons over its columns, which
 * pass a click on as the column's channel. The constructor builds chart and buttons once, ahead of
 * start(); rebuild() then swaps the chart's inputs and repaints. When the data changes, the old
 * data is kept so that painting can blend from old to new by the transition's progress.
 */
#include "views/screens/patient/graph/views/meridian_patterns_barchart_view.h"

#include <QPainter>

#include "providers/database_preferences_provider.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

using Painter = graph::MeridianPatternsBarchart;

namespace {

// QAbstractButton leaves paintEvent() pure virtual; the empty body keeps the bars underneath
// visible.
class ColumnButton : public QAbstractButton {
public:
  using QAbstractButton::QAbstractButton;

protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

class MeridianPatternsBarchart::Chart : public QWidget {
public:
  explicit Chart(QWidget* parent) : QWidget(parent) { setFixedHeight(int(Painter::chartHeight)); }
  Painter::Inputs inputs;
  ValueTransition transition{this};
  std::shared_ptr<const GetBarData> previous;

protected:
  void paintEvent(QPaintEvent*) override {
    if (!inputs.barData) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only this copy gets the blended data, so `inputs` keeps the real target for the next
    // comparison in rebuild().
    Painter::Inputs shown = inputs;
    shown.barData = lerpBarData(previous, inputs.barData, transition.progress());
    Painter::paint(p, QRectF(rect()), shown);
  }
};

MeridianPatternsBarchart::MeridianPatternsBarchart(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::meridianPatternsName, parent), fields_(std::move(fields)), chart_(new Chart(this)) {
  setObjectName(QStringLiteral("meridianPatternsBarchart"));
  setContent(chart_);
  for (int x = 0; x < Painter::columns; ++x) {
    auto* button = new ColumnButton(chart_);
    const QString channel = Painter::channelAt(x);
    button->setObjectName(QStringLiteral("patternColumn.") + channel);
    button->setAccessibleName(channel);
    button->setCursor(Qt::PointingHandCursor);
    // toAlignedRect() rounds outwards, so the button covers the whole column.
    button->setGeometry(Painter::columnRect(QPointF(0, 0), x).toAlignedRect());
    connect(button, &QAbstractButton::clicked, this, [this, channel] {
      if (fields_.onTap) fields_.onTap(channel);
    });
    buttons_.push_back(button);
  }
  contentHost()->setFixedHeight(int(Painter::chartHeight));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  start();
}

void MeridianPatternsBarchart::rebuild() {
  const auto scale = watchMeasurementScale();
  if (!scale) return;
  const double measurementScale = *scale;
  // Compares pointers, not contents, and has to run before the inputs are overwritten below.
  const bool newData = chart_->inputs.barData != fields_.barData;
  chart_->previous = newData ? chart_->inputs.barData : nullptr;
  chart_->inputs = {.barData = fields_.barData,
                    .chosenChannel = fields_.chosenChannel,
                    .markedChannels = fields_.markedChannels,
                    .measurementScale = measurementScale,
                    .screen = screenScaleOf(this)};
  // The first data has nothing to blend from and appears at once.
  if (newData && chart_->previous) chart_->transition.start(graph::GraphSize::medium);
  chart_->update();
  showContent();
}

}  // namespace vx::views::graphs

namespace vx::views::graphs {
QWidget* MeridianPatternsBarchart::chart() const { return chart_; }
}  // namespace vx::views::graphs
