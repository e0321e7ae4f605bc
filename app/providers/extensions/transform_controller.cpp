/*
 * Writes scale and translation into the matrix in place, narrowed to float.
 */
#include "providers/extensions/transform_controller.h"

namespace vx::providers {

void TransformController::setScaleAndTranslation(double scale, double tx, double ty) {
  const auto s = static_cast<float>(scale);
  matrix_(0, 0) = s;
  matrix_(1, 1) = s;
  matrix_(2, 2) = s;
  matrix_(0, 3) = static_cast<float>(tx);
  matrix_(1, 3) = static_cast<float>(ty);
  // Emitted after the last write, so a directly connected slot sees no half-changed matrix.
  emit changed();
}

}  // namespace vx::providers
