/*
 * Shows the clinic's probes in a table with the other devices in range listed below it, and passes
 * clicks on to a controller. rebuild() watches the providers in turn and stops at the first that
 * has no value yet, leaving the slot to show that state. Once the data is there, a text key of the
 * visible content decides whether the widgets are built anew or kept. The controller's changed
 * signal leads to the same rebuild(), so provider data and controller state reach the screen by
 * one path. The controller is started once, after the section is first shown.
 */
#include "views/screens/preferences/preferences_devices_section.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "probe_driver/probe_resolver.h"
#include "providers/database_preferences_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/constants/colors.h"
#include "views/router/navigator_key.h"
#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/status/bluetooth_state_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = preferences_strings;
using devices::SignalStrength;

namespace {

// Sets both the painted glyph and, with added space, the fixed size of the button around it.
constexpr int actionIconSize = 18;
constexpr int spinnerSize = 15;

// The switch has no default, so a compiler can warn when a new level is added. The return after it
// covers a value outside the enum and gives the same colour as notFound.
QColor signalColor(SignalStrength level) {
  switch (level) {
    case SignalStrength::notFound: return errorColor;
    case SignalStrength::weak: return signalWeakColor;
    case SignalStrength::medium: return signalMediumColor;
    case SignalStrength::strong: return signalStrongColor;
  }
  return errorColor;
}

// An icon button of a probe row.
class ProbeActionButton : public QAbstractButton {
public:
  // The button paints a glyph and has no text, so the accessible name is all a screen reader gets.
  // A strong focus policy makes it reachable by Tab as well as by mouse.
  ProbeActionButton(exam::ExamGlyph glyph, QColor color, const QString& name, QWidget* parent)
      : QAbstractButton(parent), glyph_(glyph), color_(color) {
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(actionIconSize + theme::space::sm, actionIconSize + theme::space::sm);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    exam::paintExamGlyph(painter, glyph_, QRectF(4, 4, actionIconSize, actionIconSize), color_);
  }

private:
  exam::ExamGlyph glyph_;
  QColor color_;
};

// The firmware cell: the version with its mark; a primary click asks for the latest version, a
// secondary one for the previous version.
class FirmwareCell : public QAbstractButton {
public:
  // Version text and mark are fixed at construction; a new version reaches the screen because it
  // changes the content key and a new cell is built.
  FirmwareCell(const std::optional<QString>& version, const QString& name, std::function<void(bool)> upgrade,
               QWidget* parent)
      : QAbstractButton(parent), upgrade_(std::move(upgrade)) {
    const QString text = devices::firmwareText(version);
    setText(text);
    marked_ = devices::firmwareMarked(version);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Covers the left button and the keyboard, for which QAbstractButton emits clicked. The right
    // button is handled in mousePressEvent.
    connect(this, &QAbstractButton::clicked, this, [this] { upgrade_(true); });
  }
  // QAbstractButton does not work out a size from its text, so without this the layout would have
  // no useful hint. The 8 pixels leave 4 on each side of the text.
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 8, metrics.height() + 8);
  }

protected:
  // QAbstractButton reacts to the left button alone, so the right one is caught here and acts on
  // press, not on release. It is not passed to the base class, and one click therefore asks for
  // one version.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      event->accept();
      upgrade_(false);
      return;
    }
    QAbstractButton::mousePressEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Relies on a marked text ending in firmwareMark. A text of six characters with a
    // one-character mark is drawn as five in the text colour and the last in the signal colour;
    // unmarked, the mark is empty and the whole text is plain.
    const QString mark = marked_ ? ps::firmwareMark : QString();
    const QString plain = text().left(text().size() - mark.size());
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text());
    int x = (this->width() - width) / 2;
    // drawText takes the baseline, not the top. With height 30, ascent 12 and descent 4 the
    // baseline is (30 + 12 - 4) / 2 = 19, so the text spans 7 to 23 with 7 pixels free above and
    // below.
    const int y = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.setPen(textColor);
    painter.drawText(x, y, plain);
    x += metrics.horizontalAdvance(plain);
    painter.setPen(signalStrongColor);
    painter.drawText(x, y, mark);
  }

private:
  std::function<void(bool)> upgrade_;
  bool marked_ = false;
};

