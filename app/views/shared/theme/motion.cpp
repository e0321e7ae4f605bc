#include "views/shared/theme/motion.h"

namespace vx::views::motion {
namespace {
bool on = true;
}

bool enabled() { return on; }
void setEnabled(bool value) { on = value; }

}  // namespace vx::views::motion
