#pragma once

#include <QString>

// The texts of the crash report dialog, as the user reads them.
namespace vx::views::strings {

inline const QString crashTitle = QStringLiteral("The app crashed!");
inline const QString crashMessage = QStringLiteral("We will investigate the issue and fix it ASAP.");
inline const QString crashCommentHint = QStringLiteral("Enter your comments here...");
inline const QString crashSendAndClose = QStringLiteral("Send & Close");
inline const QString crashCommentName = QStringLiteral("Your comments");
// Under the comment when the report could not be sent; the error's text follows.
inline const QString crashReportNotSent = QStringLiteral("The report could not be sent: ");
// The local log line of a failed send; the error's text follows.
inline const QString crashReportSendFailedLog = QStringLiteral("Error sending crash report: ");

}  // namespace vx::views::strings
