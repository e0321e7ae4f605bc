/*
 * Holds the English wording of the drawers as constants that other code includes by name. Each is
 * inline, so the program has one QString per name however many sources include the header, and
 * QStringLiteral lays out the characters at compile time. The texts do not go through tr(), so a
 * Qt translation file does not change them. Fragments meant to be joined carry their own blank at
 * the joint, which the joining code must not add again.
 */
#pragma once

// The texts of the visit drawer, its tabs, the chief complaint list and the patient information
// drawer.

#include <QString>

namespace vx::views::visit_strings {

// The visit drawer.
inline const QString todaysVisit = QStringLiteral("TODAY'S VISIT");
inline const QString patientArchive = QStringLiteral("PATIENT ARCHIVE");
inline const QString patientNotSelected = QStringLiteral("Patient not selected");
inline const QString attachmentsTab = QStringLiteral("ATTACHMENTS");
inline const QString chiefComplaintTab = QStringLiteral("CHIEF COMPLAINT");
inline const QString photosTab = QStringLiteral("PHOTOS");
inline const QString locationTab = QStringLiteral("LOCATION");
inline const QString close = QStringLiteral("Close");
// This and the next text label the buttons that VisitTab::addCancelAndSave makes. The buttons'
// object names end in fixed ".cancel" and ".save", so rewording here does not rename them.
inline const QString cancel = QStringLiteral("Cancel");
inline const QString save = QStringLiteral("Save");

// The attachments and photos tabs.
inline const QString optionalComments = QStringLiteral("(Optional) Add Comments");
inline const QString photoCommentPlaceholder = QStringLiteral("Enter an optional comment here.");
inline const QString uploadAFile = QStringLiteral("Please upload a file.");
inline const QString uploadAnImage = QStringLiteral("Please upload an image.");
inline const QString fileUpdated = QStringLiteral("Updated file successfully.");
inline const QString photoUpdated = QStringLiteral("Updated photo successfully.");
inline const QString commentName = QStringLiteral("Comment");
inline const QString fileAreaName = QStringLiteral("File");
inline const QString photoAreaName = QStringLiteral("Photo");

// The chief complaint tab and list.
inline const QString createNewComplaint = QStringLiteral("CREATE NEW CHIEF COMPLAINT");
inline const QString showResolved = QStringLiteral("Show Resolved");
// The leading blank separates it from the title before it: "Headache" plus this suffix reads
// "Headache (Resolved)".
inline const QString resolvedSuffix = QStringLiteral(" (Resolved)");
// The asterisk is part of the text, so a label that shows it needs no mark of its own.
inline const QString complaintTitle = QStringLiteral("Chief Complaint Title *");
inline const QString notesChanges = QStringLiteral("Notes / Changes");
inline const QString onset = QStringLiteral("Onset");
// Separate from locationTab, which holds the same word in capitals; a change to one does not reach
// the other.
inline const QString location = QStringLiteral("Location");
inline const QString duration = QStringLiteral("Duration");
inline const QString characteristics = QStringLiteral("Characteristics");
inline const QString aggravated = QStringLiteral("Aggravated by");
inline const QString alleviated = QStringLiteral("Alleviated by");
inline const QString related = QStringLiteral("Related");
inline const QString treatmentToDate = QStringLiteral("Treatment to date");
inline const QString symptoms = QStringLiteral("Symptoms");
inline const QString severity = QStringLiteral("Severity");
inline const QString complaintResolved = QStringLiteral("This Complaint has been Resolved");
inline const QString complaintUpdated = QStringLiteral("Chief complaint updated successfully.");
inline const QString chiefComplaint = QStringLiteral("Chief Complaint");
inline const QString noChiefComplaints = QStringLiteral("No chief complaints found");
inline const QString editChiefComplaints = QStringLiteral("Edit chief complaints");

// The pain location tab.
inline const QString tapToIndicate = QStringLiteral("TAP TO INDICATE AN AREA ON THE PATIENT'S BODY:");
inline const QString comments = QStringLiteral("Comments:");
inline const QString pointHint = QStringLiteral("Tap here to add description.");
// Ends in the single ellipsis character, not three dots, so the compiler must read this source as
// UTF-8, and a comparison with "Saving..." fails.
inline const QString saving = QStringLiteral("Saving…");
inline const QString locationUpdated = QStringLiteral("Updated patient location indication successfully.");
// The compiler joins the pieces with nothing between them, so each piece but the last ends in a
// blank; without it the first joint would read "Itis preserved".
inline const QString oldLocationRecord = QStringLiteral(
    "This is a very old record, and the format has changed. As a result, this older record is no longer editable. It "
    "is preserved in this read-only state in your patient history, but if you wish to make changes you'll need to "
    "create a new Patient Location record");
inline const QString bodyDrawingName = QStringLiteral("Body drawing");
// Ends in a blank so that what tells the points apart can follow directly: with "3" it reads
// "Delete point 3". The next text works the same way.
inline const QString deletePoint = QStringLiteral("Delete point ");
inline const QString pointComment = QStringLiteral("Comment of point ");

// The patient information drawer and its warnings.
inline const QString notAvailable = QStringLiteral("N/A");
// The three prefixes here hold both colon and blank, so a value is appended as it is: "Gender: "
// plus unknownGender gives "Gender: Unknown".
inline const QString dobPrefix = QStringLiteral("DOB: ");
inline const QString agePrefix = QStringLiteral("Age: ");
inline const QString genderPrefix = QStringLiteral("Gender: ");
inline const QString unknownGender = QStringLiteral("Unknown");
inline const QString viewAllRecords = QStringLiteral("View All Patient Records");
inline const QString hidePhi = QStringLiteral("Hide Protected Health Info");
inline const QString showPhi = QStringLiteral("Show Protected Health Info");
// The closing blank lets a word follow directly, as in "Anonymous Female".
inline const QString anonymousPrefix = QStringLiteral("Anonymous ");
inline const QString male = QStringLiteral("Male");
inline const QString female = QStringLiteral("Female");
// The 24 hours are plain words in the sentence, so they have to be changed together with the
// period the setting really lasts.
inline const QString phiHidden = QStringLiteral(
    "The protected health information for this patient is now hidden and will remain so for the next 24 hours.");
inline const QString phiShown = QStringLiteral("The protected health information for this patient is again visible.");
inline const QString phiHiddenTitle = QStringLiteral("Protected Health Information Hidden");
// The advice in the last sentence refers to the action that showPhi words; keep the two
// recognisable as the same thing when either is reworded.
inline const QString phiHiddenMessage = QStringLiteral(
    "You cannot currently edit this patient information as you have hidden this patient's protected health "
    "information. To enable edits, show protected health information for this patient.");
// Ends in a colon and a blank because a reason is meant to follow; shown alone it would break off
// in mid-sentence.
inline const QString phiChangeFailed = QStringLiteral("The protected health information setting could not be saved: ");
inline const QString warningsTitle = QStringLiteral("PATIENT WARNINGS");
inline const QString warningsPlaceholder = QStringLiteral("Enter patient flags or warnings here.");
inline const QString warningsUpdated = QStringLiteral("Updated patient warning successfully.");
// Like phiChangeFailed, a beginning that needs the reason appended.
inline const QString warningsFailed = QStringLiteral("The patient warnings could not be saved: ");
inline const QString warningsName = QStringLiteral("Patient warnings");
inline const QString editPatient = QStringLiteral("Edit patient");
inline const QString editPhoto = QStringLiteral("Edit photo");

}  // namespace vx::views::visit_strings
