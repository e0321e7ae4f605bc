/*
 * Holds the start page's texts and log lines as shared constants, some of them pieces that are
 * joined at run time.
 */
#pragma once

#include <QString>

namespace vx::views::strings {

inline const QString splashLoadFailed = QStringLiteral("Couldn't load your data from the Veltrix servers.");
// Goes before the seconds, with splashSecondsSuffix after them: 10 gives "Retrying in 10s…".
inline const QString splashRetryingIn = QStringLiteral("Retrying in ");
inline const QString splashSecondsSuffix = QStringLiteral("s…");
inline const QString splashRetrying = QStringLiteral("Retrying…");
inline const QString splashRetryNow = QStringLiteral("Retry now");
inline const QString splashNimbrelUnavailable =
    QStringLiteral("Whoops, Nimbrel is not available to fetch prefs. Retrying.");
inline const QString splashCouldNotLoad = QStringLiteral("Splash: couldn't load Nimbrel data: ");

}  // namespace vx::views::strings
