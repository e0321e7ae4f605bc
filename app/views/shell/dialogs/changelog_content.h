#pragma once

#include <QList>
#include <QWidget>

#include "data_layer/models/auto_updater.h"

namespace vx::views {

// The views that show the change log, in the order of `notes`: the titles "VELTRIX CLINICAL
// SUITE" and "CHANGELOG", then per note its version title (the version, "?" when missing or
// empty, and "." with the build number when there is one), its publication date ("—" without)
// and its Markdown notes ("(No release notes)" when blank), 14 between two notes. An empty list
// shows "No release notes available.".
QList<QWidget*> buildChangelogContent(const QList<ReleaseNote>& notes);

// A note's title and date line as shown.
QString changelogNoteTitle(const ReleaseNote& note);
QString changelogNoteDate(const ReleaseNote& note);

}  // namespace vx::views
