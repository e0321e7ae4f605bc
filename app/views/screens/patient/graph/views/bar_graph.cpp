/*
 * Assembles a bar graph view from an optional legend and a canvas that paints the charts, moves
 * bars between two sets of data and turns mouse input into touch events. BarGraph::rebuild gathers
 * data, measurement scale and pictures into one inputs value, sets the height and hands the inputs
 * to the canvas with the data shown before. Hit testing, the accessible buttons and painting all
 * lay themselves out from those inputs, which keeps them in step. Pictures arrive later, and each
 * one triggers another rebuild.
 */
#include "views/screens/patient/graph/views/bar_graph.h"

#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/database_preferences_provider.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"
#include "views/shared/images/image_painter.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphs {

using graph::BarGraphView;
using graph::GraphBarChart;
using graph::GraphSize;
using graph::GraphType;

// Remembers the page that is on top at the time of the call, so it has to be called while the
// widget's own page is the top one. If that page has id 5 and a pop-over with id 6 opens, the
// answer is false until 5 is current again. Without a router the result is an empty function,
// which BarChartTouch reads as allowed.
std::function<bool()> onTopPageOf(const ScreenContext& context) {
  QPointer<AppRouter> router = context.router;
  if (!router) return {};
  const quint64 page = router->current().id;
  return [router, page] { return !router || router->current().id == page; };
}

void loadAssetPicture(QObject* context, const QString& assetPath, std::function<void(QImage)> done) {
  // As a child of the context, the watcher is destroyed with it, and `done` is then not called.
  auto* watcher = new QFutureWatcher<QImage>(context);
  QObject::connect(watcher, &QFutureWatcher<QImage>::finished, context, [watcher, done = std::move(done)] {
    QImage image;
    try {
      // result() throws again whatever exception the future holds.
      image = watcher->result();
    } catch (...) {
      // A picture that cannot be read leaves its place empty; the cache tries it again next time.
    }
    watcher->deleteLater();
    done(image);
  });
  // Set after the connection is made, so that a future which has already finished is still
  // reported.
  watcher->setFuture(getCachedAssetImage(assetPath));
}

BarGroupButton::BarGroupButton(BarGroup group, QWidget* parent) : QAbstractButton(parent), group_(group) {
  // Mouse presses fall through to the canvas, which alone can tell a tap from a long press.
  // Keyboard and screen reader clicks still reach the button.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::TabFocus);
}

BarGraphCanvas::BarGraphCanvas(GraphType type, BarChartTouch::Setup touch, QWidget* parent)
    : QWidget(parent), type_(type), touch_(std::move(touch)), transition_(this) {
  setObjectName(QStringLiteral("graphCanvas"));
  // Without tracking, Qt sends moves only while a button is held, and neither the hand cursor nor
  // the hovered group would follow the pointer.
  setMouseTracking(true);
}

BarGraphCanvas::~BarGraphCanvas() { cancelLongPress(); }

void BarGraphCanvas::setInputs(graph::BarGraphInputs inputs, std::shared_ptr<const GetBarData> previous) {
  // Compares pointers, not contents, and has to do so before the inputs are overwritten. A rebuild
  // for a newly arrived picture brings the same data and starts no transition.
  const bool newData = inputs.barData != inputs_.barData;
  inputs_ = std::move(inputs);
  previous_ = std::move(previous);
  if (newData && previous_) transition_.start(inputs_.customGraphSize);
  placeButtons();
  update();
}

std::optional<BarGroup> BarGraphCanvas::groupAt(QPointF point) const {
  if (!inputs_.barData) return std::nullopt;
  // Uses the same full canvas rectangle as paintEvent; another one would shift the hit areas away
  // from the bars.
  const auto hit = BarGraphView::barGroupAt(type_, QRectF(rect()), inputs_, point);
  if (!hit) return std::nullopt;
  return BarGroup{hit->leftChart, hit->group};
}

