#include "providers/extensions/probe_firmware_alert_host.h"

namespace vx::providers {
namespace {

ProbeFirmwareAlertHost* installedHost = nullptr;

}  // namespace

void setProbeFirmwareAlertHost(ProbeFirmwareAlertHost* host) { installedHost = host; }
ProbeFirmwareAlertHost* probeFirmwareAlertHost() { return installedHost; }

}  // namespace vx::providers
