/*
 * Passes two requests on to their clients, each held in the coroutine's frame so that it lives
 * until the awaited request has ended.
 */
#include "providers/app_service_actions.h"

#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "data_layer/models/email_report.h"

namespace vx::providers {

QCoro::Task<QList<ReleaseNote>> fetchReleaseNotes() {
  AutoUpdater feed;
  auto fetching = feed.fetchChangelog();
  co_return co_await std::move(fetching);
}

QCoro::Task<> sendCrashReportEmail(Json report) {
  CrashReportEmail client;
  auto sending = client.send(std::move(report));
  co_await sending;
}

}  // namespace vx::providers
