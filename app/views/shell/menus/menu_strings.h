/*
 * Holds the user-visible texts as inline constants, which the files that include the header share
 * as single objects. Some texts are also keys: WindowsAppMenuBar compares menu titles to decide
 * whether to keep its buttons, and the link titles are looked up in the cloud's list. The delete
 * message is kept in pieces that deleteCurrentPatientMessage joins.
 */
#pragma once

#include <QString>

// The texts of the application menus, the delete-patient alert and the external links.
namespace vx::views::menu_strings {

inline const QString appMenu = QStringLiteral("Veltrix Clinical Suite");
inline const QString editMenu = QStringLiteral("Edit");
inline const QString helpMenu = QStringLiteral("Help");

inline const QString aboutApp = QStringLiteral("About Veltrix Clinical Suite");
inline const QString preferences = QStringLiteral("Preferences");
inline const QString viewEmailHistory = QStringLiteral("View Email History");
// Within this namespace the name hides the C library's exit; callers write menu_strings::exit,
// which keeps the two apart.
inline const QString exit = QStringLiteral("Exit");

inline const QString editPatient = QStringLiteral("Edit Patient");
inline const QString deleteCurrentPatient = QStringLiteral("Delete Current Patient");
inline const QString moveGraph = QStringLiteral("Move Graph to Different Patient");
inline const QString copy = QStringLiteral("Copy");
inline const QString cut = QStringLiteral("Cut");
inline const QString paste = QStringLiteral("Paste");
inline const QString selectAll = QStringLiteral("Select All");

inline const QString remoteConnection = QStringLiteral("Remote Connection...");
inline const QString viewLicense = QStringLiteral("View License");
inline const QString viewChangelog = QStringLiteral("View Changelog");
inline const QString userResources = QStringLiteral("Veltrix User Resources");
inline const QString support = QStringLiteral("Support");
inline const QString checkForUpdates = QStringLiteral("Check for Updates");

// The titles of the cloud's application links the Help menu opens.
inline const QString supportLinkTitle = QStringLiteral("Veltrix Support");
// Not the same as the menu label userResources, which has the product's name in front: this one
// has to match the title in the cloud's list, or nothing opens.
inline const QString userResourcesLinkTitle = QStringLiteral("User Resources");

inline const QString deletePatientTitle =
    QStringLiteral("Are you ABSOLUTELY CERTAIN that you wish to delete this patient record PERMANENTLY?");
inline const QString deletePatientMessageStart =
    QStringLiteral("This will delete ALL patient records, notes, attachments, photos, and graphs for ");
// The spaces at both ends matter, as the pieces are joined without any: "... graphs for NAME with
// birthdate DATE from Veltrix." A patient without a birth date skips this piece.
inline const QString deletePatientBirthdate = QStringLiteral(" with birthdate ");
inline const QString deletePatientMessageEnd = QStringLiteral(
    " from Veltrix.\n\nThis is a destructive process and CANNOT be undone. Please ONLY proceed if you are certain you "
    "wish to take this action.");
inline const QString keepPatient = QStringLiteral("Keep Patient");
inline const QString permanentlyDeletePatient = QStringLiteral("Permanently Delete Patient");
inline QString patientDeleted(const QString& name) {
  return QStringLiteral("Patient ") + name + QStringLiteral(" record deleted successfully.");
}

}  // namespace vx::views::menu_strings
