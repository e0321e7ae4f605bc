/*
 * Holds the fixed header texts as inline constants, so that all source files including them share
 * one object for each text.
 */
#pragma once

// The texts of the main header, its module switch and the search and recent-patient drawers.

#include <QString>

namespace vx::views::headerStrings {

inline const QString brand = QStringLiteral("Veltrix\u00AE");
// Also serves as a comparison value: the main header treats a clinic name equal to this as no name
// and shows only the brand.
inline const QString productName = QStringLiteral("Veltrix Clinical Suite");
inline const QString lastPatient = QStringLiteral("LAST PATIENT");
inline const QString recentPatients = QStringLiteral("RECENT PATIENTS");
inline const QString ageSeparator = QStringLiteral(" \u2014 ");
inline const QString jumpTo = QStringLiteral("JUMP TO:");
inline const QString globalSearchTitle = QStringLiteral("GLOBAL RECORDS SEARCH");
inline const QString noRecordsFound = QStringLiteral("No records found");
inline const QString noRecentPatients = QStringLiteral("No recent patients");
inline const QString lastEdited = QStringLiteral("Last Edited: ");

inline const QString updateReady = QStringLiteral("Update ready \u2014 click to open the installer");
inline const QString downloadingIndeterminate = QStringLiteral("Downloading update\u2026");
// The trailing blank matters, as the percentage is appended directly: "Downloading update: 43%".
inline const QString downloadingPrefix = QStringLiteral("Downloading update: ");

// Names for screen readers of the icon buttons.
inline const QString searchButton = QStringLiteral("Global records search");
inline const QString logButton = QStringLiteral("Log viewer");
// The download button falls back to this name when it has no tooltip text, which is the case in
// the idle phase.
inline const QString updateDownload = QStringLiteral("Update download");
inline const QString settingsButton = QStringLiteral("Settings");
inline const QString closePatient = QStringLiteral("Close patient");
inline const QString close = QStringLiteral("Close");
inline const QString clinic = QStringLiteral("Clinic");

}  // namespace vx::views::headerStrings
