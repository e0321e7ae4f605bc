/*
 * Shows the suggested points of one treatment under the graph columns and adds them to the
 * patient's plan on request. A change in a watched provider runs rebuild(), which shows a
 * placeholder or an error until both the points and the treatment option are there, then keeps
 * them in members and calls render(). render() fills the two channel rows, the group row and the
 * info text from those members, and a new window size runs it again. Tapped points open the
 * preview, while the add-all block starts a coroutine that has to cope with the bar being
 * destroyed at its suspension points.
 */
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_graphing_treatment_option_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/route_names.h"
#include "providers/treatment_plan_points_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/screens/patient/graph/graphing/graphing_style.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/screens/patient/treatment_plan/add_to_treatment_plan_wrapper.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views::graphing {
namespace {

namespace space = theme::space;

constexpr int slotHeight = 20;
constexpr int halvesGap = 15;
constexpr int blockWidth = 76;
constexpr int addIconSide = 22;
constexpr int toastSeconds = 5;

// The blue add-all block: "ADD ALL" over "TO TX" and, on the live bar, a white add icon.
class AddAllBlock : public QWidget {
public:
  // The fixed size matters because the block paints itself and has no layout or size hint that
  // would give it room.
  AddAllBlock(bool withIcon, QWidget* parent) : QWidget(parent), withIcon_(withIcon) {
    setFixedSize(blockWidth, GraphingBottomBar::blockHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), progressBarColor);
    const QFont font = AppTextStyle::body({.color = Qt::white, .fontWeight = 500, .height = 1.2}).font();
    p.setFont(font);
    p.setPen(Qt::white);
    // One text line takes 1.2 times the font's height, the same factor as the style above. A font
    // 15 high gives 18 per line and 36 for both, and the icon adds its side of 22 and the gap over
    // it.
    const int line = int(QFontMetrics(font).height() * 1.2);
    const int textHeight = 2 * line;
    const int total = textHeight + (withIcon_ ? space::sm + addIconSide : 0);
    // Text and icon are centred as one group, so the block without an icon has its two lines in
    // the middle.
    int top = (height() - total) / 2;
    p.drawText(QRect(0, top, width(), line), Qt::AlignCenter, strings::addAll);
    p.drawText(QRect(0, top + line, width(), line), Qt::AlignCenter, strings::toTx);
    if (!withIcon_) return;
    top += textHeight + space::sm;
    const QRectF icon((width() - addIconSide) / 2.0, top, addIconSide, addIconSide);
    p.setPen(QPen(Qt::white, 2.0));
    p.setBrush(Qt::NoBrush);
    // Drawn one unit inside its box, so that the 2 wide pen stays within the 22 by 22 square.
    p.drawEllipse(icon.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = icon.center();
    p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
  }

private:
  bool withIcon_;
};

// A row of the bar's middle part with the grey rule under it.
class RuledRow : public QWidget {
public:
  explicit RuledRow(QWidget* parent) : QWidget(parent) { setFixedHeight(GraphingBottomBar::rowHeight); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The rule takes the last pixel line of the row, y = 44 at a height of 45, as in SlotRow, so
    // the placeholder's rules sit where the loaded bar has them.
    p.fillRect(QRect(0, height() - 1, width(), 1), ruleColor);
  }
};

// Accepts null content: the placeholder passes none, and the spacing then stands in for the icon's
// height. The fixed width is the icon's width and both side margins, so the middle part starts at
// the same x with or without a button.
QWidget* infoCell(QWidget* content, QWidget* parent) {
  auto* cell = new QWidget(parent);
  auto* layout = new QVBoxLayout(cell);
  layout->setContentsMargins(space::sm, space::m, space::sm, space::m);
  if (content) layout->addWidget(content, 0, Qt::AlignTop);
  else layout->addSpacing(theme::sizes::graphing::bottomBarIconWidth);
  layout->addStretch(1);
  cell->setFixedWidth(theme::sizes::graphing::bottomBarIconWidth + 2 * space::sm);
  return cell;
}

QWidget* blockCell(QWidget* block, QWidget* parent) {
  auto* cell = new QWidget(parent);
  auto* layout = new QVBoxLayout(cell);
  layout->setContentsMargins(space::s, space::m, space::s, space::m);
  layout->addWidget(block);
  return cell;
}

}  // namespace

