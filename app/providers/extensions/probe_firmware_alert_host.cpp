#include "providers/extensions/probe_firmware_alert_host.h"

namespace vx::providers {
namespace {

ProbeFirmwareAlertHost* installedHost = nullptr;
ExamProbeSetUp* installedSetUp = nullptr;

}  // namespace

void setProbeFirmwareAlertHost(ProbeFirmwareAlertHost* host) { installedHost = host; }
ProbeFirmwareAlertHost* probeFirmwareAlertHost() { return installedHost; }
void setExamProbeSetUp(ExamProbeSetUp* setUp) { installedSetUp = setUp; }
ExamProbeSetUp* examProbeSetUp() { return installedSetUp; }

}  // namespace vx::providers
