/*
 * Holds the fixed English wording as shared constants, with no logic. Each is an inline variable,
 * so every source file that includes the header uses the same object instead of its own copy. Many
 * names, such as firstName and gender, also exist in patient_form, where they hold field names
 * like "first_name" and not labels. Code that uses both sets has to qualify one of them, as
 * savedMessage does with its alias.
 */
#pragma once

#include <QString>

// The texts of the patient form and of its photo pop-over.
namespace vx::views::patient_form_strings {

inline const QString addTitle = QStringLiteral("ADD NEW PATIENT");
inline const QString editTitle = QStringLiteral("EDIT PATIENT");

inline const QString patientId = QStringLiteral("Patient ID");
// The trailing " *" is part of the label text only; the constant itself enforces nothing.
inline const QString firstName = QStringLiteral("First Name *");
inline const QString middleName = QStringLiteral("Middle Name");
inline const QString lastName = QStringLiteral("Last Name *");
inline const QString dob = QStringLiteral("Date of Birth *");
inline const QString gender = QStringLiteral("Birth Gender *");
inline const QString male = QStringLiteral("Male");
inline const QString female = QStringLiteral("Female");
inline const QString showGenderOptions = QStringLiteral("Show Extended Gender Options");
inline const QString genderSelectionOnGraphs = QStringLiteral("Enable Gender Selection on Graphs");
// The line break is part of the text and splits the label over two lines, so a comparison or
// search for the words with a plain space does not match.
inline const QString currentGenderIdentity = QStringLiteral("Current Gender\nIdentity");
inline const QString genderHormoneTherapy = QStringLiteral("Hormone\nTherapy");
inline const QString genderSurgeries = QStringLiteral("Surgeries");
inline const QString phone = QStringLiteral("Phone Number");
inline const QString email = QStringLiteral("Email Address");
inline const QString address = QStringLiteral("Address");
inline const QString city = QStringLiteral("City");
inline const QString state = QStringLiteral("State");
inline const QString postal = QStringLiteral("Postal Code");
inline const QString country = QStringLiteral("Country");
inline const QString skinTone = QStringLiteral("Skin Tone Preference");
// Names for screen readers of fields that show no text of their own.
inline const QString address2Name = QStringLiteral("Address line 2");
inline const QString address3Name = QStringLiteral("Address line 3");
inline const QString lightSkinName = QStringLiteral("Light skin tone");
inline const QString darkSkinName = QStringLiteral("Dark skin tone");
inline const QString photoButtonName = QStringLiteral("Update Patient Photo");

inline const QString clearForm = QStringLiteral("Clear Form");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString save = QStringLiteral("SAVE");

inline const QString possibleDuplicate = QStringLiteral("Possible Duplicate Patient");
inline const QString duplicateFound = QStringLiteral("Duplicate Patient Found");
inline const QString savePatient = QStringLiteral("Save Patient");

// savedMessage joins prefix, verb and suffix without adding spaces. The space at the end of the
// prefix and the one at the start of the suffix therefore have to stay: "Patient " + "created" + "
// successfully." gives "Patient created successfully."
inline const QString savedPrefix = QStringLiteral("Patient ");
inline const QString created = QStringLiteral("created");
inline const QString updated = QStringLiteral("updated");
inline const QString savedSuffix = QStringLiteral(" successfully.");

// The photo pop-over.
inline const QString photoTitle = QStringLiteral("Update Patient Photo");
// Differs from the form's own save text, which is in capitals.
inline const QString photoSave = QStringLiteral("Save");
inline const QString photoCancel = QStringLiteral("Cancel");
inline const QString photoClose = QStringLiteral("Close");
inline const QString photoRemoved = QStringLiteral("Patient photo removed successfully.");
inline const QString photoUpdated = QStringLiteral("Patient photo updated successfully.");
inline const QString uploadImage = QStringLiteral("Please upload an image.");
// Ends in a colon and a space, so that a reason can be appended directly.
inline const QString photoSaveFailed = QStringLiteral("The patient photo could not be saved: ");
inline const QString photoRemoveFailed = QStringLiteral("The patient photo could not be removed: ");

}  // namespace vx::views::patient_form_strings
