/*
 * Holds the wording of the move screen, its question and its messages, together with a few keys
 * that are not shown as text. Sentences with names or dates are kept as fragments that the screen
 * joins, so their leading and trailing spaces are part of the wording. Being inline, each constant
 * is one object shared by all source files that include the header.
 */
#pragma once

// The texts of moving the shown exam to another patient.

#include <QString>

namespace vx::views::move_graph_strings {

// A preference key, not a text: the screen looks it up and builds no page without it.
inline const QString photosSetting = QStringLiteral("show_photos_in_patient_list");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString heading = QStringLiteral("Move Graph to Different Patient");
// The patient's name and a full stop are appended.
inline const QString intro = QStringLiteral("Select the patient who should receive the graph currently shown for ");
// The field's name within the form; the user sees searchHint instead.
inline const QString searchField = QStringLiteral("move_graph_patient_search");
inline const QString searchHint = QStringLiteral("Please type a patient's name here");
inline const QString searchIcon = QStringLiteral("assets/svg/header_search_icon.svg");
inline const QString noGraphTitle = QStringLiteral("No Graph Selected");
inline const QString noGraphMessage = QStringLiteral("There is no graph available to move for the current patient.");
// Takes the place of the date when the exam has no creation time.
inline const QString currentGraph = QStringLiteral("the current graph");
inline const QString questionStart = QStringLiteral("Are you really sure you want to move the ");
inline const QString performedOn = QStringLiteral(" graph performed on ");
inline const QString from = QStringLiteral(" from ");
inline const QString to = QStringLiteral(" to ");
inline const QString questionEnd = QStringLiteral("?");
inline const QString warning = QStringLiteral(
    "This is not an action that you should take lightly, as you are altering medical records.  This should only be "
    "done if you mistakenly performed the graph under the wrong patient in the first place.  Please double check the "
    "patient names and graph date and time before you proceed.");
inline const QString doNotMove = QStringLiteral("Do Not Move Graph");
inline const QString move = QStringLiteral("Move Graph");
inline const QString moving = QStringLiteral("Moving graph...");
// Used when the exam is missing after confirmation, whereas noGraphMessage covers the moment of
// picking.
inline const QString noGraphToMove = QStringLiteral("Exception: No graph available to move.");
inline const QString failedTitle = QStringLiteral("Unable to Move Graph");
// The target's name goes between this and movedEnd.
inline const QString movedStart = QStringLiteral("Graph moved to ");
inline const QString movedEnd = QStringLiteral(" successfully.");

}  // namespace vx::views::move_graph_strings
