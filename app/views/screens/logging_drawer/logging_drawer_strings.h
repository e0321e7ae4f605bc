/*
 * Holds the fixed texts of a bug tracker panel with a search field and a test crash; as inline
 * constants, the including sources share one object for each text.
 */
#pragma once

#include <QString>

namespace vx::views::logging_strings {

inline const QString title = QStringLiteral("BUG TRACKER");
inline const QString testCrashReport = QStringLiteral("Test crash report");
inline const QString realCrash = QStringLiteral("Real Crash");
inline const QString searchHint = QStringLiteral("Search something in ");
inline const QString testCrashMessage = QStringLiteral(
    "This is a crash report test from bug tracker panel. Don't worry! This is controlled and not a problem.");
inline const QString close = QStringLiteral("Close");

}  // namespace vx::views::logging_strings
