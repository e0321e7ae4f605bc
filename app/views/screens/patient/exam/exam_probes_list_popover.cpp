/*
 * Shows the probe picker either as a panel sliding in over the exam or embedded in place of the
 * exam's body. Provider changes reach rebuild, which asks the controller which view applies,
 * compares a text key with what is already shown, and then goes to showState for a single status
 * widget or to showList for the device rows. Taps go back to the controller, whose moves pass
 * through SlidingNavigator so that the pop-over can slide out before its page closes. Geometry is
 * set by hand in place, which runs on each slide step, resize and change of content.
 */
#include "views/screens/patient/exam/exam_probes_list_popover.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "exam_flow/exam_strings.h"
#include "painting/graph/painter_conventions.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/probe_firmware_update_alert_active_provider.h"
#include "providers/probe_firmware_upgrade_in_progress_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_info_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/status/bluetooth_state_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

using exam::ExamGlyph;
using exam::ExamIcon;
using exam::ProbePickerController;
using View = ProbePickerController::View;

namespace {

// Hides at once but deletes from the event loop, because the widget may be the very button whose
// click led to this rebuild. Null is accepted, since layout spacers carry no widget.
void discard(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
}

// The probe picture, decoded once.
const QImage& probePicture() {
  // A function-local static: the picture is decoded on the first paint that needs it and shared by
  // the rows after that. It is requested at twice the icon size, which leaves pixels in hand for
  // high-density screens.
  static const QImage picture =
      graph::decodeAssetPicture(QString::fromLatin1(ExamProbeEntry::iconAsset), 2 * ExamProbeEntry::iconSize);
  return picture;
}

// The panel takes every tap inside it: only a tap on the dimmed background closes the pop-over.
class PickerPanel final : public QWidget {
public:
  explicit PickerPanel(QWidget* parent) : QWidget(parent) {}

protected:
  // Accepting the press and the release keeps them from propagating to the pop-over, where the
  // pair would count as a tap on the background.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Three nested rounded rectangles build the shadow: i = 3 fills nearly the whole widget, i = 1
    // is inset by 2 at the sides and 3 at the top. The white panel is drawn last with an inset of
    // 3.5, leaving the rings visible around it; the half pixel centres its 1-pixel border on whole
    // pixels.
    for (int i = 3; i >= 1; --i) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(probeListShadowRingColor);
      painter.drawRoundedRect(QRectF(rect()).adjusted(3 - i, 3 - i + 1, i - 3, i - 3), 8, 8);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen(lighterGreyColor, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 8, 8);
  }
};

// A small spinner that keeps turning beside "Other devices".
LoadIndicator* smallSpinner(QWidget* parent) {
  auto* spinner = new LoadIndicator(2.0, parent);
  spinner->setFixedSize(theme::sizes::exam::probeSpinnerSide, theme::sizes::exam::probeSpinnerSide);
  spinner->setObjectName(QStringLiteral("probesList.scanning"));
  spinner->setAccessibleName(QStringLiteral("Looking for probes"));
  return spinner;
}

}  // namespace

// --- one entry

ExamProbeEntry::ExamProbeEntry(ProbePickerController::Entry entry, std::optional<ProbePickerController::Status> status,
                               QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)), status_(std::move(status)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Names come from the probe or the records: plain text, never markup.
  setText(entry_.title);
  // Screen readers get the title and the status in one phrase: title "P1" with lines "a" and "b"
  // is spoken as "P1, a b".
  QString spoken = entry_.title;
  if (status_) spoken += QStringLiteral(", ") + status_->lines.join(QLatin1Char(' '));
  setAccessibleName(spoken);
}

// Decides the look alone: an inactive row is drawn faded but still emits clicks, and the
// controller decides what a tap on it does.
bool ExamProbeEntry::active() const { return entry_.availableToConnect || entry_.connected == true; }

QSize ExamProbeEntry::sizeHint() const {
  // A row without status counts as one line, 14 + 16 = 30, and is raised to the minimum of 44. Two
  // status lines give 46, so the row grows from the second line on.
  const int lines = status_ ? int(status_->lines.size()) : 1;
  return QSize(360, std::max(44, 14 + lines * 16));
}

void ExamProbeEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (hasFocus() || underMouse()) painter.fillRect(rect().adjusted(0, 0, 0, -1), backgroundLightGreyColor);
  const QRectF icon(8, (height() - iconSize) / 2.0, iconSize, iconSize);
  painter.setOpacity(active() ? 1.0 : 0.35);
  painter.drawImage(icon, probePicture());
  // Full opacity returns before the texts are drawn, so the fading for an inactive probe touches
  // just the picture here; the title is dimmed through its own colour below.
  painter.setOpacity(1.0);

  // Stays 0 when there is no status, which hands that space to the title.
  double statusWidth = 0;
  if (status_) {
    const QFont font = theme::font(11, 700);
    painter.setFont(font);
    painter.setPen(status_->color);
    const QFontMetricsF metrics(font);
    // The widest line sets the column width, measured before anything is drawn so that all lines
    // share one right-aligned box.
    for (const QString& line : status_->lines) statusWidth = std::max(statusWidth, metrics.horizontalAdvance(line));
    const double lineHeight = metrics.height();
    double y = (height() - lineHeight * double(status_->lines.size())) / 2;
    for (const QString& line : status_->lines) {
      painter.drawText(QRectF(width() - 8 - statusWidth, y, statusWidth, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                       line);
      y += lineHeight;
    }
  }
  QColor title = primaryColor;
  if (!active()) {
    title = secondaryColor;
    title.setAlphaF(0.5f);
  }
  const QFont font = theme::font(13, 500);
  painter.setFont(font);
  painter.setPen(title);
  // The 20 subtracted is the 8 pixels right of the status plus a gap of 12. A title too long for
  // the rest is cut with an ellipsis rather than running into the status.
  const QRectF titleBox(icon.right() + 12, 0, width() - icon.right() - 12 - statusWidth - 20, height());
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(entry_.title, Qt::ElideRight, titleBox.width()));
  painter.setPen(QPen(lighterGreyColor, 1));
  painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// --- "Probe not found!"

ProbeNotFoundDialog::ProbeNotFoundDialog(QWidget* parent)
    : Card(parent, Look{.radius = theme::cardRadius, .edgeToEdge = true}) {
  setObjectName(QStringLiteral("probesList.notFound"));
  setAccessibleName(exam_info::probeNotFoundTitle);
  // Needed for the Escape key: without a focus policy and the setFocus call in open, key presses
  // would go elsewhere.
  setFocusPolicy(Qt::StrongFocus);
  setFixedWidth(cardWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
  column->setSpacing(theme::space::ml);
  column->addWidget(AppText::h2(exam_info::probeNotFoundTitle, {.textAlign = Qt::AlignCenter}, this));
  column->addWidget(AppText::body(exam_info::probeNotFoundText, {.textAlign = Qt::AlignCenter}, this));
}

// Creates the card without a parent and passes it to the host to show. The card never closes
// itself: it emits closeRequested, and the connection made here asks the host to close it. The
// guarded pointer covers a host that has gone by then.
ProbeNotFoundDialog* ProbeNotFoundDialog::open(ModalHost& host) {
  auto* dialog = new ProbeNotFoundDialog;
  QPointer<ModalHost> at(&host);
  connect(dialog, &ProbeNotFoundDialog::closeRequested, &host, [at, dialog] {
    if (at) at->close(dialog);
  });
  host.open(dialog, {.barrierDismissible = true});
  dialog->setFocus();
  return dialog;
}

// A press anywhere on the card dismisses it, as the card has no button of its own.
void ProbeNotFoundDialog::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit closeRequested();
}

void ProbeNotFoundDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit closeRequested();
    return;
  }
  // Other keys keep the default handling, which ignores them so that they can reach the parent.
  QWidget::keyPressEvent(event);
}

// --- the picker

// The picker's moves, with the pop-over's panel sliding out before its page closes.
class ExamProbesListPopover::SlidingNavigator final : public providers::Navigator {
public:
  // Keeps a reference to the view and a plain pointer to the real navigator, owning neither. The
  // pointer may be null: named moves then do nothing, pop returns false and queries come back
  // empty.
  SlidingNavigator(ExamProbesListPopover& view, providers::Navigator* next) : view_(view), next_(next) {}
  void goNamed(const QString& name, const providers::RouteQuery& query) override {
    if (next_) next_->goNamed(name, query);
  }
  void pushNamed(const QString& name, const providers::RouteQuery& query) override {
    if (next_) next_->pushNamed(name, query);
  }
  // For a pop-over, true means that closing has begun, not that the page is gone: the real pop
  // runs once the slide has ended and its result is dropped. Embedded, there is nothing to slide,
  // so the call is passed straight on.
  bool pop() override {
    if (!next_) return false;
    if (!view_.isPopover_) return next_->pop();
    // Copied to a local so that the delayed callback captures the target itself and not this
    // object, which the view owns.
    providers::Navigator* next = next_;
    view_.slideOut([next] { next->pop(); });
    return true;
  }
  std::optional<QString> queryParameter(const QString& key) const override {
    return next_ ? next_->queryParameter(key) : std::nullopt;
  }

private:
  ExamProbesListPopover& view_;
  providers::Navigator* next_;
};