QRectF BarGraphCanvas::groupRect(BarGroup group) const {
  if (!inputs_.barData) return {};
  const auto layout = BarGraphView::layout(type_, QRectF(rect()), inputs_);
  const QRectF chart = group.leftChart ? layout.leftChart : layout.rightChart;
  if (chart.isEmpty()) return {};
  const auto chartInputs = BarGraphView::chartInputs(type_, group.leftChart, inputs_);
  const auto chartLayout = GraphBarChart::layout(chart, chartInputs);
  // A group without a place in the layout gets an empty rectangle, as does a chart that is not
  // drawn.
  if (group.group < 0 || static_cast<std::size_t>(group.group) >= chartLayout.groupLeft.size()) return {};
  const double left = chartLayout.groupLeft[static_cast<std::size_t>(group.group)];
  const double slop = GraphBarChart::touchSlop;
  // The slop widens both sides: a group at 100 that is 20 wide, with a slop of 4, would run from
  // 96 to 124.
  return QRectF(left - slop, chartLayout.plot.top(), chartLayout.groupWidth() + 2 * slop, chartLayout.plot.height());
}

QString BarGraphCanvas::groupName(BarGroup group) const {
  const auto chartInputs = BarGraphView::chartInputs(type_, group.leftChart, inputs_);
  const auto left = GraphBarChart::leftSideBars(chartInputs);
  const auto right = GraphBarChart::rightSideBars(chartInputs);
  const auto i = static_cast<std::size_t>(group.group);
  const QString channel = touch_.channelAt(group);
  QString state;
  if (inputs_.barData && inputs_.barData->treatment)
    if (const auto record = inputs_.barData->treatment->meridianNamed(channel)) state = record->state;
  // Reads like "X, left 45, right 52, Low", with a dash for a side that has no bar. The four texts
  // go in with one arg() call, so a percent sign in one of them is not taken for a placeholder.
  return QStringLiteral("%1, left %2, right %3, %4")
      .arg(channel, i < left.size() ? QString::number(left[i].value) : QStringLiteral("-"),
           i < right.size() ? QString::number(right[i].value) : QStringLiteral("-"), state);
}

void BarGraphCanvas::placeButtons() {
  // Buttons exist only while there is something to press: a chart that is not interactive, or has
  // no data, loses them.
  if (!touch_.touchEnabled() || !inputs_.barData) {
    for (auto* b : buttons_) b->deleteLater();
    buttons_.clear();
    return;
  }
  // Left chart first, then right; the buttons are made in this order, which Qt also uses as their
  // default Tab order.
  std::vector<BarGroup> groups;
  for (const bool left : {true, false}) {
    if (!left && type_ == GraphType::byElement) continue;
    const auto channels = graph::chartChannels(type_, left);
    for (std::size_t i = 0; i < channels.size(); ++i) groups.push_back({left, static_cast<int>(i)});
  }
  // Buttons are kept while their number fits, so new data or a resize does not take the keyboard
  // focus from them.
  if (buttons_.size() != groups.size()) {
    for (auto* b : buttons_) b->deleteLater();
    buttons_.clear();
    for (const BarGroup& g : groups) {
      auto* button = new BarGroupButton(g, this);
      button->setObjectName(QStringLiteral("barGroup.") + touch_.channelAt(g));
      connect(button, &QAbstractButton::clicked, this, [this, g] {
        // A click is played as a whole tap: in EAM mode tapDown makes this the remembered group,
        // and tapUp opens the channel information.
        touch_.pointer(BarChartTouch::Event::tapDown, g);
        touch_.pointer(BarChartTouch::Event::tapUp, g);
      });
      button->show();
      buttons_.push_back(button);
    }
  }
  for (auto* button : buttons_) {
    // Place and name are renewed on each call, since both the layout and the values may have
    // changed. Rounding goes outward, so the button covers the whole group.
    button->setGeometry(groupRect(button->group()).toAlignedRect());
    button->setAccessibleName(groupName(button->group()));
  }
}

