/*
 * Supplies the email history's English texts as inline constants, one object per name, so the
 * table's column list can point at them instead of copying.
 */
#pragma once

#include <QString>

// The texts of the e-mail history.
namespace vx::views::strings::emailHistory {

inline const QString close = QStringLiteral("Close");
inline const QString title = QStringLiteral("Email History");
inline const QString refresh = QStringLiteral("Refresh");
inline const QString caption = QStringLiteral("Disposition status may take some minutes to update.");
inline const QString sent = QStringLiteral("Sent");
inline const QString recipient = QStringLiteral("Recipient");
inline const QString cc = QStringLiteral("CC");
inline const QString disposition = QStringLiteral("Disposition");
inline const QString attachments = QStringLiteral("Attachments");
inline const QString yes = QStringLiteral("Yes");
inline const QString no = QStringLiteral("No");
// Precedes a failed search's error text in the log, not on the page; its closing blank separates
// the two.
inline const QString logPrefix = QStringLiteral("EmailQueuesTable: ");

}  // namespace vx::views::strings::emailHistory
