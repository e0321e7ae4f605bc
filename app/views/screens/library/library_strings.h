/*
 * Defines fixed English texts as QString constants that views read by name, so a wording change is
 * made in one place. The constants hold no state and call nothing; the screens put them into
 * labels, placeholders and accessible names. Some are whole sentences, while others are fragments
 * that a caller joins around a name or a number. In those fragments the leading or trailing space
 * and the quote mark are part of the value, so trimming one runs words together on screen. As
 * inline variables they are one shared object each across the program, and QStringLiteral builds
 * their data at compile time.
 */
#pragma once

// The texts of the custom treatment library: the library screen, the editor and its dialogs.

#include <QString>

namespace vx::views::library::strings {

// The library screen.
inline const QString noPatient = QStringLiteral("No patient selected");
inline const QString noExamTitle = QStringLiteral("No recent exam found");
inline const QString noExamText =
    QStringLiteral("In order to use the Veltrix library feature, the patient must have a recent exam.");
inline const QString createNewGraph = QStringLiteral("CREATE NEW GRAPH");
inline const QString noCategories = QStringLiteral("You have not added any custom treatment category yet.");
inline const QString screenTitle = QStringLiteral("CUSTOM TREATMENTS");
inline const QString infoTitle = QStringLiteral("Custom Treatments");
// The compiler joins these pieces with nothing between them, so each piece but the last must end
// in a space. Without it "added " and "to any patient" would read "addedto any patient".
inline const QString infoText = QStringLiteral(
    "The Veltrix Custom Treatments section allows you to create new recommended treatments that can quickly be added "
    "to any patient during an office visit. These recommended treatments can be as simple as text instructions or as "
    "robust as a PDF document attachment. When creating or editing these Library items, you can choose to have the "
    "software automatically recommend the treatment based on graph findings. And, when adding the treatment to the "
    "Treatment Plan for the visit, you can choose if this is to be performed in the office or by the patient at home "
    "as part of a Home Care regimen.");
inline const QString allCategories = QStringLiteral("All categories");
inline const QString listedHeading = QStringLiteral("ON CUSTOM TREATMENTS");
// Starts with a space because it follows a number directly: 12 plus this text gives "12 items".
inline const QString itemsSuffix = QStringLiteral(" items");
inline const QString recommendedHeading = QStringLiteral("RECOMMENDED TREATMENTS");
inline const QString recommendedLine = QStringLiteral("Based on the most recent graph");
inline const QString addOrEdit = QStringLiteral("ADD TO / EDIT THIS CUSTOM TREATMENT");
inline const QString addToOfficeVisit = QStringLiteral("Add to Office Visit");
inline const QString addToHomeCare = QStringLiteral("Add to Home Care");
inline const QString seeMore = QStringLiteral("See More...");
inline const QString patientRecords = QStringLiteral("Patient Records");
// pageHeader() hands this text to the back arrow it builds, so an edit here reaches the pages that
// use that header.
inline const QString back = QStringLiteral("Back");
// searchField() uses this twice, as the placeholder and as the accessible name, so what is seen
// and what a screen reader says stay the same.
inline const QString search = QStringLiteral("Search");
inline const QString categoriesName = QStringLiteral("Categories");

// The editor.
inline const QString editorTitle = QStringLiteral("Custom Treatments");
inline const QString addNewItem = QStringLiteral("ADD NEW TREATMENT ITEM");
inline const QString selectPrompt = QStringLiteral("Select a custom treatment to edit or add a new one");
inline const QString chooseCategory = QStringLiteral("Choose a category:");
inline const QString category = QStringLiteral("Category:");
inline const QString basedOnGraphFindings = QStringLiteral("Based on graph findings");
inline const QString chooseChannel = QStringLiteral("Choose a channel:");
inline const QString channel = QStringLiteral("Channel:");
inline const QString chooseImbalance = QStringLiteral("Choose an imbalance:");
inline const QString imbalance = QStringLiteral("Imbalance:");
// Ends in a space, ready for the selected value to follow it directly.
inline const QString youHaveSelected = QStringLiteral("You have selected ");
inline const QString attachment = QStringLiteral("Attachment:");
inline const QString titleLabel = QStringLiteral("Title:");
inline const QString enterTitle = QStringLiteral("Enter title");
inline const QString removeFromOfficeVisit = QStringLiteral("Remove from Office Visit");
inline const QString removeFromHomeCare = QStringLiteral("Remove from Home Care");
inline const QString edit = QStringLiteral("Edit");
inline const QString cancel = QStringLiteral("Cancel");
// Upper case here, while `dialogSave` below holds "Save"; the two are separate constants, so
// changing one leaves the other as it is.
inline const QString save = QStringLiteral("SAVE");
inline const QString saved = QStringLiteral("Saved custom treatment.");
inline const QString defaultCategory = QStringLiteral("Default");
inline const QString herbs = QStringLiteral("herbs");
inline const QString editCategory = QStringLiteral("Edit category");
inline const QString deleteCategory = QStringLiteral("Delete category");
inline const QString addCategory = QStringLiteral("Add category");
inline const QString deleteItem = QStringLiteral("Delete custom treatment");
inline const QString description = QStringLiteral("Description");
inline const QString customTreatmentsTab = QStringLiteral("CUSTOM TREATMENTS");

// The dialogs.
inline const QString createLibrary = QStringLiteral("CREATE LIBRARY");
// The trailing space separates the heading from the library name: with "Tea" it becomes "EDIT
// LIBRARY Tea".
inline const QString editLibraryPrefix = QStringLiteral("EDIT LIBRARY ");
inline const QString libraryName = QStringLiteral("Library name");
inline const QString enterHere = QStringLiteral("Enter here");
inline const QString dialogSave = QStringLiteral("Save");
inline const QString dialogDelete = QStringLiteral("Delete");
inline const QString close = QStringLiteral("Close");
// Opens a quote that this constant does not close. The caller adds the name, the closing quote and
// a space, then `created` or `updated`, then `successfully`: "Custom Treatment Category 'Tea'
// created successfully."
inline const QString categorySavedPrefix = QStringLiteral("Custom Treatment Category '");
inline const QString created = QStringLiteral("created");
inline const QString updated = QStringLiteral("updated");
// Has its own leading space, so it can follow `created` or `updated` directly; those two carry no
// spaces.
inline const QString successfully = QStringLiteral(" successfully.");
inline const QString categoryNotSaved = QStringLiteral("The custom treatment category could not be saved.");
inline const QString deleteCategoryHeading = QStringLiteral("DELETE CUSTOM TREATMENT CATEGORY ");
inline const QString deleteItemHeading = QStringLiteral("DELETE CUSTOM TREATMENT ");
// The name goes between this and one of the two "CANNOT be undone" endings, which both begin with
// a space: "You have chosen to delete Tea category. This action CANNOT be undone."
inline const QString youHaveChosen = QStringLiteral("You have chosen to delete ");
inline const QString categoryCannotBeUndone = QStringLiteral(" category. This action CANNOT be undone.");
inline const QString itemCannotBeUndone = QStringLiteral(" custom treatment. This action CANNOT be undone.");
inline const QString sureCategory = QStringLiteral("Are you sure you want to delete this category?");
inline const QString sureItem = QStringLiteral("Are you sure you want to delete this custom treatment?");
inline const QString categoryDeletedPrefix = QStringLiteral("Custom treatment category '");
inline const QString itemDeletedPrefix = QStringLiteral("Custom treatment item '");
// Closes the quote that `categoryDeletedPrefix` and `itemDeletedPrefix` open, so the name goes in
// bare: "Custom treatment item 'Tea' deleted successfully." The saved message differs, as there
// the caller supplies the closing quote.
inline const QString deletedSuccessfully = QStringLiteral("' deleted successfully.");

}  // namespace vx::views::library::strings