void BarGraphCanvas::paintEvent(QPaintEvent*) {
  if (!inputs_.barData) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  graph::BarGraphInputs shown = inputs_;
  // Only this copy holds the blended values. inputs_ keeps the final data, so hit tests and button
  // names do not depend on how far the transition is.
  shown.barData = lerpBarData(previous_, inputs_.barData, transition_.progress());
  BarGraphView::paint(type_, painter, QRectF(rect()), shown);
}

void BarGraphCanvas::resizeEvent(QResizeEvent*) {
  // Refreshed before the buttons are placed, because their rectangles are worked out from inputs_.
  inputs_.screen = screenScaleOf(this);
  placeButtons();
}

void BarGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
  const auto at = groupAt(event->position());
  setCursor(at && touch_.touchEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  touch_.pointer(event->buttons() & Qt::LeftButton ? BarChartTouch::Event::panDown : BarChartTouch::Event::hover, at);
}

void BarGraphCanvas::mousePressEvent(QMouseEvent* event) {
  const auto at = groupAt(event->position());
  if (event->button() == Qt::RightButton) {
    // The press names its group before the secondary click reads the remembered one.
    touch_.pointer(BarChartTouch::Event::tapDown, at);
    touch_.secondaryClick();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  cancelLongPress();
  // The long press acts on the group under the press, even if the pointer has moved by the time it
  // fires.
  pressed_ = at;
  longPressed_ = false;
  touch_.pointer(BarChartTouch::Event::tapDown, at);
  QPointer<BarGraphCanvas> self(this);
  longPress_ = clock().schedule(std::chrono::milliseconds(longPressMs), this, [self] {
    if (!self) return;
    // The timer has fired, so its id is dropped and the coming release has nothing to cancel.
    self->longPress_ = 0;
    self->longPressed_ = true;
    self->touch_.pointer(BarChartTouch::Event::longPressStart, self->pressed_);
  });
}

void BarGraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  cancelLongPress();
  // The release after a long press is swallowed, otherwise it would also open the channel
  // information. Let go after 200 ms, the timer is cancelled and the release is a tap; after 700
  // ms the long press has already run. This holds outside EAM mode too.
  if (longPressed_) {
    longPressed_ = false;
    return;
  }
  touch_.pointer(BarChartTouch::Event::tapUp, groupAt(event->position()));
}

void BarGraphCanvas::leaveEvent(QEvent*) { unsetCursor(); }

void BarGraphCanvas::cancelLongPress() {
  // An id of 0 means that no timer is pending, so calling this twice does no harm.
  if (longPress_) clock().cancel(longPress_);
  longPress_ = 0;
}

QString BarGraph::graphName(GraphType type) {
  switch (type) {
    case GraphType::baseline: return QStringLiteral("Baseline");
    case GraphType::yinYang: return QStringLiteral("Yin/Yang");
    case GraphType::energyCycle: return QStringLiteral("Energy Cycle");
    case GraphType::byElement: return QStringLiteral("By Element");
  }
  return {};
}

namespace {

QString accessibleNameOf(GraphType type) {
  switch (type) {
    case GraphType::baseline: return text::baselineName;
    case GraphType::yinYang: return text::yinYangName;
    case GraphType::energyCycle: return text::energyCycleName;
    case GraphType::byElement: return text::byElementName;
  }
  return {};
}

}  // namespace

