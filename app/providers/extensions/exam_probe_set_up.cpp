/*
 * Keeps one process-wide pointer to the exam set-up, null until one is installed.
 */
#include "providers/extensions/exam_probe_set_up.h"

namespace vx::providers {
namespace {

ExamProbeSetUp* installedSetUp = nullptr;

}  // namespace

void setExamProbeSetUp(ExamProbeSetUp* setUp) { installedSetUp = setUp; }
ExamProbeSetUp* examProbeSetUp() { return installedSetUp; }

}  // namespace vx::providers
