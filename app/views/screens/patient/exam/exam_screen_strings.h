/*
 * Holds the fixed texts of the exam screen, its bottom bar, volume sliders and dialogs, so widgets
 * share one wording. Each constant is an inline variable, which gives the whole program a single
 * QString however many sources include the header. Capitals and line breaks are part of the texts
 * themselves, so two entries may differ only in case. One function builds a sentence around a word
 * supplied by the caller.
 */
#pragma once

#include <QString>

// The exam screen's own texts, as the practitioner reads them.
namespace vx::exam::screenStrings {

inline const QString graph = QStringLiteral("GRAPH");
inline const QString back = QStringLiteral("Back");
inline const QString source = QStringLiteral("Source");
inline const QString jingWell = QStringLiteral("Jing-Well");
inline const QString screening = QStringLiteral("Screening");
inline const QString left = QStringLiteral("Left");
inline const QString right = QStringLiteral("Right");
inline const QString hand = QStringLiteral("Hand");
inline const QString foot = QStringLiteral("Foot");

// The bottom bar.
inline const QString leftRow = QStringLiteral("LEFT");
// Capitals are stored in the text, which is why the bar has its own pair beside `left` and
// `right`.
inline const QString rightRow = QStringLiteral("RIGHT");
// The newline splits the label over two lines.
inline const QString restartGraph = QStringLiteral("RESTART\nGRAPH");
inline const QString save = QStringLiteral("SAVE");
inline const QString pointSetQuestion = QStringLiteral("Select the set of points to use:");
inline const QString noScalePreference = QStringLiteral("No measurement scale preference found");
inline const QString noSourceOrderPreference = QStringLiteral("No source measurement order preference found");
inline const QString noJingWellOrderPreference = QStringLiteral("No jing well measurement order preference found");

// The volume sliders.
inline const QString probeVolume = QStringLiteral("PROBE");
inline const QString voiceVolume = QStringLiteral("VOICE");

// The change-mode confirmation.
inline const QString switchGraphType = QStringLiteral("Switch Graph Type");
// `modeWord` lands in mid-sentence, with the spaces around it supplied here: "Screening" gives
// "Switching to a Screening graph will remove...". The article is fixed, so the word must read
// well after "a" and carry no spaces of its own.
inline QString switchGraphMessage(const QString& modeWord) {
  return QStringLiteral("Switching to a ") + modeWord +
         QStringLiteral(
             " graph will remove any values you have taken for this graph, and will start the graph over from the "
             "beginning. Are you sure you wish to switch graph type?");
}
inline const QString continueGraph = QStringLiteral("Continue Graph");
inline const QString switchType = QStringLiteral("Switch Type");

// The restart confirmation.
inline const QString restartGraphTitle = QStringLiteral("Restart Graph");
inline const QString restartGraphMessage = QStringLiteral(
    "Restarting graph will remove any values you have taken for this graph. Are you sure you wish to restart?");
inline const QString close = QStringLiteral("Close");

// The probe-name dialog's buttons.
inline const QString cancel = QStringLiteral("Cancel");
// Kept apart from `save`, which is the same word in capitals.
inline const QString saveName = QStringLiteral("Save");

inline const QString probeNotFound = QStringLiteral("Probe not found!");

}  // namespace vx::exam::screenStrings