// Falls from the friendly name to the serial number and then to the placeholder. Only an absent
// value falls through; an empty name is kept as it is.
QString probeLabel(const Probe& probe) { return probe.friendlyName.value_or(probe.serialNumber.value_or(ps::noValue)); }

}  // namespace

// The order matters: rebuild() uses both slot_ and controller_ without checking them, so both are
// made before the signal is connected and before rebuildNow() runs.
PreferencesDevicesSection::PreferencesDevicesSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent), watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("devicesSection.slot"));
  column->addWidget(slot_);
  devices::DevicesSectionController::Ui ui{
      .ports = context.ui,
      .examUi = exam::KitExamUi::of(context, this).ui(),
      .dialogContext = this,
  };
  controller_ = new devices::DevicesSectionController(*context.container, ui, this);
  connect(controller_, &devices::DevicesSectionController::changed, this, [this] { rebuild(); });
  watcher_.rebuildNow();
}

void PreferencesDevicesSection::showEvent(QShowEvent* event) {
  PreferencesSection::showEvent(event);
  // Qt sends a show event every time the section reappears, for instance after a tab change; the
  // flag keeps the controller from being started again.
  if (shown_) return;
  shown_ = true;
  // After the first frame.
  QPointer<devices::DevicesSectionController> controller = controller_;
  // A zero timer runs once control is back in the event loop. With the controller as its context
  // object, the call is dropped if the controller is destroyed first.
  QTimer::singleShot(0, controller_, [controller] {
    if (controller) controller->start();
  });
}

// Each provider is watched only after the ones before it have a value, so the user sees one
// waiting or error state at a time. The scanner stream comes after the adapter check and is not
// watched here until Bluetooth is on.
void PreferencesDevicesSection::rebuild() {
  const auto probes = watcher_.watch(providers::probesListProvider);
  if (!slot_->showAsyncState(context_, probes, {.name = QStringLiteral("probes")})) return;
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (!slot_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  const auto adapter = watcher_.watch(providers::sorvaneT7ManagerAdapterStreamProvider);
  if (!slot_->showAsyncState(context_, adapter, {.name = QStringLiteral("adapter")})) return;
  const probe::BleAdapterState state = *adapter.valueOrNull();
  if (state != probe::BleAdapterState::on) {
    // The state is part of the slot's key, so going from one adapter state to another gives a
    // different key and not the earlier state's view.
    slot_->show(QStringLiteral("bluetooth.") + probe::toString(state), [state] {
      QWidget* status = bluetoothStateWrapper(state);
      status->setObjectName(QStringLiteral("devicesSection.bluetooth"));
      return status;
    });
    // The real key joins at least three parts and so is never empty. Clearing it here makes the
    // content be built afresh when the adapter is on again.
    contentKey_.clear();
    return;
  }
  const auto known = watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  if (!slot_->showAsyncState(context_, known, {.name = QStringLiteral("devices")})) return;
  const bool tone = watcher_.watch(providers::playingProbeTonePrefProvider);
  const QString dateFormat = watcher_.watch(providers::preferredDateFormatterProvider);
  const providers::ProbeList& list = *probes.valueOrNull();
  const probe::DeviceMap& map = *known.valueOrNull();

  // Built again only when something shown changed: a signal poll that leaves every level as it
  // was keeps the widgets (and their focus).
  QStringList parts{tone ? QStringLiteral("tone") : QString(), dateFormat,
                    controller_->firmwareDialogOpen() ? QStringLiteral("firmware") : QString()};
  // The signal goes in as its level, not as the raw reading, so small swings within one level
  // leave the key unchanged. The last field records whether a device was matched, because that
  // also sets the colour of the action buttons.
  for (const auto& p : list) {
    if (!p) continue;
    const probe::SorvaneT7DevicePtr device = devices::matchingDevice(*p, map);
    parts << p->id.value_or(QString()) + '|' + p->friendlyName.value_or(QString()) + '|' +
                 p->serialNumber.value_or(QString()) + '|' + p->firmwareVersion.value_or(QString()) + '|' +
                 devices::lastUsedText(*p, dateFormat) + '|' +
                 QString::number(int(devices::signalLevel(device.get()))) + '|' + (device ? "d" : "");
  }
  // Covers the nearby list: a device that appears, leaves or reports another serial number changes
  // the key.
  for (const auto& [id, device] : map)
    if (device) parts << id + '=' + probe::ProbeResolver::resolveProbeSerialNumber(*device);
  const QString key = parts.join(QChar(0x1F));
  if (!slot_->dataWidget() || key != contentKey_) {
    contentKey_ = key;
    slot_->setDataWidget(buildContent(list, map, tone, dateFormat));
  }
  // Needed even when the widgets were kept, since a loading or Bluetooth view may have taken their
  // place in the slot.
  slot_->showData();
}

// Works from its arguments alone and returns a widget without a parent, which the caller hands to
// the slot. Whatever is displayed from these arguments must also be in the key in rebuild().
QWidget* PreferencesDevicesSection::buildContent(const providers::ProbeList& probes, const probe::DeviceMap& devices,
                                                 bool tone, const QString& dateFormat) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("devicesSection.scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // A scroll bar that is always present keeps the table's width the same when devices come and go
  // in the list below.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, theme::space::m, theme::space::m, theme::space::m);
  column->setSpacing(0);
  if (probes.isEmpty()) {
    auto* none = AppText::body(ps::noProbes, {}, inner);
    none->setObjectName(QStringLiteral("devicesSection.noProbes"));
    column->addWidget(none);
  } else {
    column->addWidget(buildTable(probes, devices, tone, dateFormat, inner));
  }
  column->addSpacing(theme::space::xxxl);
  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(0, 0, 0, 0);
  heading->addWidget(new PreferenceSectionTitle(ps::otherDevices, false, inner));
  heading->addSpacing(theme::space::m);
  // Not tied to any state: it is there whenever this content is shown.
  auto* spinner = new LoadIndicator(2.0, inner);
  spinner->setFixedSize(spinnerSize, spinnerSize);
  heading->addWidget(spinner, 0, Qt::AlignVCenter);
  heading->addStretch();
  column->addLayout(heading);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::soft, inner));
  column->addSpacing(theme::space::m);
  column->addWidget(buildNearby(probes, devices, inner));
  column->addStretch();
  scroll->setWidget(inner);
  return scroll;
}

