/*
 * Fills the narrow status column of the exam screen and keeps it in step with the probe, the
 * stored preferences and the exam state. The work is done in rebuild(), which the provider watcher
 * runs: it goes from the device stream to the preferences to the required settings, stops at the
 * first that is not ready and shows a loader, an error or a text there. With everything present it
 * builds the measuring stack and hands the spring its pressure. stage_ remembers what is on show,
 * so a repeated rebuild leaves the existing widgets alone. A tap on the column or on the probe's
 * name leads to openProbesListPopover().
 */
#include "views/screens/patient/exam/new_eam_info_container.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_strings.h"
#include "probe_driver/probe_resolver.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_info_strings.h"
#include "views/screens/patient/exam/new_exam_measurement_graph.h"
#include "views/screens/patient/exam/new_exam_measurement_timer.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

using exam::ExamGlyph;
using exam::ExamIcon;
using providers::newExamProvider;

namespace {

// The shared pointer is taken by value, so the coroutine itself keeps the manager alive until the
// stop has finished; the caller spawns this and does not wait.
QCoro::Task<> stopReadMode(std::shared_ptr<probe::SorvaneT7Manager> manager) { co_await manager->stopReadMode(); }

// The name on the probe's button: its friendly name, its serial number until the name arrives.
QString probeLabel(const probe::SorvaneT7Device& probe) {
  // An empty name counts as missing, just like an absent one. With friendlyName "" and
  // serialNumber "123" the label is "123"; with neither, the resolver derives one from the device.
  if (probe.friendlyName && !probe.friendlyName->isEmpty()) return *probe.friendlyName;
  if (probe.serialNumber && !probe.serialNumber->isEmpty()) return *probe.serialNumber;
  return probe::ProbeResolver::resolveProbeSerialNumber(probe);
}

// Takes a view off the screen; it goes at the end of the event-loop turn.
void discard(QWidget* widget) {
  // Null is accepted, so callers need not check whether there was an old view. hide() takes the
  // widget off the screen at once, while the deferred deletion lets a widget be dropped from
  // inside its own event handler.
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
}

// A QPointer clears itself when the widget is destroyed, which is later than this call. It is set
// to null here at once because rebuild(), paintEvent() and the mouse handlers read whole_ as "a
// state covers the bar".
template <class T>
void discard(QPointer<T>& widget) {
  discard(widget.data());
  widget = nullptr;
}

// takeAt() hands the layout item to the caller, so it is deleted here; the widget belongs to its
// parent and goes through discard(). A nested layout is emptied first, because deleting it would
// leave its widgets on the parent without a layout. There the item is the layout itself, so one
// delete covers both.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    discard(item->widget());
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item;
  }
}

}  // namespace

// --- the spring's box

ExamSpringBox::ExamSpringBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("newExam.springBox"));
  setFixedSize(boxWidth, boxHeight);
  setAccessibleName(QStringLiteral("Probe pressure"));
}

// Runs at the end of a full rebuild of the bar, so equal inputs return early and cost no repaint.
void ExamSpringBox::setInputs(const exam::ExamSpringPainter::Inputs& inputs) {
  if (inputs == inputs_) return;
  inputs_ = inputs;
  // framed() reads inputs_, so the new inputs must be stored before this line.
  setAccessibleDescription(framed() ? QStringLiteral("In range") : QStringLiteral("Out of range"));
  update();
}

// Both ends belong to the window: with 20 to 40, the pressures 20 and 40 are framed and 41 is not.
bool ExamSpringBox::framed() const { return inputs_.low <= inputs_.pressure && inputs_.pressure <= inputs_.high; }

void ExamSpringBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The upright canvas turned a quarter turn clockwise about the box's centre.
  painter.save();
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90);
  // Width and height are swapped and the canvas is centred on the origin: it starts at (-25, -55)
  // and measures 50 x 110. After the turn its top edge lies along the right edge of the box, and
  // its top left corner lands at (110, 0).
  exam::ExamSpringPainter::paint(painter, QRectF(-boxHeight / 2.0, -boxWidth / 2.0, boxHeight, boxWidth), inputs_);
  // The frame below is drawn in the box's own coordinates, so the turn has to be undone first.
  painter.restore();
  if (framed()) {
    // A pen paints to both sides of its path. Moving the path in by half the pen, 1.75 of 3.5,
    // keeps the whole frame inside the widget.
    const double half = frameWidth / 2;
    painter.setPen(QPen(AppColor::pressure().active, frameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), frameRadius, frameRadius);
  }
}

// --- the weak-signal bubble

LowRssiWarningBubble::LowRssiWarningBubble(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("newExam.lowSignalBubble"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(exam_info::weakSignal);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(theme::space::m, theme::space::sm, theme::space::m, theme::space::sm);
  row->setSpacing(theme::space::sm);
  auto* icon = new ExamIcon(ExamGlyph::weakSignal, 20, errorRedColor, this);
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(theme::space::xxs);
  lines->addWidget(AppText::body(exam_info::weakSignal, {.color = errorRedColor, .fontWeight = 700}, this));
  lines->addWidget(AppText::caption(exam_info::weakSignalHint, {.color = textColor}, this));
  row->addLayout(lines, 1);
}

void LowRssiWarningBubble::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A widget cannot paint outside its own rectangle, so the card is drawn smaller and leaves a
  // margin for its shadow, widest at the bottom.
  const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -4);
  // A soft shadow under the card (elevation 4).
  for (int i = 4; i >= 1; --i) {
    // Four nearly clear layers (alpha 10 of 255) lie on top of each other, so the shade grows
    // darker towards the card. The largest, i = 4, sits 3 lower and is 1.6 wider on both sides;
    // the smallest, i = 1, sits 0.75 lower and is 0.4 wider.
    QColor shade(0, 0, 0, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(card.translated(0, i * 0.75).adjusted(-i * 0.4, 0, i * 0.4, i * 0.4), 8, 8);
  }
  painter.setBrush(Qt::white);
  painter.setPen(QPen(errorRedColor, 1.5));
  painter.drawRoundedRect(card, 8, 8);
}

// --- the info bar

NewEamInfoContainer::NewEamInfoContainer(const ScreenContext& context, exam::ExamUi ui, std::function<void()> saveExam,
                                         QWidget* parent, exam::ReadingCapture* capture)
    : QWidget(parent),
      context_(context),
      ui_(ui),
      saveExam_(std::move(saveExam)),
      capture_(capture),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("newExam.infoBar"));
  setAccessibleName(QStringLiteral("Probe status"));
  setAccessibleDescription(QStringLiteral("Opens the probe list"));
  // Not in the keyboard's chain: Tab belongs to the measurement form; the name button is reachable.
  setFocusPolicy(Qt::NoFocus);
  setFixedWidth(columnWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The normal view. showWhole() hides it instead of deleting it, so the probe status survives a
  // gap in the device stream.
  column_ = new QWidget(this);
  column_->setObjectName(QStringLiteral("newExam.infoBar.column"));
  layout_->addWidget(column_);
  auto* columnLayout = new QVBoxLayout(column_);
  columnLayout->setContentsMargins(theme::space::sm, theme::space::m, theme::space::sm, theme::space::m);
  columnLayout->setSpacing(0);
  status_ = new QWidget(column_);
  status_->setObjectName(QStringLiteral("newExam.probeStatus"));
  statusLayout_ = new QVBoxLayout(status_);
  statusLayout_->setContentsMargins(0, 0, 0, 0);
  statusLayout_->setSpacing(theme::space::xs);
  columnLayout->addWidget(status_);
  columnLayout->addStretch(1);
  contentLayout_ = new QVBoxLayout;
  contentLayout_->setSpacing(0);
  columnLayout->addLayout(contentLayout_);

  // The bubble is in no layout: it lies over the column, and placeBubble() sets its geometry by
  // hand.
  bubble_ = new LowRssiWarningBubble(this);
  bubble_->hide();
  // rebuild() uses the column, its layouts and the bubble, so the first run has to come after all
  // of them exist.
  watcher_.rebuildNow();
}

