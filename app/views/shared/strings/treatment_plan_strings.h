/*
 * Holds the views' English texts as shared constants that carry wording only and make no
 * decisions. Many are whole labels or sentences, while others are pieces: a prefix ends in a space
 * so that a value can follow directly, and the repeat questions come as a before and an after
 * half. Some texts contain Markdown marks and need a view that renders them. Being inline, each
 * constant is a single object for the whole program; a plain const at namespace scope would be a
 * separate copy in every unit that includes the header.
 */
#pragma once

// The texts of the treatment plan's views: the plan table, the dietary view, the treatment plan
// drawer with its three tabs, the recommendation card and the treatment note drawer.

#include <QString>

namespace vx::views::plan_strings {

// The plan table.
inline const QString modality = QStringLiteral("Modality: ");
inline const QString noPoints = QStringLiteral("No points added to this treatment plan");
// The trailing space belongs to the text: with 12 appended it reads "Total Points: 12".
inline const QString totalPoints = QStringLiteral("Total Points: ");
inline const QString repeatTreatment = QStringLiteral("REPEAT TREATMENT");
// The heads are stored in capitals, so they need no case rule from the view that shows them.
inline const QString nameHeader = QStringLiteral("NAME");
inline const QString typeHeader = QStringLiteral("TYPE");
inline const QString sideHeader = QStringLiteral("SIDE");
inline const QString officeHeader = QStringLiteral("OFFICE");
inline const QString homeHeader = QStringLiteral("HOME");
inline const QString body = QStringLiteral("Body");
inline const QString reasonTitle = QStringLiteral("Reason for Treatment");
inline const QString customTreatments = QStringLiteral("Custom Treatments");
inline const QString planNotes = QStringLiteral("Treatment Plan Notes");
inline const QString repeatTitle = QStringLiteral("Repeat treatment");
inline const QString confirmAndRepeat = QStringLiteral("Confirm and Repeat");
inline const QString repeating = QStringLiteral("Repeating treatment...");
// The bold marks are split over the pair: this half opens ** and repeatPointsAfter closes it. With
// X between them the text reads "from **X** on today's treatment". The inserted value must not
// begin or end with a space, or Markdown no longer takes the marks as bold.
inline const QString repeatPointsBefore = QStringLiteral("You will repeat treatment plan points from **");
// The blank line made by \n\n starts a new paragraph in Markdown; a single \n would only continue
// the line. The neighbouring literals are joined as they stand, so the space before each break in
// the source has to stay.
inline const QString repeatPointsAfter = QStringLiteral(
    "** on today's treatment. \n\nThis will replace your current points for today's plan. Are you sure you want to "
    "continue?");
// Same split of the bold marks as in the points pair; keep the two halves of one kind together,
// since each names what will be replaced.
inline const QString repeatCustomBefore = QStringLiteral("You will repeat custom treatment plan from **");
inline const QString repeatCustomAfter = QStringLiteral(
    "** on today's treatment. \n\nThis will replace your current custom treatment for today's plan. Are you sure you "
    "want to continue?");
inline const QString repeatDietBefore =
    QStringLiteral("You will repeat treatment plan dietary recommendations from **");
inline const QString repeatDietAfter = QStringLiteral(
    "** on today's treatment. \n\nThis will replace your current dietary recommendations for today's plan. Are you "
    "sure you want to continue?");
// One message for each kind of repeat, matching the three questions above; these are complete
// sentences and take no value.
inline const QString pointsRepeated =
    QStringLiteral("Treatment plan points repeated successfully on today's treatment");
inline const QString customRepeated = QStringLiteral("Custom treatment repeated successfully on today's treatment");
inline const QString dietRepeated =
    QStringLiteral("Dietary recommendations repeated successfully on today's treatment");
// Accessible names of the table's controls ("<point>: " before each).
inline const QString leftSideName = QStringLiteral("left side");
inline const QString rightSideName = QStringLiteral("right side");
// The state is put into words because a screen reader cannot tell it from a mark or a colour.
inline const QString marked = QStringLiteral("marked");
inline const QString notMarked = QStringLiteral("not marked");
inline const QString officeName = QStringLiteral("treated in office");
inline const QString homeName = QStringLiteral("treat at home");
inline const QString removeName = QStringLiteral("remove");
inline const QString yes = QStringLiteral("yes");
inline const QString no = QStringLiteral("no");

// The dietary view.
inline const QString tcmPatterns = QStringLiteral("TCM Patterns");
inline const QString patternsIntro = QStringLiteral("Your current TCM imbalance patterns include the following:");
inline const QString patternsAddressed = QStringLiteral("Patterns Addressed:");
// A plain character followed by its own space, not list markup. It is outside ASCII, so this file
// has to stay in UTF-8 for the compiler to read it correctly.
inline const QString bullet = QStringLiteral("• ");
inline const QString dietaryRecommendations = QStringLiteral("Dietary Recommendations");
// The number is part of the text, here and in the two headings numbered 2 and 3. Moving a section
// means renumbering by hand, including the mention of "item 1" in onceResolvedText.
inline const QString generalGuidelines = QStringLiteral("1. General Guidelines:");
// One entry per paragraph, with the array's size taken from the list, so a range-for picks up an
// added paragraph without other changes.
inline const QString generalGuidelinesText[] = {
    QStringLiteral("Eat a balanced diet of fresh, whole foods, and keep processed foods to a minimum."),
    QStringLiteral(
        "Digestion works best with warm, cooked meals: soups and stews, grains cooked through, and vegetables "
        "cooked lightly rather than boiled soft. Go easy on sugar, salt and oil, and stay away from "
        "unhealthy fats."),
    QStringLiteral("Good health rests on a balanced life: the food you eat, regular movement and enough rest."),
};
// Its text, outOfBalanceText, is a single QString and not an array like those of the other two
// sections; a range-for over it would run through characters, not paragraphs.
inline const QString outOfBalance = QStringLiteral("2. Symptoms occur when your body is out of balance:");
inline const QString outOfBalanceText = QStringLiteral(
    "In Traditional Chinese Medicine your symptoms are read as patterns, which come from imbalances in "
    "the channels. Acupuncture, the food you eat and the way you live can bring them back into "
    "balance; this report gives you dietary recommendations for the patterns found for you.");
inline const QString onceResolved = QStringLiteral("3. How to proceed once symptoms have resolved:");
// The wording depends on the page's order: the first entry points back to the general guidelines
// as item 1, and the last one expects a list of foods further down.
inline const QString onceResolvedText[] = {
    QStringLiteral("When your symptoms have gone, return to the general diet described in item 1."),
    QStringLiteral("If your symptoms come back, come back for acupuncture and for changes to your diet."),
    QStringLiteral("Until then, include foods from the list below in your daily diet, until your practitioner updates "
                   "these recommendations."),
};

// The treatment plan drawer.
inline const QString planTitle = QStringLiteral("Treatment Plan ");
inline const QString noPlanToday = QStringLiteral("No Treatment Plan For Today");
inline const QString newGraph = QStringLiteral("New Graph");
inline const QString pointsTab = QStringLiteral("POINTS");
inline const QString customTreatmentsTab = QStringLiteral("CUSTOM TREATMENTS");
inline const QString dietTab = QStringLiteral("DIET");
inline const QString close = QStringLiteral("Close");
inline const QString treatmentPointsHeading = QStringLiteral("TREATMENT POINTS: ");
// Unlike noPoints, this text also tells the user what to do next, and its "below" holds only while
// the means to add points sits beneath it.
inline const QString noTreatmentPoints =
    QStringLiteral("No treatment points. You can add treatment points to the care plan below.");
inline const QString addTreatmentPoint = QStringLiteral("Add item to treatment points");
inline const QString beginTreatment = QStringLiteral("BEGIN TREATMENT");

// The custom treatments tab and the recommendation card.
inline const QString noRecommendations =
    QStringLiteral("No treatments recommended. You can add treatments to the care plan below.");
inline const QString addCustomTreatment = QStringLiteral("ADD CUSTOM TREATMENT ITEM");
inline const QString suggestedTreatments = QStringLiteral("Suggested Treatments Based on Graph Findings");
// These three prefixes take their value directly: "Category: " and "Diet" give "Category: Diet".
inline const QString categoryPrefix = QStringLiteral("Category: ");
inline const QString reasonPrefix = QStringLiteral("Reason: ");
inline const QString attachmentPrefix = QStringLiteral("Attachment: ");
// The "added" texts state a result and the "add" texts below offer the action. Their identifiers
// differ by two letters and share a type, so the compiler will not notice a swap.
inline const QString addedToOffice = QStringLiteral("Added to Office Visit");
inline const QString addedToHome = QStringLiteral("Added to Home Care");
inline const QString addToOffice = QStringLiteral("Add to Office Visit");
inline const QString addToHome = QStringLiteral("Add to Home Care");
inline const QString editName = QStringLiteral("Edit in the library");
inline const QString removeRecommendationName = QStringLiteral("Remove from the plan");

// The diet tab.
inline const QString noRecentExam = QStringLiteral("No recent exam found");
// Only words the condition for the user; editing it does not change which exams count.
inline const QString noRecentExamText = QStringLiteral(
    "In order to use the Veltrix Diet feature, the patient must have at least one exam and it should not "
    "be screening mode.");
inline const QString chooseChannel = QStringLiteral("FIRST, CHOOSE A CHANNEL");
inline const QString choosePattern = QStringLiteral("Then, choose a TCM pattern.");
inline const QString contentsBelow = QStringLiteral("Your contents are displayed below.");
inline const QString none = QStringLiteral("None");
inline const QString keySymptoms = QStringLiteral("Key Symptoms:");
inline const QString otherSymptoms = QStringLiteral("Other Possible Symptoms:");
inline const QString warning = QStringLiteral("Warning");
// The limit is written out twice here, as "more than 3" and "to 3", so a new limit means changing
// both. By its wording the text fits from the fourth pattern on. Its bold marks are complete,
// unlike those of the repeat halves.
inline const QString tooManyPatterns = QStringLiteral(
    "**Warning:** You have selected more than 3 TCM patterns for this exam. Veltrix recommends limiting "
    "your pattern selection to 3 to avoid losing focus on the most effective foods for the patient.");

// The treatment note drawer.
inline const QString treatmentPoints = QStringLiteral("TREATMENT POINTS ");
// Same wording as pointsTab but a constant of its own, so either can be reworded alone.
inline const QString points = QStringLiteral("POINTS");
inline const QString txTemplates = QStringLiteral("TX NOTES TEMPLATES");
inline const QString manageTemplates = QStringLiteral("Manage Templates");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString save = QStringLiteral("Save");
inline const QString noteUpdated = QStringLiteral("Updated treatment point note successfully.");
// Ends open so that the reason can follow; noteUpdated is complete as it is.
inline const QString noteSaveFailed = QStringLiteral("The treatment note could not be saved: ");
inline const QString noteEditorName = QStringLiteral("Treatment note");
inline const QString noteTemplateName = QStringLiteral("Treatment note template");
inline const QString noPlanStored = QStringLiteral("No treatment plan for today yet.");

}  // namespace vx::views::plan_strings