ExamProbesListPopover::ExamProbesListPopover(const ScreenContext& context, exam::ExamUi ui, bool isPopover,
                                             bool newExam, QWidget* parent, exam::ProbePickerController* shared)
    : QWidget(parent),
      context_(context),
      isPopover_(isPopover),
      navigator_(std::make_unique<SlidingNavigator>(*this, ui.navigator)),
      watcher_(*context.container, this, [this] { rebuild(); }),
      slide_(slide, 0.0, this) {
  setObjectName(isPopover ? QStringLiteral("probesList.popover") : QStringLiteral("probesList.embedded"));
  setAccessibleName(QStringLiteral("Probe list"));
  // The controller gets a copy of the ui whose navigator is the sliding one, so its pops animate
  // without it knowing about the panel.
  exam::ExamUi own = ui;
  own.navigator = navigator_.get();
  // A shared controller is used as it comes, with the navigator it was built with, and stays with
  // its owner. One made here is a child of this view and is deleted with it.
  controller_ = shared ? shared : new ProbePickerController(*context.container, own, isPopover, newExam, this);

  panel_ = new PickerPanel(this);
  panel_->setObjectName(QStringLiteral("probesList.panel"));
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(theme::space::ml, theme::space::ml, theme::space::ml, theme::space::ml);
  scroll_ = new QScrollArea(panel_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listContent_ = new QWidget;
  listContent_->setObjectName(QStringLiteral("probesList.lists"));
  listContent_->setAutoFillBackground(false);
  listLayout_ = new QVBoxLayout(listContent_);
  listLayout_->setContentsMargins(theme::space::xs, theme::space::xs, theme::space::xs, theme::space::xs);
  listLayout_->setSpacing(0);
  // The scroll area takes ownership of the content, which was created without a parent for that
  // reason.
  scroll_->setWidget(listContent_);
  scroll_->viewport()->setAutoFillBackground(false);
  panelLayout->addWidget(scroll_);

  connect(&slide_, &ClockAnimation::valueChanged, this, [this](double value) {
    place();
    // The slide also starts from 0, so the value alone doesn't mean closing; a waiting callback
    // does. Exchanging it for an empty one makes it run once.
    if (value <= 0 && afterSlide_) {
      // Run after this animation step: the page may close and take this view with it.
      vx::clock().schedule(milliseconds(0), this, std::exchange(afterSlide_, {}));
    }
  });
  // Must follow the controller, the panel and the list layout, all of which rebuild uses. The
  // slide starts after it, so the panel already has content when it moves in.
  watcher_.rebuildNow();
  if (motion::enabled()) slide_.forward();
  else slide_.setValue(1);
}

ExamProbesListPopover::~ExamProbesListPopover() = default;

// Runs the callback after the panel has left. With motion off or the panel already at 0 there is
// no slide to wait for, yet the callback is still scheduled and not called directly, so the
// caller's own code finishes first in both cases.
void ExamProbesListPopover::slideOut(std::function<void()> after) {
  if (!motion::enabled() || slide_.value() <= 0) {
    vx::clock().schedule(milliseconds(0), this, std::move(after));
    return;
  }
  // Stored before reversing, so the step that reaches 0 finds it. A second call during the slide
  // replaces the waiting callback.
  afterSlide_ = std::move(after);
  slide_.reverse();
}

// Builds the top part of the embedded form: back button, title and explanation. The caller stores
// and shows it; place gives it its geometry, as no layout holds it.
QWidget* ExamProbesListPopover::header() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("probesList.header"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(theme::space::xxl, theme::space::l, theme::space::xxl, theme::space::sm);
  column->setSpacing(theme::space::sm);

  auto* backContent = new QWidget;
  auto* backRow = new QHBoxLayout(backContent);
  backRow->setContentsMargins(0, 0, 0, 0);
  backRow->setSpacing(theme::space::sPlus);
  backRow->addWidget(new ExamIcon(ExamGlyph::arrowBack, 20, primaryColor, backContent));
  backRow->addWidget(AppText::h3(exam_info::back, {}, backContent));
  auto* back =
      new AppButton(ButtonType::transparent, {.child = backContent, .onPressed = [this] { controller_->back(); }}, box);
  back->setObjectName(QStringLiteral("probesList.back"));
  back->setAccessibleName(exam_info::back);
  column->addWidget(back, 0, Qt::AlignLeft);
  auto* title = AppText::h1(exam_info::probeDisconnected, {.textAlign = Qt::AlignCenter}, box);
  title->setObjectName(QStringLiteral("probesList.title"));
  column->addWidget(title);
  auto* text = AppText::body(exam_info::cannotFindProbe, {.color = textColor, .textAlign = Qt::AlignCenter}, box);
  text->setObjectName(QStringLiteral("probesList.text"));
  column->addWidget(text);
  return box;
}

void ExamProbesListPopover::rebuild() {
  const auto adapter = watcher_.watch(providers::sorvaneT7ManagerAdapterStreamProvider);
  const auto devices = watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  const auto probes = watcher_.watch(providers::probesListProvider);
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  const auto exam = watcher_.watch(providers::newExamProvider);
  // These three results are unused here. Watching them makes a change call rebuild, so that the
  // controller's view is asked for again.
  watcher_.watch(providers::sorvaneT7ProbeConnectedProvider);
  watcher_.watch(providers::probeFirmwareUpdateAlertActiveProvider);
  watcher_.watch(providers::probeFirmwareUpgradeInProgressProvider);

  const View view = controller_->view();
  // What is on screen, so that a publication that changes nothing shown (every reading
  // republishes the device map) leaves the widgets alone.
  QString key = QString::number(int(view));
  if (view == View::bluetoothStatus) key += QLatin1Char('|') + QString::number(int(adapter.value()));
  // The lists are fetched just for the list view; in other views they stay empty and add nothing
  // to the key.
  const auto myDevices = view == View::list ? controller_->myDevices() : QList<ProbePickerController::Entry>();
  const auto otherDevices = view == View::list ? controller_->otherDevices() : QList<ProbePickerController::Entry>();
  const bool hasRecords = view == View::list && probes.valueOrNull() && !probes.valueOrNull()->isEmpty();
  const bool noDevices = view == View::list && devices.valueOrNull() && devices.valueOrNull()->isEmpty();
  if (view == View::list) {
    // With records present and at least one device found, this part reads "|1|0"; own probes then
    // follow as "|m..." and others as "|o...".
    key += QStringLiteral("|%1|%2").arg(hasRecords).arg(noDevices);
    for (const auto& e : myDevices)
      key += QStringLiteral("|m%1/%2/%3/").arg(e.title, e.deviceId).arg(e.availableToConnect) +
             controller_->status(e).lines.join(QLatin1Char('+'));
    // Other devices carry no status in the key because their rows show none. Whatever a row newly
    // displays has to be added to the key too, or a change to it would not reach the screen.
    for (const auto& e : otherDevices) key += QStringLiteral("|o%1/%2").arg(e.title, e.deviceId);
  }
  // Leaving early keeps the widgets, and with them the scroll position, keyboard focus and the
  // spinner's turning.
  if (key == shownKey_) return;
  shownKey_ = key;
  shown_ = view;

  switch (view) {
    case View::bluetoothLoading: showState(new BluetoothLoadingView); return;
    case View::bluetoothError: showState(new ServerErrorMessage(context_, adapter.error())); return;
    case View::bluetoothStatus:
      // The wrapper can return null for an adapter state, and a spinner stands in then, since
      // showState uses its argument unchecked.
      if (QWidget* status = bluetoothStateWrapper(adapter.value())) showState(status);
      else showState(new LoadIndicator);
      return;
    case View::devicesError: showState(new ServerErrorMessage(context_, devices.error())); return;
    case View::listsError:
      // Either source can bring this view up; if both failed, the error of the probes list is the
      // one shown.
      showState(new ServerErrorMessage(context_, probes.hasError() ? probes.error() : preferences.error()));
      return;
    case View::devicesLoading:
    case View::devicesSettingsOpen:
    case View::listsLoading: showState(new LoadIndicator); return;
    case View::reconnecting: {
      // Created without a parent because showState places it in the panel or in this widget,
      // depending on the form.
      auto* column = new QWidget;
      column->setObjectName(QStringLiteral("probesList.reconnecting"));
      auto* layout = new QVBoxLayout(column);
      layout->setSpacing(theme::space::l);
      layout->addStretch(1);
      layout->addWidget(new LoadIndicator(std::nullopt, column), 0, Qt::AlignHCenter);
      layout->addWidget(AppText::h3(exam::strings::reconnecting, {.textAlign = Qt::AlignCenter}, column));
      auto* cancel = new AppButton(
          ButtonType::secondary,
          {.text = exam_info::cancel, .onPressed = [this] { controller_->cancelReconnecting(); }}, column);
      cancel->setObjectName(QStringLiteral("probesList.cancel"));
      cancel->setAccessibleName(exam_info::cancel);
      layout->addWidget(cancel, 0, Qt::AlignHCenter);
      layout->addStretch(1);
      showState(column);
      return;
    }
    case View::list: showList(); return;
  }
}

// Takes over the new status widget and discards the previous one along with the header. It is the
// counterpart of showList: each hides or removes what the other displays, so switching between
// them leaves no remains.
void ExamProbesListPopover::showState(QWidget* state) {
  discard(state_);
  if (header_) discard(header_.data());
  // Cleared by hand because the deletion is deferred: until then the pointer would still lead to
  // the hidden header, and place and panelRect would go on reserving room for it.
  header_ = nullptr;
  state_ = state;
  if (isPopover_) {
    // Over the exam the status stands in the panel, in place of the lists.
    scroll_->hide();
    state->setParent(panel_);
    panel_->layout()->addWidget(state);
    panel_->show();
  } else {
    // Embedded it stands alone in place of the exam's body.
    panel_->hide();
    state->setParent(this);
  }
  // Changing a widget's parent hides it, so it has to be shown explicitly.
  state->show();
  place();
  update();
}

void ExamProbesListPopover::showList() {
  discard(state_);
  state_ = nullptr;
  // The header belongs to the embedded form and is built once, then kept while the list is
  // refilled; showState drops it.
  if (!isPopover_ && !header_) {
    header_ = header();
    header_->show();
  }
  // takeAt gives up the item but leaves its widget alive as a child of listContent_, so both have
  // to be disposed of: the widget through discard, the item by delete.
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) discard(w);
    // The "Other devices" line is a nested layout. Its heading and spinner are reached just
    // through it, and would stay on screen if the inner items weren't emptied as well.
    if (QLayout* inner = item->layout()) {
      while (QLayoutItem* child = inner->takeAt(0)) {
        discard(child->widget());
        delete child;
      }
    }
    delete item;
  }

  auto* manage = new AppButton(ButtonType::secondary,
                               {.text = exam_info::manageProbes, .onPressed = [this] { controller_->manageProbes(); }},
                               listContent_);
  manage->setObjectName(QStringLiteral("probesList.manageProbes"));
  manage->setAccessibleName(exam_info::manageProbes);
  listLayout_->addWidget(manage, 0, Qt::AlignRight);
  listLayout_->addSpacing(theme::space::sm);

  // Adds one row. Own probes get the status as it is now; it isn't refreshed in place, but a
  // changed status line alters the key in rebuild and the row is made anew.
  const auto addEntry = [this](const ProbePickerController::Entry& entry, bool mine) {
    auto* row =
        new ExamProbeEntry(entry, mine ? std::optional(controller_->status(entry)) : std::nullopt, listContent_);
    row->setObjectName(QStringLiteral("probesList.%1.%2")
                           .arg(mine ? QStringLiteral("mine") : QStringLiteral("other"))
                           .arg(entry.index));
    // The entry is captured by value, because the list it came from is a temporary that is gone
    // long before a click.
    connect(row, &QAbstractButton::clicked, this, [this, entry] { controller_->tapEntry(entry); });
    listLayout_->addWidget(row);
  };

  const auto probes = watcher_.read(providers::probesListProvider);
  // The heading appears just when records have arrived and there are some; while they load or when
  // there are none, the section is left out.
  if (probes.valueOrNull() && !probes.valueOrNull()->isEmpty()) {
    auto* heading = AppText::h3(exam_info::myDevices, {}, listContent_);
    heading->setObjectName(QStringLiteral("probesList.myDevices"));
    listLayout_->addWidget(heading);
    listLayout_->addSpacing(theme::space::xs);
    for (const auto& entry : controller_->myDevices()) addEntry(entry, true);
    listLayout_->addSpacing(theme::space::xl);
  }
  auto* otherRow = new QHBoxLayout;
  otherRow->setSpacing(theme::space::sm);
  auto* other = AppText::h3(exam_info::otherDevices, {}, listContent_);
  other->setObjectName(QStringLiteral("probesList.otherDevices"));
  otherRow->addWidget(other);
  otherRow->addWidget(smallSpinner(listContent_));
  otherRow->addStretch(1);
  listLayout_->addLayout(otherRow);
  listLayout_->addSpacing(theme::space::xs);
  const auto devices = watcher_.read(providers::sorvaneT7ManagerScannerStreamProvider);
  // An empty result is needed for the hint. Before the first scan result there is no value, and
  // the spinner alone stands beside the heading.
  if (devices.valueOrNull() && devices.valueOrNull()->isEmpty()) {
    auto* hint = AppText::caption(exam_info::turnOnProbe, {.color = textColor}, listContent_);
    hint->setObjectName(QStringLiteral("probesList.turnOn"));
    listLayout_->addWidget(hint);
  }
  for (const auto& entry : controller_->otherDevices()) addEntry(entry, false);
  // Takes up the spare height, so a short list stays at the top.
  listLayout_->addStretch(1);

  scroll_->show();
  panel_->show();
  place();
  update();
}

