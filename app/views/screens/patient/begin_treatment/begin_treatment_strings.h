/*
 * Holds the wording and asset paths of one screen as shared QString constants, so its code can
 * name a text in place of repeating it. Being inline, each constant is a single object however
 * many sources include the header. QStringLiteral lays the characters down at compile time, so
 * copying a constant shares that data without allocating. Short names such as close, left and next
 * should be reached through the namespace, because a using-directive could make them clash with
 * library names.
 */
#pragma once

// The texts of the begin-treatment screen.

#include <QString>

namespace vx::views::begin_treatment_strings {

inline const QString imagePreference = QStringLiteral("default_treatment_image");
inline const QString anatomical = QStringLiteral("anatomical");
inline const QString noImagePreference = QStringLiteral("No default treatment image found");
inline const QString noPoints = QStringLiteral("No points found for this treatment");
// The two literals join into one text with a single line break, after the first sentence. The
// space before the closing quote keeps "add" and "points" apart.
inline const QString noPointsHelp = QStringLiteral(
    "This patient doesn't have any point for this treatment.\nYou can create a new graph for this patient or add "
    "points from a previous one.");
inline const QString goToOfficeVisit = QStringLiteral("GO TO OFFICE VISIT");
// The trailing space belongs to the value: text appended directly to it stays separated.
inline const QString treatmentPoints = QStringLiteral("TREATMENT POINTS ");
inline const QString planHelp = QStringLiteral("This is the treatment plan for the patient");
inline const QString points = QStringLiteral("POINTS");
inline const QString pointsList = QStringLiteral("POINTS LIST");
inline const QString editPlan = QStringLiteral("Edit Treatment Plan");
inline const QString previous = QStringLiteral("Previous");
inline const QString next = QStringLiteral("Next");
inline const QString anatomy = QStringLiteral("Anatomy");
inline const QString flipImage = QStringLiteral("Flip Image");
inline const QString txNotes = QStringLiteral("Tx Notes");
inline const QString txComplete = QStringLiteral("Tx Complete");
inline const QString close = QStringLiteral("Close");
inline const QString patientRecords = QStringLiteral("Patient Records");
inline const QString body = QStringLiteral("body");
inline const QString ear = QStringLiteral("ear");
inline const QString left = QStringLiteral("left");
inline const QString right = QStringLiteral("right");
inline const QString marked = QStringLiteral("marked");
inline const QString unmarked = QStringLiteral("not marked");
inline const QString current = QStringLiteral("current");

// The pictures.
inline const QString anatomyImage = QStringLiteral("assets/images/icons/anatomy_view_body_treatment.png");
// The asset paths are relative, with no leading slash or scheme.
inline const QString flipImagePicture = QStringLiteral("assets/images/icons/flip_body_treatment_image.png");
inline const QString notesSvg = QStringLiteral("assets/svg/clipboard_solid.svg");
inline const QString completeSvg = QStringLiteral("assets/svg/check_double_solid.svg");
inline const QString auricularSvg = QStringLiteral("assets/svg/auricular.svg");
inline const QString leftArrow = QStringLiteral("assets/svg/left_marked_arrow.svg");
// Same picture name as the enabled arrow plus "_disabled"; the right arrow follows the same
// pattern.
inline const QString leftArrowDisabled = QStringLiteral("assets/svg/left_marked_arrow_disabled.svg");
inline const QString rightArrow = QStringLiteral("assets/svg/right_marked_arrow.svg");
inline const QString rightArrowDisabled = QStringLiteral("assets/svg/right_marked_arrow_disabled.svg");

}  // namespace vx::views::begin_treatment_strings
