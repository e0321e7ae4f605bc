/*
 * Provides the texts as inline constants in one namespace, so the files that include it share a
 * single QString for each name. Many are fragments to be joined with values, which makes their
 * leading and trailing spaces and quotes part of the text: trimming one would run words together
 * on the page.
 */
#pragma once

// The texts of the office-visit history: the page, its days and entries, the entry drawers and the
// graph view by key.

#include <QString>

namespace vx::views::officeVisitStrings {

// The page.
inline const QString titlePrefix = QStringLiteral("Office Visits For ");
inline const QString searchHint = QStringLiteral("Search records...");
inline const QString clearSearch = QStringLiteral("Clear search");
inline const QString searchField = QStringLiteral("Search records");
// The screen picks from these pairs by count; "matches" goes with one record and "match" with any
// other number.
inline const QString record = QStringLiteral("record");
inline const QString records = QStringLiteral("records");
inline const QString visit = QStringLiteral("visit");
inline const QString visits = QStringLiteral("visits");
inline const QString matches = QStringLiteral("matches");
inline const QString match = QStringLiteral("match");
// Carries its own spaces, as the summary adds none around it.
inline const QString in = QStringLiteral(" in ");
// The screen appends the query in double quotes, as in: No records match "knee".
inline const QString noRecordsMatch = QStringLiteral("No records match ");
inline const QString noOfficeVisits = QStringLiteral("No office visits found");
inline const QString noOfficeVisitsText =
    QStringLiteral("No office visits found for this patient. Do you want to create a new one?");

// A day and its entries.
inline const QString dayTitlePrefix = QStringLiteral("OFFICE VISIT ");
inline const QString graphTitlePrefix = QStringLiteral("Graph: ");
inline const QString graphTitleMiddle = QStringLiteral(" Points - O.R.B.: ");
inline const QString unknown = QStringLiteral("Unknown");
inline const QString created = QStringLiteral("Created: ");
inline const QString updated = QStringLiteral("Updated: ");
inline const QString by = QStringLiteral("by ");
inline const QString removeEntry = QStringLiteral("Remove entry");
inline const QString removeTitle = QStringLiteral("Remove Office Visit Entry");
// Ends with a space and the suffix begins with one, so a word put between them needs no spacing of
// its own.
inline const QString removeMessagePrefix = QStringLiteral("Are you sure you want to remove this ");
inline const QString removeMessageSuffix = QStringLiteral(" record from office visit?");
inline const QString cannotBeUndone = QStringLiteral("This action cannot be undone.");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString yesDelete = QStringLiteral("Yes, Delete it");
// Starts with a space so that it can directly follow a name.
inline const QString removedSuffix = QStringLiteral(" has been removed successfully.");
// The opening quote is here and the closing one is the whole suffix, so the two belong together
// around the type.
inline const QString unknownTypePrefix = QStringLiteral("Unknown item type '");
inline const QString unknownTypeSuffix = QStringLiteral("'");
inline const QString openGraph = QStringLiteral("Open graph");

// The entry drawers.
inline const QString errorOpeningFile = QStringLiteral("Error opening file: ");
// Without a leading space, so it sits right against the number before it.
inline const QString percent = QStringLiteral("%");
inline const QString comments = QStringLiteral("Comments:");
inline const QString locationPoints = QStringLiteral("Location Indication Points: ");
inline const QString pointSeparator = QStringLiteral(". ");
inline const QString bodyDrawing = QStringLiteral("Pain location drawing");

// The graph view by key.
inline const QString ratiosNeedsPatient = QStringLiteral("Patient is required to display Ratios graph");
inline const QString orbNeedsPatient = QStringLiteral("Patient is required to display O.R.B. graph");
// The trailing space separates the type that is appended.
inline const QString unknownGraphType = QStringLiteral("Unknown graph type ");

}  // namespace vx::views::officeVisitStrings
