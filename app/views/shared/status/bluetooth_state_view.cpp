/*
 * Chooses what to show for a Bluetooth adapter state: a message, a loading view, a load indicator
 * or nothing. bluetoothStateWrapper maps the state to a new widget. For an unknown state that is
 * BluetoothLoadingView, which shows one BluetoothStateMessage and swaps it for an error message if
 * its timer fires first.
 */
#include "views/shared/status/bluetooth_state_view.h"

#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"

namespace vx::views {

BluetoothStateMessage::BluetoothStateMessage(StatusGlyph icon, const QColor& color, const QString& title,
                                             const QString& text, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), title_(title), text_(text) {
  setObjectName(QStringLiteral("bluetoothState"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(sideMargin, 0, sideMargin, 0);
  column->setSpacing(0);
  // This stretch and the one at the end share the spare height, keeping the icon and texts centred
  // vertically.
  column->addStretch();
  auto* glyph = new StatusIcon(icon, iconSize, color, this);
  glyph->setObjectName(QStringLiteral("bluetoothState.icon"));
  column->addWidget(glyph, 0, Qt::AlignHCenter);
  auto* heading =
      AppText::h1(title, {.color = color, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this);
  heading->setObjectName(QStringLiteral("bluetoothState.title"));
  column->addWidget(heading);
  auto* body =
      AppText::h2(text, {.color = color, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this);
  body->setObjectName(QStringLiteral("bluetoothState.text"));
  column->addWidget(body);
  column->addStretch();
}

BluetoothLoadingView::BluetoothLoadingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bluetoothLoadingView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The callback clears timer_ before rendering, so the destructor does not cancel a timer that
  // has already fired.
  timer_ = clock().schedule(timeout, this, [this] {
    timer_ = 0;
    timedOut_ = true;
    render();
  });
  render();
}

BluetoothLoadingView::~BluetoothLoadingView() {
  // A view destroyed while still waiting cancels its timer, since the callback uses this object.
  if (timer_) clock().cancel(timer_);
}

void BluetoothLoadingView::render() {
  // Deleting the old message also removes it from the layout, so the new one takes its place
  // instead of appearing below it. The constructor must create the layout before the first call.
  delete message_;
  message_ = timedOut_
                 ? new BluetoothStateMessage(StatusGlyph::errorOutline, errorRedColor, strings::bluetoothTimedOutTitle,
                                             strings::bluetoothTimedOutText, this)
                 : new BluetoothStateMessage(StatusGlyph::bluetoothSettings, primaryColor,
                                             strings::bluetoothLoadingTitle, strings::bluetoothLoadingText, this);
  layout()->addWidget(message_);
}

// A null result means the adapter is on and there is nothing to show in place of the normal
// content, so callers must test for it. Otherwise each call creates a new widget under the given
// parent.
QWidget* bluetoothStateWrapper(probe::BleAdapterState state, QWidget* parent) {
  using S = probe::BleAdapterState;
  switch (state) {
    case S::unknown: return new BluetoothLoadingView(parent);
    case S::unavailable:
      return new BluetoothStateMessage(StatusGlyph::bluetoothDisabled, errorRedColor, strings::bluetoothNoRadioTitle,
                                       strings::bluetoothNoRadioText, parent);
    case S::unauthorized:
      return new BluetoothStateMessage(StatusGlyph::bluetoothDisabled, errorRedColor, strings::bluetoothBlockedTitle,
                                       strings::bluetoothBlockedText, parent);
    // Both states are transitions, so they show a plain indicator and not an error.
    case S::turningOn:
    case S::turningOff: return standardLoadIndicator(parent);
    case S::on: return nullptr;
    case S::off:
      return new BluetoothStateMessage(StatusGlyph::bluetoothDisabled, errorRedColor, strings::bluetoothOffTitle,
                                       strings::bluetoothOffText, parent);
  }
  // Reached just for a value outside the enum's listed states, and treated like on.
  return nullptr;
}

}  // namespace vx::views
