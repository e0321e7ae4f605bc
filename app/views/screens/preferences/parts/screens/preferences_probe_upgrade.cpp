/*
 * Draws the firmware dialog from three sources: the Bluetooth adapter's state, the device scan and
 * the upgrade controller. A change in a watched provider or the controller's changed() signal
 * leads to render(), which picks what the slot shows: the state of a stream without a value, the
 * Bluetooth view, or the body from buildBody(). render() then updates the body's changing parts
 * through QPointers kept from the build. Presses go straight to the controller, whose signal
 * brings the result back to the screen.
 */
#include "views/screens/preferences/parts/screens/preferences_probe_upgrade.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "providers/sorvane_t7_manager_provider.h"
#include "utils/constants/colors.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/status/bluetooth_state_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

constexpr int contentWidth = 400;
constexpr int barInset = 60;
// QProgressBar counts in whole numbers, so a fraction is scaled: 0.25 becomes step 250 of 1000.
constexpr int barSteps = 1000;

}  // namespace

PreferencesProbeUpgrade::PreferencesProbeUpgrade(state::ProviderContainer& container, providers::UiPorts ports,
                                                 providers::ProbeFirmwareUpgradeDialogRequest request,
                                                 std::function<void()> closeDialog, QWidget* parent)
    : Card(parent, Look{.radius = 25}), watcher_(container, this, [this] { render(); }) {
  setObjectName(QStringLiteral("probeUpgrade"));
  controller_ = new ProbeUpgradeController(container, ports, std::move(request), std::move(closeDialog), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xxl);
  slot_ = new StateSlot(this);
  column->addWidget(slot_);
  connect(controller_, &ProbeUpgradeController::changed, this, [this] { render(); });
  // Last, because render() uses both slot_ and controller_. It also makes up for the changed() the
  // controller emitted in its own constructor, before the connection above existed.
  watcher_.rebuildNow();
}

// adjustSize() in render() takes its size from here, so the card follows its content when the
// buttons give way to the progress bar.
QSize PreferencesProbeUpgrade::sizeHint() const { return layout()->sizeHint(); }

void PreferencesProbeUpgrade::render() {
  const auto adapter = watcher_.watch(providers::sorvaneT7ManagerAdapterStreamProvider);
  // The status views need a context only for their Retry, which they do not have.
  const ScreenContext none{};
  // Goes on only when the adapter's value is there; the dereference below relies on it.
  if (!slot_->showAsyncState(none, adapter, {.name = QStringLiteral("adapter")})) return;
  const probe::BleAdapterState state = *adapter.valueOrNull();
  if (state != probe::BleAdapterState::on) {
    // The state is part of the key, so the slot can tell one Bluetooth view from another.
    slot_->show(QStringLiteral("bluetooth.") + probe::toString(state), [state] {
      QWidget* status = bluetoothStateWrapper(state);
      status->setObjectName(QStringLiteral("probeUpgrade.bluetooth"));
      status->setFixedWidth(contentWidth);
      return status;
    });
    return;
  }
  // Reached only with Bluetooth on, so the scan is not watched in a pass that ends earlier.
  const auto known = watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  if (!slot_->showAsyncState(none, known, {.name = QStringLiteral("devices")})) return;
  slot_->showData([this] { return buildBody(); });
  // Set here and not in the builder, so these parts are right whether or not this pass built the
  // body. The QPointers turn null when a body is destroyed, hence the checks.
  const bool upgrading = controller_->upgrading();
  if (close_) close_->setVisible(!upgrading);
  if (buttons_) buttons_->setVisible(!upgrading);
  if (progressBox_) progressBox_->setVisible(upgrading);
  if (bar_) bar_->setValue(int(controller_->shownProgress() * barSteps));
  updateGeometry();
  adjustSize();
}

// Creates the button row and the progress box together; render() shows one of them at a time. The
// texts are read from the controller once, which is enough since they depend on the request alone.
QWidget* PreferencesProbeUpgrade::buildBody() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::m);
  auto* head = new QHBoxLayout;
  auto* title = AppText::h2(controller_->title(), {.caseType = AppTextCaseType::none}, body);
  title->setObjectName(QStringLiteral("probeUpgrade.title"));
  head->addWidget(title, 1);
  close_ = new PreferenceIconButton(PreferenceGlyph::close, 20, iconGreyColor, ps::closeFirmwareDialog, body);
  close_->setObjectName(QStringLiteral("probeUpgrade.close"));
  connect(close_, &QAbstractButton::clicked, controller_, &ProbeUpgradeController::handleUserCancel);
  head->addWidget(close_, 0, Qt::AlignTop);
  column->addLayout(head);

  auto* sentence = AppText::body(controller_->sentence(), {}, body);
  sentence->setObjectName(QStringLiteral("probeUpgrade.sentence"));
  sentence->setFixedWidth(contentWidth);
  column->addWidget(sentence);
  auto* paragraph = AppText::body(ps::firmwareParagraph, {}, body);
  paragraph->setFixedWidth(contentWidth);
  column->addWidget(paragraph);

  progressBox_ = new QWidget(body);
  auto* progress = new QVBoxLayout(progressBox_);
  progress->setContentsMargins(barInset, theme::space::m, barInset, 0);
  bar_ = new QProgressBar(progressBox_);
  bar_->setObjectName(QStringLiteral("probeUpgrade.progress"));
  bar_->setAccessibleName(controller_->progressText());
  bar_->setRange(0, barSteps);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(theme::sizes::preferences::upgradeBarHeight);
  progress->addWidget(bar_);
  auto* text = AppText::body(controller_->progressText(), {.textAlign = Qt::AlignCenter}, progressBox_);
  text->setObjectName(QStringLiteral("probeUpgrade.progressText"));
  progress->addWidget(text);
  column->addWidget(progressBox_);

  buttons_ = new QWidget(body);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, theme::space::m, 0, 0);
  row->setSpacing(theme::space::ml);
  row->addStretch();
  auto* cancel = new AppButton(
      ButtonType::secondary, {.text = ps::cancel, .onPressed = [this] { controller_->handleUserCancel(); }}, buttons_);
  cancel->setObjectName(QStringLiteral("probeUpgrade.cancel"));
  row->addWidget(cancel);
  auto* submit =
      new AppButton(ButtonType::primary,
                    {.text = controller_->mainButtonText(), .onPressed = [this] { controller_->submit(); }}, buttons_);
  submit->setObjectName(QStringLiteral("probeUpgrade.submit"));
  row->addWidget(submit);
  row->addStretch();
  column->addWidget(buttons_);
  return body;
}

}  // namespace vx::views
