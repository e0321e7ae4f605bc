/*
 * Keeps the workspace's wording as inline constants, so the sources that include the header share
 * one QString per text instead of each holding a copy. Widgets refer to a text by its name, which
 * lets the wording change here alone. Spaces at the ends of a text are part of it and matter where
 * it is joined to another.
 */
#pragma once

// The texts of the reports workspace, its columns, its preview and the template preview.

#include <QString>

namespace vx::views::reports::text::workspace {

inline const QString nothingIncluded =
    QStringLiteral("Nothing in the selected records is included in this report template.");
inline const QString exportFailed = QStringLiteral("Error generating the report. Please try again.");
inline const QString oneGraphTitle = QStringLiteral("One Graph Only");
inline const QString oneGraphMessage = QStringLiteral(
    "A report can include only one graph. To print more than one, use the Compare tool on the Graphing screen.");
// The message above names the Compare tool, so a new name for the tool has to go into both texts.
inline const QString openCompare = QStringLiteral("Open Compare");
// This title and the next text are stored in lower case, unlike recordsIndex or reportElements;
// capitals, where wanted, have to come from the code that shows them.
inline const QString reportTemplateSection = QStringLiteral("report template");
inline const QString createTemplate = QStringLiteral("create");

// Records index.
inline const QString recordsIndex = QStringLiteral("RECORDS INDEX");
inline const QString deselectAll = QStringLiteral("De-select all");
inline const QString noOfficeVisits = QStringLiteral("No office visits found.");
inline const QString noRecords = QStringLiteral("No records yet.");
inline const QString tapHint = QStringLiteral("Tap a row to select or de-select its records.");
// The spaces on both sides belong to the text: "A" + at + "B" gives "A at B", and trimming it
// would run the parts together.
inline const QString at = QStringLiteral(" at ");
inline const QString selected = QStringLiteral("selected");
inline const QString notSelected = QStringLiteral("not selected");

// Report elements.
inline const QString reportElements = QStringLiteral("REPORT ELEMENTS");
// Differs from the fallback of coverLabel, which is "Cover Page" with a capital P.
inline const QString coverPage = QStringLiteral("Cover page");
inline const QString none = QStringLiteral("None");
inline const QString templates = QStringLiteral("Templates");
inline const QString customTemplates = QStringLiteral("Custom Templates");
inline const QString createNewTemplate = QStringLiteral("CREATE NEW TEMPLATE");
inline const QString screeningDetected = QStringLiteral(
    "A screening exam was detected in the selected records. Report templates are disabled for this kind of graph.");
// Ends in a space so that a template's name can follow directly.
inline const QString editTemplate = QStringLiteral("Edit template ");

// Preview pane.
inline const QString reportPreview = QStringLiteral("REPORT PREVIEW");
inline const QString sortOrder = QStringLiteral("Sort Order");
// Labels only: the stored value of "reports_order" is "newest" or "oldest", so rewording these
// does not touch the preference.
inline const QString newestAtTop = QStringLiteral("Newest at top");
inline const QString oldestAtTop = QStringLiteral("Oldest at top");
inline const QString zoomOut = QStringLiteral("Zoom out");
inline const QString zoomIn = QStringLiteral("Zoom in");
inline const QString fitToWidth = QStringLiteral("Fit to width");
inline const QString expandPreview = QStringLiteral("Expand preview");
inline const QString restorePreview = QStringLiteral("Restore preview");
inline const QString selectVisits =
    QStringLiteral("Select one or more visits from the Records Index to preview the report.");
inline const QString sampleContent = QStringLiteral("Sample content loaded for convenience.");

// Actions bar.
inline const QString cancel = QStringLiteral("Cancel");
// Labels, not the names memberName gives: the button text is "PDF", the member's name "pdf".
inline const QString print = QStringLiteral("Print");
inline const QString pdf = QStringLiteral("PDF");
inline const QString email = QStringLiteral("Email");

}  // namespace vx::views::reports::text::workspace
