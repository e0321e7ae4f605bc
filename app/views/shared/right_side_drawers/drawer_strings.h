/*
 * Holds fixed interface strings as inline constants, so files that include it share one object per
 * string.
 */
#pragma once

#include <QString>

namespace vx::views::drawer_strings {

inline const QString reportsTitle = QStringLiteral("REPORTS - PRINT/EMAIL");
inline const QString close = QStringLiteral("Close");
inline const QString reportsBodyName = QStringLiteral("Reports workspace");

}  // namespace vx::views::drawer_strings