PointSlot::PointSlot(QWidget* parent) : QAbstractButton(parent) {
  installKitAccessibility();
  setFixedHeight(slotHeight);
  // Starts as an empty slot, so that the disabled state, the focus policy and the accessible name
  // are set before the first real point comes.
  setPoint(nullptr, 12);
}

// Switches the slot between filled and empty; null means empty. Everything that depends on the
// point is set here in one go, since slots are reused when a row gets new points, and a slot that
// was filled has to lose its text, its focus and its hand cursor again.
void PointSlot::setPoint(TreatmentPointPtr point, int fontSize) {
  point_ = std::move(point);
  setText(point_ ? point_->point : QString());
  // A reader still lists the empty slot beside the filled ones: it says there is no point there.
  setAccessibleName(point_ ? text() : strings::noPointInSlot);
  setFont(theme::font(fontSize, 700));
  // An empty slot keeps the plain cursor and takes neither the focus nor a click.
  setEnabled(point_ != nullptr);
  setFocusPolicy(point_ ? Qt::StrongFocus : Qt::NoFocus);
  if (point_) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
  update();
}

QSize PointSlot::sizeHint() const { return QSize(46, slotHeight); }

void PointSlot::paintEvent(QPaintEvent*) {
  if (!point_) return;
  QPainter p(this);
  p.setFont(font());
  p.setPen(AppTextStyle::defaultColor);
  p.setOpacity(isDown() ? 0.6 : 1.0);
  // TextDontClip lets a label that is wider than a narrow slot run over its edges instead of being
  // cut.
  p.drawText(rect(), Qt::AlignCenter | Qt::TextDontClip, text());
  if (hasFocus()) {
    p.setPen(QPen(AppTextStyle::defaultColor, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

SlotRow::SlotRow(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedHeight(GraphingBottomBar::rowHeight);
  for (int i = 0; i < slotCount; ++i) {
    auto* slot = new PointSlot(this);
    slot->setObjectName(name + QStringLiteral(".slot") + QString::number(i));
    // The point is read at the time of the tap, not captured, so setSlots() can change the points
    // without connecting again.
    connect(slot, &QAbstractButton::clicked, this, [this, slot] {
      if (slot->point()) emit pointTapped(slot->point());
    });
    slots_.push_back(slot);
  }
}

void SlotRow::setSlots(const ChannelSlots& points, int slotWidth, int fontSize) {
  slotWidth_ = slotWidth;
  // `points` holds one entry per column, and an empty entry clears its slot, so no point of the
  // earlier set stays behind.
  for (int i = 0; i < slotCount; ++i) slots_[std::size_t(i)]->setPoint(points[std::size_t(i)], fontSize);
  place();
}

void SlotRow::resizeEvent(QResizeEvent*) { place(); }

// Sets the slots by hand, as the row has no layout. With a width of 1000, slots of 46 and margins
// of 10, 1000 - 20 - 15 - 12 * 46 leaves 413 free, about 34.4 per slot. Slot 0 then starts at 10 +
// 17.2, cut to 27, and slot 6, the first after the gap, at 524. In a row too narrow for its slots
// `free` is 0: they touch, and the last ones run past the right side.
void SlotRow::place() {
  // Equal space around each slot within 10 of each side, and the gap between the halves.
  const double free = std::max(0, width() - 2 * space::m - halvesGap - slotCount * slotWidth_);
  const double around = free / slotCount;
  const int top = (height() - slotHeight) / 2;
  for (int i = 0; i < slotCount; ++i) {
    const double x = space::m + around / 2 + i * (slotWidth_ + around) + (i >= slotCount / 2 ? halvesGap : 0);
    slots_[std::size_t(i)]->setGeometry(int(x), top, slotWidth_, slotHeight);
  }
}

void SlotRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRect(0, height() - 1, width(), 1), ruleColor);
}

GraphingBottomBar::GraphingBottomBar(const ScreenContext& context, std::shared_ptr<const Treatment> treatment,
                                     QString graphName, QWidget* parent)
    : QWidget(parent),
      context_(context),
      treatment_(std::move(treatment)),
      graphName_(std::move(graphName)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("graphingBottomBar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  layout->addWidget(slot_);
  // For a bar built without a parent, window() is the bar itself, so this is a first value;
  // resizeEvent() takes the size of the real window once the bar stands in it.
  if (window()) windowSize_ = window()->size();
  // Comes last because rebuild() runs inside this call and needs slot_.
  watcher_.rebuildNow();
}

QWidget* GraphingBottomBar::buildBar() {
  bar_ = new QWidget;
  bar_->setObjectName(QStringLiteral("graphingBottomBar.bar"));
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  infoButton_ = new InfoButton(InfoButton::Options{.title = strings::suggestedPoints,
                                                   .content =
                                                       [this] {
                                                         // Reads info_ when the content is asked for, so it
                                                         // shows the text that render() set last, not the one
                                                         // from the time the button was built.
                                                         auto* view = new MarkdownView(info_);
                                                         view->setObjectName(QStringLiteral("graphingBottomBar.info"));
                                                         return view;
                                                       },
                                                   .iconSize = 17});
  infoButton_->setObjectName(QStringLiteral("graphingBottomBar.infoButton"));
  row->addWidget(infoCell(infoButton_, bar_));

  auto* middle = new QWidget(bar_);
  auto* rows = new QVBoxLayout(middle);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  primary_ = new SlotRow(QStringLiteral("graphingBottomBar.primary"), middle);
  secondary_ = new SlotRow(QStringLiteral("graphingBottomBar.secondary"), middle);
  group_ = new QWidget(middle);
  group_->setObjectName(QStringLiteral("graphingBottomBar.group"));
  group_->setFixedHeight(rowHeight);
  auto* groupLayout = new QHBoxLayout(group_);
  groupLayout->setContentsMargins(0, 0, 0, 0);
  groupLayout->setSpacing(0);
  rows->addWidget(primary_);
  rows->addWidget(secondary_);
  rows->addWidget(group_);
  rows->addStretch(1);
  connect(primary_, &SlotRow::pointTapped, this, &GraphingBottomBar::openPreview);
  connect(secondary_, &SlotRow::pointTapped, this, &GraphingBottomBar::openPreview);
  row->addWidget(middle, 1);

  addAll_ = new AddToTreatmentPlanWrapper(
      addAllKey, [this](const QString& key) { addAll(key); }, new AddAllBlock(true, nullptr), strings::addAllName);
  row->addWidget(blockCell(addAll_, bar_));
  return bar_;
}

// Watches patient, option and points before the first return, so that a change in one of them runs
// this again even while a placeholder shows. Points that load are handled first, then a failure or
// a missing value of either source; the bar is built after both have passed.
void GraphingBottomBar::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  // Without a patient the bar still shows its points, but no plan is watched, and an add ends in
  // the "not added" toast.
  patientId_ = patient ? patient->id : std::nullopt;
  // Today's plan is watched from the start, so that an add finds it loaded.
  if (patientId_) watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
  const auto option = watcher_.watch(providers::currentGraphingTreatmentOptionProvider);
  const auto points = watcher_.watch(providers::treatmentPlanPointsProvider(treatment_));
  const AsyncSlotOptions placeholder{.loading = [] { return loadingGraphingBottomBarWidget(true); }};
  // Recomputed points show the placeholder, not the earlier points.
  if (points.isLoading()) {
    slot_->show(QStringLiteral("loading"), [] { return loadingGraphingBottomBarWidget(true); });
    return;
  }
  if (!slot_->showAsyncState(context_, points, placeholder)) return;
  if (!slot_->showAsyncState(context_, option, placeholder)) return;
  // Both values are there at this point: the two checks above return early otherwise.
  points_ = *points.valueOrNull();
  option_ = *option.valueOrNull();
  slot_->showData([this] { return buildBar(); });
  render();
}

void GraphingBottomBar::setWindowSize(QSize size) {
  // render() builds the group row anew, so a resize of the bar that leaves the window's size as it
  // was stops here.
  if (size == windowSize_) return;
  windowSize_ = size;
  if (bar_ && points_) render();
}

void GraphingBottomBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (window()) setWindowSize(window()->size());
}

// Fills the bar from points_, windowSize_ and graphName_. It keeps the channel rows and their
// slots and gives them new contents, but makes the widgets of the group row again, because their
// number changes with the recommendation.
void GraphingBottomBar::render() {
  if (!points_ || !bar_) return;
  // The graph's name decides which channel stands in which column, so the same points land in
  // other slots under another graph.
  const QStringList order = columnOrder(graphName_);
  const auto joined = [](const TreatmentPointList& a, const TreatmentPointList& b) {
    TreatmentPointList out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  const int width = slotWidth(windowSize_.width());
  // Wide windows get the larger label: 1280 by 720 gives 12, while 720 by 1280, and a square
  // window too, gives 10.
  const int fontSize = windowSize_.width() > windowSize_.height() ? 12 : 10;
  primary_->setSlots(channelSlots(joined(points_->primaryFirstHalf, points_->primarySecondHalf), order), width,
                     fontSize);
  secondary_->setSlots(channelSlots(joined(points_->secondaryFirstHalf, points_->secondarySecondHalf), order), width,
                       fontSize);
  info_ = suggestedPointsInfo(points_->recommendation);

  // The group points, each but the last followed by ", ".
  qDeleteAll(group_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  // The cast holds because buildBar() gives group_ a QHBoxLayout. takeAt() passes ownership of the
  // item to the caller, hence the delete; the loop also removes the two stretches, which would
  // otherwise add up with each render.
  auto* layout = static_cast<QHBoxLayout*>(group_->layout());
  while (layout->count()) delete layout->takeAt(0);
  const TreatmentPointList groupPoints =
      points_->recommendation ? points_->recommendation->groupPoints : TreatmentPointList{};
  group_->setVisible(!groupPoints.empty());
  layout->addStretch(1);
  for (std::size_t i = 0; i < groupPoints.size(); ++i) {
    if (!groupPoints[i]) continue;
    auto* slot = new PointSlot(group_);
    slot->setObjectName(QStringLiteral("graphingBottomBar.group.point") + QString::number(i));
    slot->setPoint(groupPoints[i], 12);
    // Measured after setPoint(), which sets both the text and the font used here.
    slot->setFixedWidth(QFontMetrics(slot->font()).horizontalAdvance(slot->text()) + theme::space::xxs);
    // Captures its own copy of the pointer, as the list is a local that is gone when the tap
    // comes.
    connect(slot, &QAbstractButton::clicked, this, [this, point = groupPoints[i]] { openPreview(point); });
    layout->addWidget(slot);
    // Three points give two separators, as in "A, B, C".
    if (i + 1 < groupPoints.size()) {
      // The separator is text between the points, not a slot of its own.
      auto* comma = new QLabel(QStringLiteral(", "), group_);
      comma->setFont(slot->font());
      QPalette palette = comma->palette();
      palette.setColor(QPalette::WindowText, AppTextStyle::defaultColor);
      comma->setPalette(palette);
      comma->setFixedWidth(QFontMetrics(comma->font()).horizontalAdvance(comma->text()));
      layout->addWidget(comma);
    }
  }
  layout->addStretch(1);
}

void GraphingBottomBar::openPreview(const TreatmentPointPtr& point) {
  // The navigator is optional in the context; without one a tap does nothing.
  if (!point || !context_.ui.navigator) return;
  context_.ui.navigator->pushNamed(routes::pointPreview, pointPreviewQuery(*point, option_));
}

void GraphingBottomBar::addAll(const QString& key) {
  // A QCoro task runs at once up to its first suspension, so runAddAll() sets adding_ before this
  // method returns, and a second tap already finds it set.
  if (adding_) return;
  spawn(runAddAll(this, key));
}

// Static, with a guarded pointer, because the bar can be destroyed while the coroutine waits;
// `self` is therefore checked again after a wait before its members are used. The container and
// the toasts are copied into locals for the same reason.
QCoro::Task<> GraphingBottomBar::runAddAll(QPointer<GraphingBottomBar> self, QString key) {
  if (!self || !self->points_ || !self->isVisible()) co_return;
  self->adding_ = true;
  state::ProviderContainer* container = self->context_.container;
  providers::Toasts* toasts = self->context_.ui.toasts;
  const auto finish = [&self] {
    if (self) self->adding_ = false;
  };
  // The flight to the plan tab and its bounce come first, when the page frame has handed one over.
  auto flight = flyToTreatmentPlan(container, key, self.data());
  co_await std::move(flight);
  if (!self) co_return;

  // Copied after the flight, so these are the points shown when it ends. The copy also stays as it
  // is if a rebuild replaces points_ during the waits below.
  TreatmentPlanPoints points = *self->points_;
  const TreatmentPointList groupPoints =
      points.recommendation ? points.recommendation->groupPoints : TreatmentPointList{};
  const QStringList texts = packedPoints(points.getAllCurrentPoints(groupPoints));
  const std::optional<QString> patientId = self->patientId_;
  if (texts.isEmpty()) {
    if (toasts) toasts->showError(strings::noPointsToAdd, toastSeconds);
    finish();
    co_return;
  }
  // Stays empty when there is no patient. Only a plain true counts as success further down, so an
  // empty value and false both show the "not added" toast.
  std::optional<bool> added;
  try {
    if (patientId) {
      const auto member = providers::currentTreatmentPlanProvider(*patientId);
      // Today's plan may still be on its way: the add waits for it.
      auto plan = container->future(member);
      co_await plan;
      // A bar that goes away while the plan loads ends the add before any request is made. Once
      // addPoints() has been called, a vanished bar merely means that no toast shows.
      if (!self) co_return;
      auto request = container->notifier(member).addPoints(texts);
      added = co_await request;
    }
  } catch (...) {
    // The failure is logged even if the bar is gone; the toast needs the bar alive.
    const QString reason = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("Adding the suggested points failed: ") + reason, {.type = LogType::both});
    if (self && toasts) toasts->showError(reason, toastSeconds);
    finish();
    co_return;
  }
  if (!self) co_return;
  if (toasts) {
    if (added == true) toasts->showTips(strings::pointsAdded, toastSeconds);
    else toasts->showError(strings::pointsNotAdded, toastSeconds);
  }
  finish();
}

QWidget* loadingGraphingBottomBarWidget(bool showLoadIndicator, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("graphingBottomBar.placeholder"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* left = infoCell(nullptr, bar);
  left->setContentsMargins(space::l - space::sm, 0, space::l - space::sm, 0);
  row->addWidget(left);
  auto* middle = new QWidget(bar);
  auto* rows = new QVBoxLayout(middle);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(new RuledRow(middle));
  auto* second = new RuledRow(middle);
  if (showLoadIndicator) {
    auto* secondLayout = new QHBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    auto* indicator = new LoadIndicator(std::nullopt, second);
    indicator->setObjectName(QStringLiteral("graphingBottomBar.placeholder.loading"));
    secondLayout->addWidget(indicator);
  }
  rows->addWidget(second);
  // Leaves the height of the group row blank, so the placeholder keeps the three row heights of
  // the bar.
  rows->addSpacing(GraphingBottomBar::rowHeight);
  rows->addStretch(1);
  row->addWidget(middle, 1);
  row->addWidget(blockCell(new AddAllBlock(false, nullptr), bar));
  return bar;
}

}  // namespace vx::views::graphing
