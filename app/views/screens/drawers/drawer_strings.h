/*
 * Keeps the English texts of the reports, notes, note template and report e-mail drawers in one
 * place, as inline constants that the including files share. Some are halves of a sentence, to be
 * joined with a value at run time, so their leading and trailing spaces and quotes are part of the
 * text.
 */
#pragma once

#include <QString>

namespace vx::views::drawer_strings {

inline const QString reportsTitle = QStringLiteral("REPORTS - PRINT/EMAIL");
// Read out as the accessible name of the notes drawer's close icon, which has no text of its own.
inline const QString close = QStringLiteral("Close");
inline const QString reportsBodyName = QStringLiteral("Reports workspace");

// The notes drawer.
inline const QString notesTitle = QStringLiteral("NOTES");
// Replaces notesTitle when the note was written before today.
inline const QString notesArchiveTitle = QStringLiteral("NOTES ARCHIVE");
inline const QString notesPlaceholder =
    QStringLiteral("Enter this space to type a note. When you are finished, press 'Save'.");
// Worded like patientTemplatesTitle but kept apart: this one labels the drop-down in the notes
// drawer, the other heads the manager.
inline const QString notesTemplatesLabel = QStringLiteral("NOTES TEMPLATES");
inline const QString manageTemplates = QStringLiteral("Manage Templates");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString save = QStringLiteral("Save");
inline const QString noteUpdated = QStringLiteral("Updated patient note.");
// The failure's reason is appended, hence the colon and the space. A save whose outcome is unknown
// shows its reason without this start.
inline const QString noteSaveFailed = QStringLiteral("The note could not be saved: ");
inline const QString noPatient = QStringLiteral("No patient found. Please select a patient to continue.");
inline const QString selectPatient = QStringLiteral("Select Patient");
// An accessible name for the editor, not drawn on the screen; noteTemplateName does the same for
// the drop-down's button.
inline const QString noteEditorName = QStringLiteral("Note");
inline const QString noteTemplateName = QStringLiteral("Note template");

// The note templates manager, by template type.
inline const QString patientTemplatesTitle = QStringLiteral("NOTES TEMPLATES");
inline const QString treatmentTemplatesTitle = QStringLiteral("TX NOTES TEMPLATES");
inline const QString emailTemplatesTitle = QStringLiteral("EMAIL TEMPLATES");
inline const QString deletePatientTemplate = QStringLiteral("Delete Note Template");
inline const QString deleteTreatmentTemplate = QStringLiteral("Delete Tx Note Template");
inline const QString deleteEmailTemplate = QStringLiteral("Delete Email Template");
inline const QString createNewTemplate = QStringLiteral("CREATE NEW TEMPLATE");
inline const QString templateTitleLabel = QStringLiteral("Template Title:");
inline const QString templatePlaceholder = QStringLiteral("Enter template text here.");
// The template's title goes between the two halves, inside the single quotes: for "Intake" the
// question reads "Are you sure you want to delete the 'Intake' template?"
inline const QString deleteQuestionStart = QStringLiteral("Are you sure you want to delete the '");
inline const QString deleteQuestionEnd = QStringLiteral("' template?");
inline const QString yesRemoveIt = QStringLiteral("Yes, Remove it");
// The trailing space separates the words from the template's name.
inline const QString removeTemplate = QStringLiteral("Remove template ");
inline const QString templateDeleted = QStringLiteral("Deleted custom template note.");
inline const QString templateUpdated = QStringLiteral("Updated custom template note.");
inline const QString templateDeleteFailed = QStringLiteral("The template could not be deleted: ");
inline const QString templateEditorName = QStringLiteral("Template text");
// Also the text of the loading display while the notes drawer saves.
inline const QString loadingText = QStringLiteral("Loading...");

// The report e-mail dialog.
inline const QString emailTitle = QStringLiteral("SECURE ENCRYPTED EMAIL");
inline const QString emailInfo = QStringLiteral("Secure encrypted email");
inline const QString emailTo = QStringLiteral("To:");
inline const QString updatePatientRecord = QStringLiteral("Update Patient Record");
inline const QString emailFrom = QStringLiteral("From:");
inline const QString fromCaption =
    QStringLiteral("Updating from address will update the clinic email address in your preferences.");
inline const QString emailCopy = QStringLiteral("Copy:");
inline const QString alsoSendCopy = QStringLiteral("Also send a copy to me at this address");
inline const QString commentPlaceholder = QStringLiteral("Enter an optional comment include in the email.");
// The singular is a whole sentence, while the plural below starts with a space and needs its
// number in front: "3" gives "3 attachments from this report will be included."
inline const QString oneAttachment = QStringLiteral("1 attachment from this report will be included.");
inline const QString attachmentsIncluded = QStringLiteral(" attachments from this report will be included.");
inline const QString emailTemplatesLabel = QStringLiteral("EMAIL TEMPLATES");
inline const QString send = QStringLiteral("Send");
inline const QString sending = QStringLiteral("Sending...");
// One start for two endings, emailSentEnd and emailNotSentEnd; both of those begin with a space.
inline const QString emailSentStart = QStringLiteral("Email ");
inline const QString emailSentEnd = QStringLiteral(" sent successfully.");
inline const QString emailNotSentEnd = QStringLiteral(" could not be sent.");
inline const QString commentName = QStringLiteral("Comment");
inline const QString emailTemplateName = QStringLiteral("Email template");

}  // namespace vx::views::drawer_strings
