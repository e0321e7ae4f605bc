#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>

#include "utils/subscription.h"

class QPainter;

namespace vx::views {

class ClockAnimation;

// The connection picture of the offline screen, painted in a square of side s = the shorter side
// of `size`, around the point C = (width / 2, height / 2 + 0.3 s): three arcs (radii 0.22 s,
// 0.40 s, 0.58 s, from -140 degrees clockwise over 100 degrees, so centred on the upward
// vertical) and a dot at C. `loop` (0..1) is the scanning loop: the arcs light up one after
// another from the inside, fade, and the red no-connection picture (arcs broken around the
// vertical, an exclamation mark in the gap) comes and goes between 0.66 and 1. `restore` (0..1)
// fades both into the green restored picture with a badge that pops in after the first quarter.
// `background` is the page colour the badge cuts out of the arcs.
void paintConnectionCheck(QPainter& painter, QSizeF size, double loop, double restore, const QColor& background);

// How red the picture is at loop value `v`: 0 below 0.66, eased up to 1 at 0.76, 1 until 0.9,
// eased down to 0 at 1.
double connectionCheckRedAmount(double v);

// The animated connection picture: the scanning loop (3.6 s, endless) while not restored, the
// restore animation (450 ms) forward on restore and back when the connection is lost again. With
// reduced motion asked for, nothing moves: the full red picture (loop fixed at 0.76) while not
// restored, the green one at once when restored. The animations rest while the icon is hidden.
class ConnectionCheckIcon : public QWidget {
  Q_OBJECT
public:
  static constexpr int loopMs = 3600;
  static constexpr int restoreMs = 450;
  static constexpr double reducedMotionLoop = 0.76;

  ConnectionCheckIcon(double size, bool restored, QWidget* parent = nullptr);
  ~ConnectionCheckIcon() override;

  void setRestored(bool restored);
  bool isRestored() const { return restored_; }
  double loopValue() const;
  double restoreValue() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void follow();

  double size_;
  bool restored_;
  ClockAnimation* loop_;
  ClockAnimation* restore_;
  SubscriptionPtr motion_;
};

}  // namespace vx::views
