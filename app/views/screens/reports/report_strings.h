/*
 * Holds the wording of the report as constant strings, grouped by the page or block they belong
 * to. Some are complete texts; others are fragments whose spaces and punctuation at the ends let
 * them join a date, a number or another fragment. Several come as alternatives for a baseline or a
 * follow-up scan, one day or several, with or without an exam, and these need to be kept in step.
 * Being inline, each variable is one object shared by the source files that include the header.
 * They are initialised at run time, so the initialiser of a static object in another source file
 * cannot count on them being ready.
 */
#pragma once

// The texts of the report pages.

#include <QString>

namespace vx::views::reports::text {

// Page chrome.
inline const QString productName = QStringLiteral("Veltrix Clinical Suite");
inline const QString footerSeparator = QStringLiteral("|");
inline const QString footerTagline = QStringLiteral("Balance you can measure");
inline const QString patientCaption = QStringLiteral("PATIENT");
inline const QString scanTypeCaption = QStringLiteral("SCAN TYPE");
inline const QString practitionerCaption = QStringLiteral("PRACTITIONER");
inline const QString yourPractitioner = QStringLiteral("Your Practitioner");

// Scan summary.
inline const QString summaryTitle = QStringLiteral("Meridian Balance Report");
inline const QString summarySubtitle = QStringLiteral("Scan Summary");
// The singular heading; its plural, officeVisitDates, stands with the visit summary texts further
// down, so a new wording has to be made in both places.
inline const QString officeVisitDate = QStringLiteral("OFFICE VISIT DATE");
// The leading space parts the suffix from the number: 12 followed by it reads "12 Points".
inline const QString pointsSuffix = QStringLiteral(" Points");
inline const QString aboutHeading = QStringLiteral("ABOUT THIS REPORT");
// The line breaks are part of the text, and "\n" on its own gives the blank line. The compiler
// joins the pieces without adding anything, so each line but the last needs its own "\n", and a
// longer wording has to be broken again by hand.
inline const QString aboutFullExam = QStringLiteral(
    "This report translates your Veltrix Orvessa scan into a clear, easy-to-understand\n"
    "snapshot of your acupuncture meridian energy system. It highlights your overall\n"
    "energetic balance, key areas of imbalance and how they may affect your symptoms.\n"
    "\n"
    "The following pages explain each finding in detail.\n"
    "Future scans will show how your system responds to treatment.");
// The numbers depend on each other: 6 meridians at the hands and 6 at the feet make the 12 of the
// full exam. The breaks are fixed here as well.
inline const QString aboutScreening = QStringLiteral(
    "This report summarizes a brief Veltrix screening scan.\n"
    "It measured the 6 meridians at your hands, not the 6 at your feet,\n"
    "so it shows part of your energetic balance.\n"
    "\n"
    "For the complete picture of all 12 meridians,\n"
    "your practitioner will gladly arrange a full exam.");

// Understanding your balance.
inline const QString balanceTitle = QStringLiteral("Understanding Your Balance");
inline const QString balanceSubtitle = QStringLiteral("Meridian Balance Summary");
inline const QString baselineHeading = QStringLiteral("YOUR BASELINE FOR BETTER CARE");
// Worded for a patient without earlier results; progressText is the counterpart that speaks of a
// comparison. There are no line breaks inside, so the text wraps where it is shown, and the space
// that ends each piece keeps the words at the seam apart, as in "snapshot " and "of your".
inline const QString baselineText = QStringLiteral(
    "This first-visit scan establishes your personal baseline as we begin your care. It gives a clear snapshot "
    "of your current energetic balance that guides today's care and is the starting point for tracking your "
    "progress. Future scans will show how your balance changes as your care progresses.");
inline const QString progressHeading = QStringLiteral("TRACKING YOUR PROGRESS");
// Presumes earlier results to compare with, so it would mislead beside a first scan.
inline const QString progressText = QStringLiteral(
    "This follow-up scan is compared with your earlier results to see how your energetic balance is responding to "
    "care. It helps guide your care at this visit and shows changes over time, so your plan can be adjusted as you "
    "progress.");

// Meridian balance graph.
inline const QString balanceGraphTitle = QStringLiteral("Your Meridian Balance Graph");
// Differs from the baseline version only in its last words, so a change to the shared part belongs
// in both. The apostrophe is the escaped typographic one, which a search for "body's" with a plain
// apostrophe does not find.
inline const QString balanceGraphFollowUp =
    QStringLiteral("A visual look at your body\u2019s energy channels in this scan");
inline const QString balanceGraphBaseline =
    QStringLiteral("A visual look at your body\u2019s energy channels at baseline");
inline const QString keyObservations = QStringLiteral("KEY OBSERVATIONS");
inline const QString guide1Title = QStringLiteral("What the Colors Mean");
// Names the bar colours in words, so it has to change together with the colours of the graph. Red,
// blue and green tell the level of energy, while purple tells of a difference between the two
// sides.
inline const QString guide1Body = QStringLiteral(
    "Red bars mean higher than normal energy; blue bars mean lower than normal. Green bars are in the normal range, "
    "and purple bars indicate a significant difference between left and right sides of the channel.");
inline const QString guide2Title = QStringLiteral("Left and Right Matter");
inline const QString guide2Body = QStringLiteral(
    "Each channel is measured on both sides of the body. Excessive differences between Left and Right sides may "
    "indicate imbalance or dysfunction in that pathway.");
inline const QString guide3Title = QStringLiteral("Focus Where it Counts");
inline const QString guide3Body = QStringLiteral(
    "This graph helps highlight which channels are most out of balance so we can prioritize what your body needs "
    "most and which channels are most related to your symptoms.");

// Meridian function.
inline const QString functionTitle = QStringLiteral("Your Meridian Function");
inline const QString functionSubtitle = QStringLiteral("How these measurements connect to your symptoms");
inline const QString meridiansHeading = QStringLiteral("WHAT ARE ACUPUNCTURE MERIDIANS?");
inline const QString meridiansText = QStringLiteral(
    "Beginning with its most ancient foundations, Acupuncture is based on analyzing and treating specific energy "
    "pathways in the body known as meridians. These channels carry energy and information throughout the body, "
    "directing, integrating, harmonizing and preserving the functions of the body. When a meridian is in "
    "dysfunction, this flow is impeded, and over time this leads to symptoms.");
inline const QString analysisHeading = QStringLiteral("Your Meridian Analysis");
// Ends in a colon and needs a list after it; noDysfunction is a whole sentence that can stand
// alone when there is nothing to list.
inline const QString analysisLeadIn =
    QStringLiteral("This scan has determined the following meridians are experiencing some degree of dysfunction:");
inline const QString noDysfunction =
    QStringLiteral("This scan did not identify meridians with dysfunction requiring analysis.");

// Care plan summary.
inline const QString insightsTitle = QStringLiteral("What This Means for Your Care");
inline const QString insightsSubtitle = QStringLiteral("Turning insight into your personalized care plan");
inline const QString introHeading = QStringLiteral("Your scan is one part of the clinical picture.");
inline const QString introText = QStringLiteral(
    "This balance report supports your practitioner's broader evaluation, which includes your health history, "
    "symptoms, exam findings, and goals. Your practitioner will use the information from this scan and future "
    "evaluations to create and adjust your care plan as your treatment progresses.");
inline const QString focusHeading = QStringLiteral("MAIN FOCUS AREAS");
// The colon leads into what follows, which may be a complete sentence such as balancedFocus or
// severalFocus.
inline const QString focusLeadIn =
    QStringLiteral("Based on your meridian balance scan, today's key areas of attention include:");
inline const QString balancedFocus = QStringLiteral("Your scan shows a tendency toward balance today.");
inline const QString severalFocus =
    QStringLiteral("Several channels show priority imbalances in this scan and may relate to how you're feeling.");
// Continues a sentence begun elsewhere, hence the leading space and the small letter. The same
// ending is written out in severalFocus, so both need the same change to stay alike.
inline const QString focusJoin = QStringLiteral(" and may relate to how you're feeling.");
inline const QString overallBalanceTitle = QStringLiteral("Overall Balance");
inline const QString overallBalanceText = QStringLiteral(
    "Along with addressing specific symptoms, your practitioner will address the overall balance of your meridians "
    "to optimize function and healing.");
inline const QString regulationTitle = QStringLiteral("Regulation, Balance, Tracking");
inline const QString regulationText = QStringLiteral(
    "Your care plan will focus on supporting these systems over time to make long-term changes for lasting "
    "improvement.");
inline const QString practitionerHeading = QStringLiteral("HOW YOUR PRACTITIONER MAY USE THIS INFORMATION");
inline const QString practitionerLeadIn = QStringLiteral("This Report helps guide your care by:");
inline const QString nextStepsHeading = QStringLiteral("WHAT HAPPENS NEXT");
// Speaks of the first visit, so the wording suits a baseline report and not a follow-up.
inline const QString nextStepsLeadIn =
    QStringLiteral("Your care journey is a partnership. Here's what typically happens after your first visit:");

// O.R.B. block.
inline const QString yourOrbScore = QStringLiteral("YOUR O.R.B. SCORE");
inline const QString overallOrbScore = QStringLiteral("OVERALL O.R.B. SCORE");
inline const QString orbMeansTitle = QStringLiteral("WHAT THE O.R.B. SCORE MEANS");
// First half of a sentence that orbMeansAcross completes. Neither half carries a space at the
// seam, so they need a line break or a space between them: "integration" and "across" would
// otherwise run together.
inline const QString orbMeansFirst = QStringLiteral(
    "Your O.R.B. (Overall Resonance Balance) Score reflects your overall energetic balance and integration");
inline const QString orbMeansAcross = QStringLiteral("across all your meridians");
// The bullet is part of this text and the next one, unlike the food list, whose bullet is a
// separate string; adding another here would double it.
inline const QString orbRange = QStringLiteral("\u2022 Scores range from 0-100.");
inline const QString orbHigher =
    QStringLiteral("\u2022 Higher scores indicate greater overall balance and integration.");
inline const QString keyFindings = QStringLiteral("KEY FINDINGS");
// Opens a sentence and ends in a space, so the word that describes the balance can follow
// directly. That word has to read well in mid-sentence, and the closing full stop has to come with
// it.
inline const QString overallBalanceIs = QStringLiteral("Overall balance is ");
// Together with carePlanRegulation this makes one sentence. There is no space at the end, so the
// two need a line break or a space between them; the full stop is in the second half.
inline const QString carePlanFocus = QStringLiteral("Your care plan will focus on");
inline const QString carePlanRegulation = QStringLiteral("regulation, balance, and tracking progress over time.");

// Ratios, round graphs and the musculoskeletal block.
inline const QString whatWeNoticed = QStringLiteral("WHAT WE NOTICED");
inline const QString energeticPattern = QStringLiteral("Your energetic pattern shows:");
inline const QString fiveElementsTitle = QStringLiteral("FIVE ELEMENTS ANALYSIS");
inline const QString fiveElementsFirst = QStringLiteral(
    "According to the principles of Traditional Chinese Medicine, each of the body's meridians is assigned to one "
    "of five elements. Each element holds a yin meridian and its yang partner.");
inline const QString fiveElementsSecond = QStringLiteral(
    "Ideally, Yin and Yang partners should balance with each other, and all five elements should be in balance "
    "with one another.");
inline const QString horaryTitle = QStringLiteral("TIME OF DAY EFFECTS");
// "At left" ties the wording to the layout: the clock has to stand to the left of this text.
// Twelve meridians with two hours each fill the 24 hours of the day.
inline const QString horaryFirst = QStringLiteral(
    "According to the principles of Traditional Chinese Medicine, each of the body's meridians is most active "
    "during its own, specific two-hour period. The meridian clock (Horary Cycle) at left shows this daily rhythm.");
// Green stands for balance here as it does for the normal range in guide1Body, so the two colour
// explanations should stay in agreement.
inline const QString horarySecond = QStringLiteral(
    "Energy tends to be most balanced during the time periods shown in green. Other colors mark a degree of "
    "imbalance during those hours.");
inline const QString musculoskeletal = QStringLiteral("Musculoskeletal");
inline const QString priorVisit = QStringLiteral("Prior Visit:");
inline const QString thisVisit = QStringLiteral("This Visit:");

// Care pages: treatment plan, dietary recommendations, visit notes, screening notes and the visit
// summary.
inline const QString planTitle = QStringLiteral("Treatment Plan");
// Ends in a space so that a date can follow directly; dietSubtitlePrefix is built the same way.
inline const QString planSubtitlePrefix = QStringLiteral("Points and care chosen on ");
inline const QString modalityPrefix = QStringLiteral("Modality: ");
inline const QString pointsCardTitle = QStringLiteral("Acupuncture Points");
// Puts the label before the number, "Total Points: 12", where pointsSuffix puts it after, "12
// Points".
inline const QString totalPointsPrefix = QStringLiteral("Total Points: ");
// The column headings are stored in capitals, so they need no change of case when shown.
inline const QString columnName = QStringLiteral("NAME");
inline const QString columnType = QStringLiteral("TYPE");
inline const QString columnSide = QStringLiteral("SIDE");
inline const QString columnOffice = QStringLiteral("OFFICE");
inline const QString columnHome = QStringLiteral("HOME");
inline const QString bodyType = QStringLiteral("Body");
inline const QString bothSides = QStringLiteral("Both");
inline const QString expandedCareTitle = QStringLiteral("Expanded Care");
inline const QString expandedCareSubtitle = QStringLiteral("Treatments provided in the clinic:");
inline const QString homecareTitle = QStringLiteral("Homecare");
inline const QString homecareSubtitle = QStringLiteral("Care to continue at home:");
inline const QString categoryPrefix = QStringLiteral("Category: ");
inline const QString reasonPrefix = QStringLiteral("Reason: ");
inline const QString homePointsTitle = QStringLiteral("Treatment Points at Home");
inline const QString homePointsSubtitle = QStringLiteral("Points to treat at home:");
inline const QString planNotesTitle = QStringLiteral("Treatment Plan Notes");
inline const QString planNotesSubtitle = QStringLiteral("Notes from this visit:");

inline const QString dietTitle = QStringLiteral("Dietary Recommendations");
inline const QString dietSubtitlePrefix = QStringLiteral("Foods and patterns chosen on ");
inline const QString tcmTitle = QStringLiteral("TCM Patterns");
inline const QString tcmSubtitle = QStringLiteral("Your current TCM imbalance patterns include the following:");
inline const QString patternsAddressed = QStringLiteral("Patterns Addressed:");
inline const QString dietCardSubtitle =
    QStringLiteral("Your dietary plan includes the following guidelines and foods:");
inline const QString guideline1Title = QStringLiteral("General Guidelines:");
// This is the "item one" that guideline3First and foodListLeadIn refer to, so the general
// guidelines have to stay first in the list.
inline const QString guideline1First = QStringLiteral(
    "Eat a balanced diet including fresh unprocessed foods \u2014 free of chemicals, additives and preservatives.");
inline const QString guideline1Second = QStringLiteral(
    "The process of digestion involves breaking food down, so favour cooked, warm and easily digested meals. Avoid "
    "raw, cold and heavily processed foods, excess sugar, fried and greasy dishes, and large meals late at night.");
inline const QString guideline1Third = QStringLiteral(
    "Good health requires a balanced lifestyle: a varied diet, regular exercise suited to your strength, and "
    "enough rest and sleep.");
inline const QString guideline2Title = QStringLiteral("Symptoms occur when your body is out of balance:");
// "Below" points to the dietary recommendations, which therefore have to come after this text.
inline const QString guideline2First = QStringLiteral(
    "Symptoms are your body\u2019s way of telling you that something is not right. In Traditional Chinese "
    "Medicine your symptoms are read as patterns of imbalance, and this report addresses those patterns with the "
    "dietary recommendations below.");
inline const QString guideline3Title = QStringLiteral("How to proceed once symptoms have resolved:");
// Refers to the general guidelines by position and not by title; reordering the guidelines would
// make it point to the wrong one.
inline const QString guideline3First =
    QStringLiteral("Once your symptoms have resolved, return to the general healthy diet described in item one.");
inline const QString guideline3Second = QStringLiteral(
    "Always be aware of symptom changes in your body. When symptoms return or new ones appear, come back for "
    "acupuncture and an adjustment of your dietary recommendations.");
// Says "item one above" and "the following list", so it belongs between the guidelines and the
// foods.
inline const QString foodListLeadIn = QStringLiteral(
    "Along with adhering to a healthy TCM diet as mentioned in item one above, please include foods from the "
    "following list in your daily diet until your practitioner updates these recommendations:");
// Includes one space after the bullet, so the name of a food can be appended as it is.
inline const QString foodBullet = QStringLiteral("\u2022 ");

inline const QString notesTitle = QStringLiteral("Visit Notes");
inline const QString notesSubtitleOneDay = QStringLiteral("Notes, attachments, photos, and locations from this visit");
// The plural of the subtitle above, for notes that span several days. The card subtitles below
// have no such plural: they say "this day", so each card has to hold the records of a single day.
inline const QString notesSubtitleDays = QStringLiteral("Notes, attachments, photos, and locations from these visits");
inline const QString notesCardTitle = QStringLiteral("Notes");
inline const QString notesCardSubtitle = QStringLiteral("Notes recorded on this day:");
inline const QString attachmentsCardTitle = QStringLiteral("Attachments");
inline const QString attachmentsCardSubtitle = QStringLiteral("Files attached on this day:");
inline const QString complaintsCardTitle = QStringLiteral("Chief Complaints");
inline const QString complaintsCardSubtitle = QStringLiteral("Chief complaints recorded on this day:");
inline const QString photosCardTitle = QStringLiteral("Photos");
inline const QString photosCardSubtitle = QStringLiteral("Photos taken on this day:");
inline const QString locationsCardTitle = QStringLiteral("Locations");
inline const QString locationsCardSubtitle = QStringLiteral("Location indications recorded on this day:");

inline const QString screeningTitle = QStringLiteral("About Your Screening");
inline const QString screeningSubtitle = QStringLiteral("Notes from your practitioner");

inline const QString visitSummaryTitle = QStringLiteral("Patient Report");
// This and visitSummaryDays are the one-day and several-day wording; officeVisitDates and
// theseDates are the matching plurals, and mixing the two sets would contradict itself on the
// page.
inline const QString visitSummaryOneDay = QStringLiteral("Visit Summary");
inline const QString visitSummaryDays = QStringLiteral("Visits Summary");
inline const QString officeVisitDates = QStringLiteral("OFFICE VISIT DATES");
inline const QString inThisSection = QStringLiteral("WHAT'S IN THIS SECTION");
inline const QString aboutThisSection = QStringLiteral("ABOUT THIS SECTION");
// Carries two spaces after the bullet where foodBullet has one, so swapping them shifts the text.
inline const QString overviewBullet = QStringLiteral("\u2022  ");
// Written in small letters to fit after "recorded on ", in place of written-out dates.
inline const QString theseDates = QStringLiteral("these dates");
inline const QString thisDate = QStringLiteral("this date");
// The paragraph is built as lead, date, tail and closing. With thisDate it reads "recorded on this
// date. The following pages include the details listed above".
inline const QString aboutWithExamLead = QStringLiteral(
    "This part of your report covers your meridian scan and the care and notes your practitioner "
    "recorded on ");
// The space after the full stop keeps aboutClosing from running into it.
inline const QString aboutWithExamTail = QStringLiteral(". ");
inline const QString aboutWithoutExamLead =
    QStringLiteral("This part of your report covers the care and notes your practitioner recorded on ");
// Begins with a comma, so it must follow the date without a space: "recorded on this date, without
// a new meridian scan. ". It contradicts aboutWithExamLead and goes with aboutWithoutExamLead.
inline const QString aboutWithoutExamTail = QStringLiteral(", without a new meridian scan. ");
// "Listed above" presumes that the list of the section's contents stands before this paragraph.
inline const QString aboutClosing = QStringLiteral(
    "The following pages include the details listed above, so you can review them at home and follow how your care "
    "progresses over time.");

}  // namespace vx::views::reports::text
