/*
 * Gives the Letter page for exports, with margins of 72 points, one inch.
 */
#include "providers/extensions/export_delegate.h"

namespace vx::providers {

ExportPageFormat ExportPageFormat::letter() {
  return ExportPageFormat{QPageSize(QPageSize::Letter), QMarginsF(72, 72, 72, 72)};
}

}  // namespace vx::providers