QWidget* PreferencesDevicesSection::buildTable(const providers::ProbeList& probes, const probe::DeviceMap& devices,
                                               bool tone, const QString& dateFormat, QWidget* parent) {
  auto* table = new QWidget(parent);
  table->setObjectName(QStringLiteral("devicesSection.table"));
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(theme::space::s, 0, theme::space::s, 0);
  grid->setHorizontalSpacing(theme::space::sm);
  grid->setVerticalSpacing(theme::space::m);
  // Spare width is shared in these proportions, so the name, last used and action columns each get
  // twice the share of the other three. The order must match the headings and the column numbers
  // used below.
  const int ratios[] = {2, 1, 1, 1, 2, 2};
  const QString heads[] = {ps::nameHeading,   ps::serialHeading,   ps::firmwareHeading,
                           ps::signalHeading, ps::lastUsedHeading, ps::actionsHeading};
  for (int c = 0; c < 6; ++c) {
    grid->setColumnStretch(c, ratios[c]);
    grid->addWidget(
        AppText::h3(
            heads[c],
            {.decoration = TextDecoration::underline, .textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none},
            table),
        0, c, Qt::AlignCenter);
  }
  // Row 0 holds the headings. The counter moves on only after a probe has been placed, so null
  // entries leave no gap.
  int row = 1;
  QPointer<devices::DevicesSectionController> controller = controller_;
  for (const auto& listed : probes) {
    if (!listed) continue;
    // The handlers below capture this copy by value, as they run long after the loop and the list
    // reference are gone. The controller pointer is guarded for the same reason.
    const Probe probe = *listed;
    const probe::SorvaneT7DevicePtr device = devices::matchingDevice(probe, devices);
    const QString label = probeLabel(probe);
    const auto text = [&](const QString& shown, const char* name, std::optional<QColor> color = std::nullopt) {
      auto* view = AppText::body(shown, {.color = color, .textAlign = Qt::AlignCenter}, table);
      view->setObjectName(QStringLiteral("devicesSection.") + name);
      return view;
    };
    grid->addWidget(text(probe.friendlyName.value_or(ps::noValue), "name"), row, 0, Qt::AlignCenter);
    grid->addWidget(text(probe.serialNumber.value_or(ps::noValue), "serial"), row, 1, Qt::AlignCenter);
    auto* firmware = new FirmwareCell(
        probe.firmwareVersion, ps::firmwareOf + label,
        [controller, probe](bool latest) {
          if (controller) controller->upgradeProbe(probe, latest);
        },
        table);
    firmware->setObjectName(QStringLiteral("devicesSection.firmware"));
    grid->addWidget(firmware, row, 2, Qt::AlignCenter);
    // An unmatched probe passes a null device here and still gets a level, a text and a colour.
    const SignalStrength level = devices::signalLevel(device.get());
    grid->addWidget(text(devices::signalText(level), "signal", signalColor(level)), row, 3, Qt::AlignCenter);
    grid->addWidget(text(devices::lastUsedText(probe, dateFormat), "lastUsed"), row, 4, Qt::AlignCenter);
    // Highlighted only when the probe's device is in range and no tone is playing; with a tone
    // playing, even a matched probe turns grey. The colour is a hint and does not disable the
    // buttons: a click still reaches the controller.
    const QColor color = !tone && device ? primaryColor : iconGreyColor;
    auto* actions = new QWidget(table);
    auto* line = new QHBoxLayout(actions);
    line->setContentsMargins(0, 0, 0, 0);
    auto* connectButton = new ProbeActionButton(exam::ExamGlyph::bolt, color, ps::connectProbe + label, actions);
    connectButton->setObjectName(QStringLiteral("devicesSection.connect"));
    connect(connectButton, &QAbstractButton::clicked, this, [controller, probe] {
      if (controller) controller->connectProbe(probe);
    });
    auto* toneButton = new ProbeActionButton(exam::ExamGlyph::volumeUp, color, ps::testToneOf + label, actions);
    toneButton->setObjectName(QStringLiteral("devicesSection.testTone"));
    connect(toneButton, &QAbstractButton::clicked, this, [controller, probe] {
      if (controller) controller->testTone(probe);
    });
    line->addWidget(connectButton);
    line->addWidget(toneButton);
    grid->addWidget(actions, row, 5, Qt::AlignCenter);
    ++row;
  }
  return table;
}

