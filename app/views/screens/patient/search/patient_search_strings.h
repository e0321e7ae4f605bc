#pragma once

// The texts of the patient search screen, its privacy alert and the patients table.

#include <QString>

namespace vx::views::patientSearchStrings {

inline const QString nameTitle = QStringLiteral("Name");
inline const QString birthdateTitle = QStringLiteral("Birthdate");
inline const QString lastEditTitle = QStringLiteral("Last Edit");
inline const QString graphsTitle = QStringLiteral("Graphs");
inline const QString idTitle = QStringLiteral("ID");
inline const QString customTitle = QStringLiteral("Custom");
inline const QString editTitle = QStringLiteral("Edit");
inline const QString newGraphTitle = QStringLiteral("New Graph");
inline const QString agePrefix = QStringLiteral("Age: ");
inline const QString noPreferenceFound = QStringLiteral("No preference found");
inline const QString noPatients = QStringLiteral("No patients found.");
inline const QString logPrefix = QStringLiteral("PatientsTable: ");
inline const QString phiHiddenTitle = QStringLiteral("Protected Health Information Hidden");
inline const QString phiHiddenMessage = QStringLiteral(
    "You cannot currently edit this patient information as you have hidden this patient's protected health "
    "information. To enable edits, show protected health information for this patient.");

}  // namespace vx::views::patientSearchStrings
