#pragma once

#include <QSize>

namespace vx::views {

// Screens give their sizes in units of a 1024 x 768 design. Horizontal sizes and font sizes scale
// by window width / 1024, vertical sizes by window height / 768, where a window lower than 700
// counts as 700. The system's text scale is applied to text on top, clamped to 0.8 ... 1.2.
class DesignScale {
public:
  static constexpr int designWidth = 1024;
  static constexpr int designHeight = 768;
  static constexpr int minimumCountedHeight = 700;
  static constexpr double minTextScale = 0.8;
  static constexpr double maxTextScale = 1.2;

  explicit DesignScale(QSize window = QSize(designWidth, designHeight), double systemTextScale = 1.0);

  QSize window() const { return window_; }
  double widthFactor() const { return widthFactor_; }
  double heightFactor() const { return heightFactor_; }
  double textScale() const { return textScale_; }

  // A horizontal size, a vertical size and a font size in logical pixels.
  double w(double units) const { return units * widthFactor_; }
  double h(double units) const { return units * heightFactor_; }
  double font(double units) const { return units * widthFactor_; }
  // A font size with the system's text scale applied.
  double text(double units) const { return font(units) * textScale_; }
  // A horizontal size that shrinks with a narrow window but never grows past its design value.
  double capped(double units) const;

  static double clampTextScale(double systemScale);

  bool operator==(const DesignScale&) const = default;

private:
  QSize window_;
  double widthFactor_;
  double heightFactor_;
  double textScale_;
};

}  // namespace vx::views