NewEamInfoContainer::~NewEamInfoContainer() = default;

// Covers the bar with `state`, a child of the bar made by the caller. While whole_ is set, the
// frame is not painted and taps open nothing; rebuild() ends this by discarding whole_ and showing
// the column again.
void NewEamInfoContainer::showWhole(QWidget* state) {
  column_->hide();
  discard(whole_);
  whole_ = state;
  layout_->addWidget(state);
  state->show();
}

// Swaps the lower part of the column and leaves the probe status above it alone. The measuring
// stack and a state widget exclude each other, so both old ones are dropped before the new one
// goes in.
void NewEamInfoContainer::showContent(QWidget* state) {
  dropMeasuring();
  discard(contentState_);
  contentState_ = state;
  contentLayout_->addWidget(state);
  state->show();
}

// Safe to call repeatedly: an existing stack is kept, so the timer, the spring and the chart live
// on while rebuilds bring new readings.
void NewEamInfoContainer::ensureMeasuring() {
  discard(contentState_);
  if (measuring_) return;
  measuring_ = new QWidget(column_);
  measuring_->setObjectName(QStringLiteral("newExam.measuring"));
  auto* stack = new QVBoxLayout(measuring_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addStretch(1);
  // capture_ is a QPointer, so a capture destroyed before the stack is built arrives here as null
  // and not as a dangling pointer.
  timer_ = new NewExamMeasurementTimer(*context_.container, saveExam_, measuring_, capture_.data());
  stack->addWidget(timer_);
  stack->addSpacing(captureGap);
  spring_ = new ExamSpringBox(measuring_);
  stack->addWidget(spring_, 0, Qt::AlignHCenter);
  stack->addSpacing(springGap);
  chart_ = new NewExamMeasurementGraph(*context_.container, measuring_);
  stack->addWidget(chart_, 0, Qt::AlignHCenter);
  contentLayout_->addWidget(measuring_);
  measuring_->show();
}

// The timer, the spring and the chart are children of measuring_ and are deleted with it. Their
// raw pointers are cleared now, because the accessors hand them out and the deletion itself comes
// later.
void NewEamInfoContainer::dropMeasuring() {
  if (!measuring_) return;
  discard(measuring_);
  measuring_ = nullptr;
  timer_ = nullptr;
  spring_ = nullptr;
  chart_ = nullptr;
}

void NewEamInfoContainer::rebuild() {
  const auto devices = watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  // An error counts here only while there is no value; with devices at hand the bar carries on.
  // The preferences below are treated the other way round: their error wins over a value.
  if (!devices.hasValue()) {
    const Stage stage = devices.hasError() ? Stage::devicesError : Stage::devicesLoading;
    // stage_ starts as devicesLoading, so on the first run the stage is no change; the test for a
    // missing whole_ is what brings up the first loader.
    if (stage != stage_ || !whole_) {
      stage_ = stage;
      dropMeasuring();
      showWhole(devices.hasError() ? static_cast<QWidget*>(new ServerErrorMessage(context_, devices.error(), {}, this))
                                   : new LoadIndicator(std::nullopt, this));
    }
    bubble_->hide();
    update();
    return;
  }
  // After a covering state, stage_ still holds one of the devices stages. The content stage
  // reached below therefore differs from it and builds its widget anew.
  discard(whole_);
  column_->show();

  const auto manager = watcher_.read(providers::sorvaneT7ManagerProvider);
  const auto id = manager->connectedDeviceId();
  // Null while no device id is connected. The code below expects that: the status shows the
  // disconnected texts, the bubble hides and the spring gets pressure 0.
  const probe::SorvaneT7DevicePtr probe = id ? devices.value().value(*id) : nullptr;
  probeStatus(probe);
  bubble_->setVisible(probe && probe->isLowSignal);
  // isVisible() is false as long as the bar itself is not on screen; resizeEvent() places the
  // bubble in that case. raise() puts it over children of the bar that were made later.
  if (bubble_->isVisible()) {
    placeBubble();
    bubble_->raise();
  }

  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto exam = watcher_.watch(newExamProvider);
  if (preferences.hasError()) {
    if (stage_ != Stage::listsError) {
      stage_ = Stage::listsError;
      showContent(new ServerErrorMessage(context_, preferences.error(), {}, column_));
    }
    return;
  }
  if (!preferences.hasValue() || !preferences.value()) {
    if (stage_ != Stage::listsLoading) {
      stage_ = Stage::listsLoading;
      showContent(new LoadIndicator(std::nullopt, column_));
    }
    return;
  }
  // The outer dereference opens the preferences and the inner one the result that holds them; both
  // were checked just above.
  const TenantPreferences& settings = **preferences.valueOrNull();
  // The capture cannot take a reading without its scale and the countdown of the mode.
  QString missing;
  // The first missing name wins, so with both absent only the scale is reported. The second name
  // depends on the exam's mode.
  for (const QString& name :
       {QStringLiteral("measurement_scale"),
        exam::modePreferenceName(exam->currentMode, QStringLiteral("measurement_method_timed_seconds"))})
    if (!settings.contains(name)) {
      missing = name;
      break;
    }
  if (!missing.isEmpty()) {
    // The stage alone is not enough: a change of mode can ask for another setting while the stage
    // stays missingSetting, and the text must then name the new one.
    if (stage_ != Stage::missingSetting || missing != missingName_) {
      stage_ = Stage::missingSetting;
      missingName_ = missing;
      auto* text = AppText::body(missingPreferenceText(missing), {.textAlign = Qt::AlignCenter}, column_);
      text->setObjectName(QStringLiteral("newExam.missingSetting"));
      showContent(text);
    }
    return;
  }
  stage_ = Stage::measuring;
  ensureMeasuring();
  const exam::PressureWindow window = exam::examPressureWindow(settings, exam->currentMode);
  spring_->setInputs({probe ? probe->pressure : 0, window.low, window.high});
}

void NewEamInfoContainer::probeStatus(const probe::SorvaneT7DevicePtr& probe) {
  const QString key =
      probe
          ? QStringLiteral("1|%1|%2|%3").arg(probeLabel(*probe)).arg(probe->batteryLevel).arg(probe->isCharging ? 1 : 0)
          : QStringLiteral("0");
  // The key holds exactly what the status shows, for example "1|Probe A|80|1" for a charging probe
  // at level 80. A rebuild that brings just a new pressure leaves the key equal, so the name
  // button is not replaced between press and release.
  if (key == shownStatus_) return;
  shownStatus_ = key;
  clearLayout(statusLayout_);
  if (!probe) {
    auto* notFound = AppText::body(exam::strings::statusNotFound,
                                   {.color = errorRedColor, .fontWeight = 700, .textAlign = Qt::AlignCenter}, status_);
    notFound->setObjectName(QStringLiteral("newExam.probeStatus.state"));
    auto* disconnected =
        AppText::body(exam::strings::statusDisconnected,
                      {.color = errorRedColor, .fontWeight = 700, .textAlign = Qt::AlignCenter}, status_);
    disconnected->setObjectName(QStringLiteral("newExam.probeStatus.connection"));
    statusLayout_->addWidget(notFound);
    statusLayout_->addWidget(disconnected);
    return;
  }
  const QString name = probeLabel(*probe);
  auto* label = AppText::body(name, {.color = QColor(Qt::white),
                                     .fontWeight = 700,
                                     .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis,
                                     .textAlign = Qt::AlignCenter});
  label->setObjectName(QStringLiteral("newExam.probeName.label"));
  auto* button =
      new AppButton(ButtonType::secondary, {.child = label, .onPressed = [this] { openProbesListPopover(); }}, status_);
  button->setObjectName(QStringLiteral("newExam.probeName"));
  // The visible label is cut to one line with an ellipsis; the accessible name carries the whole
  // text.
  button->setAccessibleName(name);
  button->setAccessibleDescription(QStringLiteral("Opens the probe list"));
  statusLayout_->addWidget(button);
  auto* connected =
      AppText::body(exam::strings::statusConnected,
                    {.color = AppColor::graphing().normal, .fontWeight = 700, .textAlign = Qt::AlignCenter}, status_);
  connected->setObjectName(QStringLiteral("newExam.probeStatus.connection"));
  statusLayout_->addWidget(connected);
  auto* batteryRow = new QWidget(status_);
  batteryRow->setObjectName(QStringLiteral("newExam.battery"));
  auto* row = new QHBoxLayout(batteryRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::xxs);
  row->addStretch(1);
  auto* battery = AppText::body(exam_info::battery(probe->batteryLevel), {.fontWeight = 700}, batteryRow);
  battery->setObjectName(QStringLiteral("newExam.battery.level"));
  row->addWidget(battery);
  if (probe->isCharging) {
    auto* bolt = new ExamIcon(ExamGlyph::bolt, 16, warningAmberColor, batteryRow);
    bolt->setObjectName(QStringLiteral("newExam.battery.charging"));
    bolt->setAccessibleName(QStringLiteral("Charging"));
    row->addWidget(bolt);
  }
  row->addStretch(1);
  statusLayout_->addWidget(batteryRow);
}

void NewEamInfoContainer::openProbesListPopover() {
  auto& exam = context_.container->notifier(newExamProvider);
  exam.setIsProbesListPopover(true);
  // Clears an id left in the exam state, so that the list does not open with a connection marked
  // as under way.
  exam.setConnectingToDeviceId(std::nullopt);
  spawn(stopReadMode(context_.container->read(providers::sorvaneT7ManagerProvider)));
  // Without a navigator the exam state is still set and read mode still stops, but no list opens.
  if (ui_.navigator) ui_.navigator->pushNamed(routes::probesList);
}

void NewEamInfoContainer::placeBubble() {
  // With the column 200 wide this gives min(240, 200 - 16) = 184, so the bubble starts at x = 200
  // - 8 - 184 = 8. Its lines may wrap at that width, which is why the height is asked for the
  // width.
  const int w = std::min(LowRssiWarningBubble::maxWidth, width() - 2 * LowRssiWarningBubble::inset);
  const int h =
      bubble_->layout()->hasHeightForWidth() ? bubble_->layout()->totalHeightForWidth(w) : bubble_->sizeHint().height();
  bubble_->setGeometry(width() - LowRssiWarningBubble::inset - w, LowRssiWarningBubble::inset, w, h);
}

void NewEamInfoContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBubble();
}

void NewEamInfoContainer::paintEvent(QPaintEvent*) {
  if (whole_) return;
  QPainter painter(this);
  painter.setPen(QPen(lightGreyColor, 1));
  painter.setBrush(backgroundLightGreyColor);
  // A pen 1 wide on half-pixel coordinates covers whole pixels, so the line stays sharp and inside
  // the widget.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void NewEamInfoContainer::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void NewEamInfoContainer::mouseReleaseEvent(QMouseEvent* event) {
  // A tap needs a left press that began on the bar and a release inside it; dragging out before
  // letting go cancels it.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // While a loader or an error covers the bar, the click is accepted but opens nothing.
  if (tap && !whole_) openProbesListPopover();
}

}  // namespace vx::views
