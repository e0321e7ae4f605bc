#pragma once

// Reports taps on a view with where they landed: in the window and inside the view. Only taps on
// what the child paints count (the child's own hit testing); a long press reports nothing.

#include <QPointF>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

namespace vx::views {

struct TapPosition {
  QPointF global;  // in the window
  std::optional<QPointF> relative;  // inside the detector's view; none when it is not laid out
  bool operator==(const TapPosition&) const = default;
};

class PositionedTapDetector : public QWidget {
  Q_OBJECT
public:
  // A press held this long (on the application's clock) is a long press.
  static constexpr int longPressMs = 500;

  // The detector takes `child` and fills itself with it.
  PositionedTapDetector(QWidget* child, std::function<void(const TapPosition&)> onTap, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* child_;
  std::function<void(const TapPosition&)> onTap_;
  std::optional<QPointF> down_;  // the remembered tap down, in window coordinates
  std::chrono::milliseconds pressedAt_{0};
};

}  // namespace vx::views
