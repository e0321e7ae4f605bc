/*
 * Holds fixed English wording as inline constants, so the sources that include it share one object
 * per text, and QStringLiteral builds the character data at compile time. Where a name belongs
 * inside a sentence, a small function joins the pieces and returns a new string; where it belongs
 * at the end, the constant ends in a blank and the name is appended. Nothing here checks or
 * translates what is inserted. Icon paths, a plan entry suffix and a display time sit beside the
 * wording, so not everything here is meant to be read by the user.
 */
#pragma once

// The texts of the body-reference screen, its menus, charts, action bar and point drawer.

#include <QString>

namespace vx::views::body_reference::strings {

// The capitals are part of the text. QString compares case-sensitively, so this value and
// pointsTitle ("Points") are different strings and cannot stand in for each other.
inline const QString points = QStringLiteral("POINTS");
inline const QString protocols = QStringLiteral("PROTOCOLS");
inline const QString charts = QStringLiteral("CHARTS");
inline const QString reference = QStringLiteral("Reference");
inline const QString patientRecords = QStringLiteral("Patient Records");
inline const QString back = QStringLiteral("Back");
inline const QString selectPointFirst = QStringLiteral("Please select a point first.");
inline const QString treatmentPlanHeading = QStringLiteral("Treatment Plan:");
inline const QString beginTreatment = QStringLiteral("BEGIN TREATMENT");

// Points menu.
inline const QString meridian = QStringLiteral("Meridian");
inline const QString pointsTitle = QStringLiteral("Points");
inline const QString functionsTitle = QStringLiteral("Functions");
inline const QString all = QStringLiteral("ALL");
inline const QString pointFunctions = QStringLiteral("Point Functions");
inline const QString pointNumbers = QStringLiteral("Point Numbers");
inline const QString extraMeridian = QStringLiteral("EX");
// Lower case, unlike the headings around it. planEntrySuffix spells out "body" and "treat" again
// by itself, so changing either constant leaves the suffix as it was.
inline const QString body = QStringLiteral("body");
inline const QString ear = QStringLiteral("ear");
inline const QString treat = QStringLiteral("treat");
// The blank after the colon is needed, because the point's label follows directly: with "LU 9" the
// result is "Add to today's treatment plan: LU 9".
inline const QString addToPlan = QStringLiteral("Add to today's treatment plan: ");
inline const QString removeFromPlan = QStringLiteral("Remove from today's treatment plan: ");

// Custom protocol editor.
inline const QString conditionName = QStringLiteral("Condition Name");
inline const QString addPoints = QStringLiteral("Add Points");
inline const QString conditionPoints = QStringLiteral("Condition Points");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString save = QStringLiteral("Save");
inline const QString loading = QStringLiteral("Loading...");
inline const QString noPointsInProtocol = QStringLiteral("Please add at least one point to the custom protocol.");
// Ends in a blank like removePoint and editProtocol, ready for a name to follow. The question in
// deleteProtocolMessage names no protocol, so this text is the one with room for it.
inline const QString deleteProtocol = QStringLiteral("Delete Custom Protocol ");
inline const QString deleteProtocolMessage =
    QStringLiteral("Are you sure you want to delete this custom protocol? This action cannot be undone.");
inline const QString confirmAndDelete = QStringLiteral("Confirm and Delete");
inline const QString removePoint = QStringLiteral("Remove ");
// Joins with + rather than arg(), so a name holding "%1" comes out unchanged. An empty name leaves
// two blanks in a row.
inline QString protocolSaved(const QString& name) {
  return QStringLiteral("Custom protocol ") + name + QStringLiteral(" saved successfully.");
}
inline QString protocolDeleted(const QString& name) {
  return QStringLiteral("Custom protocol ") + name + QStringLiteral(" deleted successfully.");
}

// Protocols menu.
inline const QString search = QStringLiteral("Search");
inline const QString addNewProtocol = QStringLiteral("Add New Protocol");
inline const QString primaryPoints = QStringLiteral("Primary Points");
inline const QString secondaryPoints = QStringLiteral("Secondary Points");
inline const QString pointsAdded = QStringLiteral("Points added to Today's treatment plan successfully.");
// Begins with a bar, so it goes straight after the text it completes. With "LU 9" in front,
// splitting at the bars gives six fields: "LU 9", "body", "treat", an empty one, "true" and
// "true". The doubled bar holds the place of the empty field; dropping one bar would shift the
// last two fields forward.
inline const QString planEntrySuffix = QStringLiteral("|body|treat||true|true");
inline const QString editProtocol = QStringLiteral("Edit ");

// Charts.
inline const QString clickPointName = QStringLiteral("Click Point Name To View Details");
inline const QString clickSector = QStringLiteral("Click on a sector to view details");
inline const QString horaryCycle = QStringLiteral("Horary Cycle");
inline const QString jingWellPoints = QStringLiteral("Jing-Well Points");
inline const QString horary = QStringLiteral("Horary");
inline const QString yin = QStringLiteral("Yin");
inline const QString yang = QStringLiteral("Yang");
// For a name that leads to no chart; chartWithoutData words the other case, a chart that is known
// but has nothing to show.
inline QString chartNotFound(const QString& name) {
  return QStringLiteral("Chart ") + name + QStringLiteral(" not found");
}
inline QString chartWithoutData(const QString& name) {
  return QStringLiteral("Chart ") + name + QStringLiteral(" does not have data");
}
// The polarity goes in as it is, so its capital has to come with it: yin gives "Five Yin Element
// Points On The 12 Main Meridians".
inline QString fiveElementsHeading(const QString& polarity) {
  return QStringLiteral("Five ") + polarity + QStringLiteral(" Element Points On The 12 Main Meridians");
}
// Only the wording of the rule that the two lists pair up one to one; comparing their lengths is
// left to the code that uses it.
inline const QString sameLength = QStringLiteral("Points First and Points Second must have the same length");

// Action bar.
inline const QString info = QStringLiteral("Point information");
inline const QString anatomy = QStringLiteral("Anatomy view");
inline const QString allPoints = QStringLiteral("All points view");
inline const QString flip = QStringLiteral("Flip image");
inline const QString printOptions = QStringLiteral("Print options");
inline const QString close = QStringLiteral("Close");
inline const QString print = QStringLiteral("Print");
inline const QString pdf = QStringLiteral("PDF");
inline const QString email = QStringLiteral("Email");
inline const QString referenceKind = QStringLiteral("reference");
// Same pattern as addToPlan, but for the custom protocol. The two prefixes differ only in their
// target, so mixing them up still yields a sentence that reads well.
inline const QString addToProtocol = QStringLiteral("Add to the custom protocol: ");
inline const QString removeFromProtocol = QStringLiteral("Remove from the custom protocol: ");
// Names a single point, while pointsAdded speaks of several without naming them.
inline QString pointAdded(const QString& point) {
  return QStringLiteral("Point ") + point + QStringLiteral(" added to Today's treatment plan.");
}
inline QString pointRemoved(const QString& point) {
  return QStringLiteral("Point ") + point + QStringLiteral(" removed from Today's treatment plan.");
}
// The icon paths are relative and lack the ":/" prefix of Qt resources. Handed directly to a Qt
// file class, such a path is looked up from the working directory.
inline const QString infoIcon = QStringLiteral("assets/images/icons/info_circle.png");
inline const QString anatomyIcon = QStringLiteral("assets/images/icons/anatomy_view_body_treatment.png");
inline const QString flipIcon = QStringLiteral("assets/images/icons/flip_body_treatment_image.png");
inline const QString closeIcon = QStringLiteral("assets/images/icons/close.png");
inline const QString addIcon = QStringLiteral("assets/images/icons/add_to_tx.png");
inline const QString printerIcon = QStringLiteral("assets/images/icons/printer.png");
inline const QString pdfIcon = QStringLiteral("assets/images/icons/pdf.png");
inline const QString emailIcon = QStringLiteral("assets/images/icons/email.png");

// Point information drawer.
inline const QString pointInformation = QStringLiteral("POINT INFORMATION");
// The colon belongs to these drawer labels, so code that shows them must not add another.
inline const QString chineseName = QStringLiteral("Chinese Name:");
inline const QString englishName = QStringLiteral("English Name:");
inline const QString location = QStringLiteral("Location:");
inline const QString tcmActions = QStringLiteral("TCM actions:");
inline const QString indications = QStringLiteral("Indications:");
inline const QString attributes = QStringLiteral("Attributes:");
inline const QString needleInformation = QStringLiteral("Needle Information:");
inline const QString cautions = QStringLiteral("Cautions:");

// Counted in seconds: an interface that takes milliseconds needs 5 * 1000 = 5000.
inline constexpr int toastSeconds = 5;

}  // namespace vx::views::body_reference::strings
