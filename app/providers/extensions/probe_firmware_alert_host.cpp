/*
 * Holds the installed exam set-up as a plain, not owned pointer that starts out null.
 */
#include "providers/extensions/probe_firmware_alert_host.h"

namespace vx::providers {
namespace {

ExamProbeSetUp* installedSetUp = nullptr;

}  // namespace

void setExamProbeSetUp(ExamProbeSetUp* setUp) { installedSetUp = setUp; }
ExamProbeSetUp* examProbeSetUp() { return installedSetUp; }

}  // namespace vx::providers
