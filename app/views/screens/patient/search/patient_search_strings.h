/*
 * Keeps the wording of the search feature in one namespace, which the screen and the table both
 * use under the alias pss. The texts are inline variables, so the source files that include them
 * share the same objects. Some are whole sentences, others are pieces that the code joins.
 */
#pragma once

// The texts of the patient search screen, its privacy alert and the patients table.

#include <QString>

namespace vx::views::patientSearchStrings {

// PatientsTable::heads() pairs the column titles with their sort keys; sortTitleText() adds the
// arrow, so none belongs in the text.
inline const QString nameTitle = QStringLiteral("Name");
inline const QString birthdateTitle = QStringLiteral("Birthdate");
inline const QString lastEditTitle = QStringLiteral("Last Edit");
inline const QString graphsTitle = QStringLiteral("Graphs");
inline const QString idTitle = QStringLiteral("ID");
// Serves as the column title when the clinic's own name for the field is empty.
inline const QString customTitle = QStringLiteral("Custom");
inline const QString editTitle = QStringLiteral("Edit");
inline const QString newGraphTitle = QStringLiteral("New Graph");
inline const QString agePrefix = QStringLiteral("Age: ");
inline const QString noPreferenceFound = QStringLiteral("No preference found");
inline const QString noPatients = QStringLiteral("No patients found.");
inline const QString logPrefix = QStringLiteral("PatientsTable: ");
// Title of the warning that editPatient() gives, instead of opening the form, for a patient with
// an anonymous nickname.
inline const QString phiHiddenTitle = QStringLiteral("Protected Health Information Hidden");
inline const QString phiHiddenMessage = QStringLiteral(
    "You cannot currently edit this patient information as you have hidden this patient's protected health "
    "information. To enable edits, show protected health information for this patient.");

}  // namespace vx::views::patientSearchStrings

namespace vx::views::patientSearchStrings {

inline const QString selectHeading = QStringLiteral("Select a Patient to Begin:");
inline const QString searchPlaceholder = QStringLiteral("Please type a patient's name here");
inline const QString go = QStringLiteral("GO");
inline const QString orWord = QStringLiteral("or");
inline const QString addPatientHidden = QStringLiteral("Add a new Patient");
inline const QString addPatientShown = QStringLiteral("Add a new patient");
inline const QString hidePatients = QStringLiteral("Hide Patients");
inline const QString showPatients = QStringLiteral("Show Patients");
inline const QString hidePictures = QStringLiteral("Hide Pictures");
inline const QString showPictures = QStringLiteral("Show Pictures");
inline const QString searching = QStringLiteral("Searching...");
// For a search that answered without a page; a page with a total of 0 gives the same wording from
// the pieces below.
inline const QString noneFound = QStringLiteral("0 Patients Found");
inline const QString patientWord = QStringLiteral("Patient");
inline const QString patientsWord = QStringLiteral("Patients");
// The leading space is needed: the code puts one between number and word, but none before this
// suffix.
inline const QString foundSuffix = QStringLiteral(" Found");
inline const QString pleaseNote = QStringLiteral("PLEASE NOTE:");
inline const QString privacyText = QStringLiteral(
    "Patients names and records are protected sensitive information and should only be viewed when privacy can be "
    "maintained. Click continue to display bulk information.");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString continueLabel = QStringLiteral("Continue");
inline const QString bypassLabel = QStringLiteral("Bypass Privacy Warning Alerts");

}  // namespace vx::views::patientSearchStrings
