#pragma once

// What the shell's dialogs ask the cloud service outside any clinic record: the release notes of
// the changelog dialog, and the crash report a user chose to send. Nothing here knows a widget.

#include <QList>

#include <qcoro/qcorotask.h>

#include "data_layer/models/auto_updater.h"
#include "utils/json.h"

namespace vx::providers {

// The release notes of the update feed, newest first; empty when the feed is not a list. A
// failure is passed on.
QCoro::Task<QList<ReleaseNote>> fetchReleaseNotes();

// Sends a crash report the user confirmed (its body as the crash report dialog built it). A
// failure is passed on.
QCoro::Task<> sendCrashReportEmail(Json report);

}  // namespace vx::providers