// Lists the devices that belong to none of the clinic's records, so a probe in the table is not
// offered a second time. With three devices of which two resolve to records, one entry appears.
QWidget* PreferencesDevicesSection::buildNearby(const providers::ProbeList& probes, const probe::DeviceMap& devices,
                                                QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("devicesSection.nearby"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(theme::space::lMinus, theme::space::xxs, theme::space::lMinus, theme::space::xxs);
  column->setSpacing(0);
  // The resolver is given plain records, so null entries are dropped and the rest copied first.
  QList<Probe> records;
  for (const auto& p : probes)
    if (p) records.append(*p);
  QPointer<devices::DevicesSectionController> controller = controller_;
  for (const auto& [id, device] : devices) {
    if (!device || probe::ProbeResolver::resolveProbe(records, *device)) continue;
    const QString serial = probe::ProbeResolver::resolveProbeSerialNumber(*device);
    auto* entry = new QPushButton(serial, list);
    entry->setObjectName(QStringLiteral("devicesSection.nearbyProbe"));
    entry->setProperty("remoteId", id);
    entry->setAccessibleName(ps::connectNearby + serial);
    entry->setFlat(true);
    // In the body text of the rest of the section, not the platform's button font.
    entry->setFont(AppTextStyle::body().font());
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(QStringLiteral("text-align: left; border: none; padding: 4px 0;"));
    // The loop's id refers to a key inside the map, which the button may outlive; the handler
    // therefore keeps a copy of its own.
    const QString remoteId = id;
    connect(entry, &QAbstractButton::clicked, this, [controller, remoteId] {
      if (controller) controller->connectNearby(remoteId);
    });
    column->addWidget(entry);
    column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::extraSoft, list));
    column->addSpacing(theme::space::m);
  }
  return list;
}

}  // namespace vx::views
