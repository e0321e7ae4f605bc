/*
 * Holds the labels, icon paths and query keys used by the side tabs and the frame around them.
 */
#pragma once

#include <QString>

namespace vx::views::app_layout_strings {

inline const QString notes = QStringLiteral("Notes");
inline const QString addRecord = QStringLiteral("Add Record");
inline const QString treatmentPlan = QStringLiteral("Treatment Plan");
inline const QString reports = QStringLiteral("Reports");

inline const QString notesIcon = QStringLiteral("assets/svg/notes_icon.svg");
inline const QString addRecordIcon = QStringLiteral("assets/svg/add_record_icon.svg");
inline const QString treatmentPlanIcon = QStringLiteral("assets/svg/treatment_plan_icon.svg");
inline const QString reportsIcon = QStringLiteral("assets/svg/print_icon.svg");

// Keys of the query that reportsQuery() builds for the reports route; whatever reads that query
// must use the same words.
inline const QString selectedDate = QStringLiteral("selected-date");
inline const QString selectedExam = QStringLiteral("selected-exam");

// Passed to startLogged() along with the disconnect call when the new-exam section is left.
inline const QString releaseProbe = QStringLiteral("Releasing the probe after the new exam");

}  // namespace vx::views::app_layout_strings
