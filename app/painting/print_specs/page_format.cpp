/*
 * Builds the ready-made page value, its margins written directly in points.
 */
#include "painting/print_specs/page_format.h"

namespace vx::print {

PageFormat PageFormat::letter() { return PageFormat{QPageSize(QPageSize::Letter), QMarginsF(72, 72, 72, 72)}; }

}  // namespace vx::print
