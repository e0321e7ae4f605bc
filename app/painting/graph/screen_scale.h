#pragma once

#include <QSizeF>

namespace vx::graph {

// The screen numbers the scaled sizes of the graphs are computed from, for a design of 1024 x 768:
// a height unit (n.h) is n x screen height / 768, where a screen lower than 700 counts as 700; a
// width unit (n.w) is n x screen width / 1024; a minimum-font unit (n.spMin) is the smaller of n
// and n.w. The screen is the one the shell's design scale holds; the media size is the view's
// window, which decides landscape and the width-dependent sizes. Printed sizes (GraphSize::mini)
// never use these.
struct ScreenScale {
  static constexpr double designWidth = 1024;
  static constexpr double designHeight = 768;
  static constexpr double minimumCountedHeight = 700;

  QSizeF screen{designWidth, designHeight};
  QSizeF media{designWidth, designHeight};

  // Screen and media both the window (what the graphing screen and its popovers have).
  static ScreenScale ofWindow(QSizeF window) { return ScreenScale{window, window}; }

  double widthFactor() const { return screen.width() / designWidth; }
  double heightFactor() const;
  double h(double n) const { return n * heightFactor(); }
  double w(double n) const { return n * widthFactor(); }
  double spMin(double n) const;
  // The view's media is wider than it is high.
  bool landscape() const { return media.width() > media.height(); }

  bool operator==(const ScreenScale&) const = default;
};

}  // namespace vx::graph