BarGraph::BarGraph(GraphType type, const ScreenContext& context, BarGraphFields fields, QWidget* parent)
    : GraphViewBase(context, accessibleNameOf(type), parent), type_(type), fields_(std::move(fields)) {
  // Slash and space are removed for the object name: "Yin/Yang" gives "YinYangGraph" and "By
  // Element" gives "ByElementGraph".
  setObjectName(graphName(type).remove(QLatin1Char('/')).remove(QLatin1Char(' ')) + QStringLiteral("Graph"));
  BarChartTouch::Setup touch{.type = type,
                             .size = fields_.customGraphSize,
                             .interactive = fields_.interactive,
                             .analysis = fields_.barData ? fields_.barData->treatment : nullptr,
                             .context = context,
                             .view = this,
                             .onTopPage = onTopPageOf(context)};
  canvas_ = new BarGraphCanvas(type, std::move(touch), this);
  setContent(canvas_);

  auto* column = new QVBoxLayout(this);
  const bool responsive = fields_.customGraphSize == GraphSize::responsiveOnGraphingScreen;
  column->setContentsMargins(0, 0, responsive ? int(BarGraphView::graphingScreenRightPadding) : 0, 0);
  column->setSpacing(0);
  // A baseline thumbnail gets no legend even when one is asked for.
  const bool legend =
      fields_.showLegend && !(type == GraphType::baseline && fields_.customGraphSize == GraphSize::thumbnail);
  if (legend) {
    legend_ = new GraphColorsLegend(context,
                                    {.exam = fields_.exam,
                                     .compact = false,
                                     .showHeader = true,
                                     .graphName = graphName(type),
                                     .treatment = fields_.barData ? fields_.barData->treatment : nullptr,
                                     .showDeliveryInfo = type == GraphType::baseline && !fields_.interactive},
                                    this);
    column->addWidget(legend_);
    column->addSpacing(type == GraphType::baseline || type == GraphType::yinYang ? theme::space::lMinus
                                                                                 : theme::space::m);
  }
  // On the graphing screen the graph takes all the height the legend leaves; at other sizes
  // rebuild fixes its height.
  column->addWidget(contentHost(), responsive ? 1 : 0);
  if (!responsive) column->addStretch(0);
  setSizePolicy(QSizePolicy::Expanding, responsive ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  loadPictures();
  start();
}

void BarGraph::loadPictures() {
  const std::pair<const char*, QImage graph::BarGraphPictures::*> assets[] = {
      {"assets/svg/hand.svg", &graph::BarGraphPictures::hand},
      {"assets/svg/foot.svg", &graph::BarGraphPictures::foot},
      {"assets/svg/yin.svg", &graph::BarGraphPictures::yin},
      {"assets/svg/yang.svg", &graph::BarGraphPictures::yang}};
  // Each picture is stored through its member pointer as it arrives, in whatever order, and the
  // rebuild passes it on to the canvas. Until then its image is null.
  for (const auto& [path, member] : assets) {
    loadAssetPicture(this, QString::fromLatin1(path), [this, member](QImage image) {
      pictures_.*member = std::move(image);
      watcher().rebuildNow();
    });
  }
}

void BarGraph::setBarData(std::shared_ptr<const GetBarData> barData) {
  fields_.barData = std::move(barData);
  rebuild();
}

void BarGraph::rebuild() {
  const auto scale = watchMeasurementScale();
  // Leaves before shownData_ changes, so the next complete pass still knows which data the canvas
  // last received.
  if (!scale) return;
  const double measurementScale = *scale;

  graph::BarGraphInputs inputs{
      .screening = fields_.exam && fields_.exam->screeningMode.value_or(false),
      .customGraphSize = fields_.customGraphSize,
      .barData = fields_.barData,
      .measurementScale = measurementScale,
      .screen = screenScaleOf(this),
      .pictures = pictures_,
      .print = {},
  };
  const auto height = BarGraphView::preferredHeight(type_, inputs);
  // A preferred height of 211.3 becomes 212. Without one, both limits are opened again, since
  // setFixedHeight would have set them both.
  if (height) {
    contentHost()->setFixedHeight(static_cast<int>(std::ceil(*height)));
  } else {
    contentHost()->setMinimumHeight(0);
    contentHost()->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  // Read before shownData_ is replaced. The canvas gets null on the first pass and when the data
  // is the same, and then has nothing to move the bars from.
  const auto previous = shownData_;
  shownData_ = fields_.barData;
  canvas_->setInputs(std::move(inputs), previous == fields_.barData ? nullptr : previous);
  showContent();
}

}  // namespace vx::views::graphs
