#include "views/shared/theme/design_scale.h"

#include <algorithm>

namespace vx::views {

DesignScale::DesignScale(QSize window, double systemTextScale)
    : window_(window),
      widthFactor_(double(window.width()) / designWidth),
      heightFactor_(double(std::max(window.height(), minimumCountedHeight)) / designHeight),
      textScale_(clampTextScale(systemTextScale)) {}

double DesignScale::capped(double units) const { return std::min(units, w(units)); }

double DesignScale::clampTextScale(double systemScale) { return std::clamp(systemScale, minTextScale, maxTextScale); }

}  // namespace vx::views