// Gives the panel's resting place, without the slide offset. The upper bound is kept at 120 or
// more because std::clamp requires its low limit not to exceed the high one; content of 90 is thus
// raised to 120, and longer lists are cut at maxHeight and scroll.
QRect ExamProbesListPopover::panelRect() const {
  const int maxHeight = std::max(120, height() - heightReserve);
  int content = 0;
  if (state_ && isPopover_) content = state_->sizeHint().height() + 24;
  else content = listLayout_->sizeHint().height() + 24 + 8;  // the panel's margins and frame
  const int h = std::clamp(content, 120, maxHeight);
  if (isPopover_) return QRect(width() - panelWidth - 16, popoverTop, panelWidth, h);
  // QRect::bottom is the last row inside the rectangle: a header 100 high has bottom 99, so the
  // free area starts at 115. With 600 free and a panel of 200, the panel begins 200 below that.
  const int top = header_ ? header_->geometry().bottom() + 16 : 0;
  const int free = height() - top;
  return QRect((width() - panelWidth) / 2, top + std::max(0, (free - h) / 2), panelWidth, h);
}

// Sets the header before asking for panelRect, which reads the header's geometry; in the other
// order the panel would be placed by the old height.
void ExamProbesListPopover::place() {
  if (header_) {
    // Wrapped text needs a height that depends on the width. heightForWidth returns -1 when the
    // layout has no such dependence, and the size hint serves then.
    const int h =
        header_->heightForWidth(width()) > 0 ? header_->heightForWidth(width()) : header_->sizeHint().height();
    header_->setGeometry(0, 0, width(), h);
  }
  if (state_ && !isPopover_) state_->setGeometry(rect());
  // The share of the offset still to travel: at a slide value of 0.25, the panel stands 0.75 of
  // slideOffset from its resting place, sideways as a pop-over and vertically when embedded.
  const double hidden = 1 - slide_.value();
  QRect at = panelRect();
  if (isPopover_) at.translate(int(hidden * slideOffset), 0);
  else at.translate(0, int(hidden * slideOffset));
  panel_->setGeometry(at);
}

void ExamProbesListPopover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void ExamProbesListPopover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), probeListBarrierColor);
}

void ExamProbesListPopover::mousePressEvent(QMouseEvent* event) {
  // Remembers that a left press began on the background, so a release alone doesn't count as a
  // tap.
  pressedOutside_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ExamProbesListPopover::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the view before release is no tap. The flag is cleared before the
  // controller is called, so the next release starts fresh.
  const bool tap = pressedOutside_ && rect().contains(event->position().toPoint());
  pressedOutside_ = false;
  event->accept();
  if (tap) controller_->tapBackground();
}

}  // namespace vx::views
