#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "probe_driver/ble_types.h"
#include "utils/clock.h"
#include "views/shared/icons/status_icon.h"

namespace vx::views {

// A Bluetooth status message: a centred column of the icon (40 pixels), the title in the h1
// style and the text in the h2 style, 40 pixels from the left and right, all in the message's
// colour and as written ("\n" breaks the line).
class BluetoothStateMessage : public QWidget {
  Q_OBJECT
public:
  static constexpr int iconSize = 40;
  static constexpr int sideMargin = 40;

  BluetoothStateMessage(StatusGlyph icon, const QColor& color, const QString& title, const QString& text,
                        QWidget* parent = nullptr);
  const QString& title() const { return title_; }
  const QString& text() const { return text_; }
  StatusGlyph icon() const { return icon_; }
  const QColor& color() const { return color_; }

private:
  StatusGlyph icon_;
  QColor color_;
  QString title_;
  QString text_;
};

// What shows while the adapter's state is not known yet: "Bluetooth is loading." for 15 seconds
// on the clock from the view's creation, then "Bluetooth support couldn't start.". Each view
// times out on its own; removing it cancels its timer.
class BluetoothLoadingView : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds timeout{15000};

  explicit BluetoothLoadingView(QWidget* parent = nullptr);
  ~BluetoothLoadingView() override;
  bool timedOut() const { return timedOut_; }
  BluetoothStateMessage* message() const { return message_; }

private:
  void render();

  bool timedOut_ = false;
  Clock::TimerId timer_ = 0;
  BluetoothStateMessage* message_ = nullptr;
};

// The view a probe screen shows instead of its own content for the adapter's `state`, or nullptr
// when the adapter is on (the caller shows its content): the loading view while the state is not
// known, the spinner alone while the adapter turns on or off, and a red message when there is no
// radio, access is blocked or the adapter is off.
QWidget* bluetoothStateWrapper(probe::BleAdapterState state, QWidget* parent = nullptr);

}  // namespace vx::views
