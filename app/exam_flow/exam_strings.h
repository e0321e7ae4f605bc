/*
 * Collects the exam's texts in one namespace: fixed ones as inline constants, which all including
 * files share, and three functions that insert a channel list, an error or a probe name. Two probe
 * messages are taken over from the probe connection strings by using declarations, so exam code
 * finds them here beside its own.
 */
#pragma once

#include <QString>

#include "providers/probe_connection_strings.h"
#include "providers/route_names.h"

// The exam's texts as the practitioner reads them (it moves by the names of providers/route_names.h).
namespace vx::exam::strings {

inline const QString selectPatientFirst = QStringLiteral("Please select a patient before starting a new graph.");
inline const QString modeLocked =
    QStringLiteral("You cannot change the mode of an exam that has already been created.");

inline const QString retestTitle = QStringLiteral("Retest Splits");
inline const QString ignoreSplits = QStringLiteral("Ignore Splits");
inline const QString measureSplitsAgain = QStringLiteral("Measure Splits Again");
// The retest question for the split channels' abbreviations joined by ", ".
inline QString retestMessage(const QString& channels) {
  // The text carries Markdown: double asterisks set the channels in bold, single ones the closing
  // note in italics, and \n\n starts a paragraph. A view that shows plain text would show the
  // asterisks. "LU, SP" appears as **LU, SP**, and an empty list would leave four bare asterisks.
  return QStringLiteral("There are some splits indicated on this graph in the following meridians: **") + channels +
         QStringLiteral(
             "**.\n\nIn order to avoid any inaccuracies in the measurements, would you like to re-check the low "
             "sides of these splits?\n\n*The option to re-check splits can be disabled in Preferences.*");
}

// These two are written like identifiers, not sentences, so look at what reads them before
// rewording either.
inline const QString examCompletePrompt = QStringLiteral("EXAM_COMPLETE");
inline const QString remeasureSplitsPrompt = QStringLiteral("REMEASURE_SPLITS");

inline const QString connecting = QStringLiteral("Connecting...");
inline const QString disconnecting = QStringLiteral("Disconnecting...");
inline const QString closing = QStringLiteral("Closing...");
inline const QString saving = QStringLiteral("Saving...");

inline const QString failedToConnect = QStringLiteral("Failed to connect");
using providers::probe_connection_strings::probeDidNotRespond;
using providers::probe_connection_strings::probeNotResponding;
inline QString probeNotRespondingError(const QString& error) {
  // The error is inserted unchanged; an empty one leaves "Error: " with nothing after it.
  return QStringLiteral("The probe is not responding. \n\nError: ") + error + QStringLiteral("\n\nPlease try again");
}
inline const QString reconnecting = QStringLiteral("Reconnecting to previous device, please wait...");

// Entry status words of the probe picker.
inline const QString statusConnected = QStringLiteral("CONNECTED");
// Differs from connecting above only in case. QString compares case-sensitively, so one cannot
// stand in for the other in a comparison.
inline const QString statusConnecting = QStringLiteral("CONNECTING...");
inline const QString statusDisconnected = QStringLiteral("DISCONNECTED");
inline const QString statusClickToConnect = QStringLiteral("CLICK TO CONNECT");
inline const QString statusNotFound = QStringLiteral("PROBE NOT FOUND");

// The probe-name dialog.
inline const QString addProbeTitle = QStringLiteral("Add Probe ");
inline const QString editProbeTitle = QStringLiteral("Edit Probe Name");
inline const QString addProbeText = QStringLiteral(
    "It looks like you've never used this probe before. Give it a name so you can easily tell which probe this is "
    "in the future. For instance, \"John's probe\", or \"Room 1\", etc.");
inline const QString editProbeText =
    QStringLiteral("Enter a new friendly name for this probe, such as \"John's Probe\" or \"Room 1\" etc.");
inline const QString friendlyNameLabel = QStringLiteral("Friendly Name: ");
// The limit is spelled out in the sentence, so the text must change whenever the accepted length
// does.
inline const QString nameTooLong = QStringLiteral("Value must have a length less than or equal to 19");
inline const QString nameRequired = QStringLiteral("This field cannot be empty.");
inline QString probeNamed(const QString& name, bool added) {
  // probeNamed("Room 1", true) gives "Probe 'Room 1' added successfully."; with false the word is
  // "updated". The name is not escaped, so an apostrophe in it appears inside the quotes as typed.
  return QStringLiteral("Probe '") + name + QStringLiteral("' ") +
         (added ? QStringLiteral("added") : QStringLiteral("updated")) + QStringLiteral(" successfully.");
}

}  // namespace vx::exam::strings
