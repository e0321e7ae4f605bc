/*
 * Keeps one process-wide flag, created as false on first use and never destroyed.
 */
#include "views/shared/animation/reduced_motion.h"

namespace vx::views {

ReplayingValue<bool>& reducedMotion() {
  static ReplayingValue<bool>* value = new ReplayingValue<bool>(false);
  return *value;
}

}  // namespace vx::views
