/*
 * Holds the fixed wording of the settings panel as named constants, grouped by section. Some
 * entries are whole sentences, some are templates whose %1, %2 and %3 are filled with
 * QString::arg, and some are fragments with a leading or trailing space, to be joined to a name or
 * to each other. A few are keys rather than display text, so their exact spelling matters to code
 * that compares them. Being inline constants, they are one object each across the source files
 * that include the header, and QStringLiteral lays their characters out at compile time.
 */
#pragma once

// The texts of the settings panel and its sections, as the application shows them.

#include <QString>

namespace vx::views::preferences_strings {

// Section names: the key of a section and, title-cased, its label.
inline const QString account = QStringLiteral("account");
inline const QString records = QStringLiteral("records");
// The lower-case text is the key, so rewording an entry changes both the section's label and
// whatever looks the section up by name. Title-casing works on each word: "public directory"
// becomes "Public Directory".
inline const QString publicDirectory = QStringLiteral("public directory");
inline const QString measurement = QStringLiteral("measurement");
inline const QString graphing = QStringLiteral("graphing");
inline const QString treatment = QStringLiteral("treatment");
inline const QString reportTemplate = QStringLiteral("report template");
inline const QString coverPages = QStringLiteral("cover pages");
inline const QString channelAnalysis = QStringLiteral("channel analysis");
// Written with a space, unlike the stored setting "screening_mode" that this section reads and
// writes; the two are not interchangeable.
inline const QString screeningMode = QStringLiteral("screening mode");
inline const QString devices = QStringLiteral("devices");

// Panel.
inline const QString settings = QStringLiteral("Settings");
inline const QString switchUsers = QStringLiteral("Switch Users");
inline const QString loggedOut = QStringLiteral("You have been logged out successfully.");
inline const QString versionPrefix = QStringLiteral("Veltrix CS v");
inline const QString downloadingUpdate = QStringLiteral("Downloading update...");
inline const QString installUpdate = QStringLiteral("Install Update");
inline const QString checkForUpdates = QStringLiteral("Check for Updates");
inline const QString newUpdateAvailable = QStringLiteral("New Update Available");
inline const QString closeSettings = QStringLiteral("Close settings");
inline const QString helpOf = QStringLiteral("Help: ");
inline const QString comingSoon = QStringLiteral("These settings are not available in this version yet.");
// The area names the panel looks at when it closes.
inline const QString newExamArea = QStringLiteral("Graphing ");
// These two stand for the names of areas and are not wording to polish: "Graphing " above ends in
// a space and this one does not. Trimming either changes the value, and an exact comparison with
// the area's name would no longer match.
inline const QString patientRecordsArea = QStringLiteral("Patient Records");

// Section titles.
inline const QString clinicInformation = QStringLiteral("Clinic Information");
inline const QString generalSettings = QStringLiteral("General Settings");
inline const QString graphOptions = QStringLiteral("Graph Options");
inline const QString treatmentOptions = QStringLiteral("Treatment Options");
// Serves the screening mode section twice, as its title and as the editor's accessible name, so a
// new wording also changes what screen readers announce.
inline const QString customReportText = QStringLiteral("Custom report text");
inline const QString addNewCoverPage = QStringLiteral("Add new cover page");
inline const QString customizeInformation = QStringLiteral("Customize your information");
inline const QString publicDirectoryTitle = QStringLiteral("Public Directory");

// Settings writes.
inline const QString missingSetting = QStringLiteral("The clinic has no setting %1: nothing was written.");

// Account.
inline const QString veltrixAccount = QStringLiteral("Veltrix Account");
inline const QString clinicEmailLabel = QStringLiteral("Clinic Email: Send Reports From");
inline const QString clinicLogo = QStringLiteral("Clinic Logo");
inline const QString changeLogo = QStringLiteral("Change Logo");
inline const QString removeLogo = QStringLiteral("Remove logo");
inline const QString removeLogoTitle = QStringLiteral("Remove Clinic Logo");
inline const QString removeLogoMessage = QStringLiteral("Are you sure you want to remove the clinic logo?");
// Shares its name with the C library function remove, as close below does with the POSIX one.
// Reach them through the namespace or an alias such as ps; with a using-directive the bare names
// become ambiguous wherever those functions are declared.
inline const QString remove = QStringLiteral("Remove");
inline const QString users = QStringLiteral("Users:");
inline const QString edit = QStringLiteral("EDIT");
inline const QString deleteHeading = QStringLiteral("DELETE");
inline const QString changePassword = QStringLiteral("Change password");
inline const QString renameUser = QStringLiteral("Rename ");
// Ends in a space for the user's name to follow, as "Rename " does; with a user "demo" it gives
// "Delete demo". deleteUserTitle is a different text that has the word User in it.
inline const QString deleteUserOf = QStringLiteral("Delete ");
inline const QString addUser = QStringLiteral("Add User");
inline const QString updatedClinicEmail = QStringLiteral("Updated clinic email successfully.");
inline const QString logoUpdated = QStringLiteral("Clinic logo has been updated successfully.");
inline const QString logoRemoved = QStringLiteral("Clinic logo has been removed.");
inline const QString invalidEmail = QStringLiteral("This field requires a valid email address.");
inline const QString noValue = QStringLiteral("-");

// User dialogs.
inline const QString cancel = QStringLiteral("Cancel");
inline const QString close = QStringLiteral("Close");
inline const QString addUserHeading = QStringLiteral("ADD A NEW USER");
inline const QString addUserText = QStringLiteral("To add a new user, enter the username and password twice.");
// The colon and the trailing space belong to the label. The hints further down, such as "Enter
// username", carry neither, so the two kinds are not interchangeable.
inline const QString usernameLabel = QStringLiteral("Username: ");
inline const QString passwordLabel = QStringLiteral("Password: ");
inline const QString repeatPasswordLabel = QStringLiteral("Repeat Password: ");
inline const QString currentPasswordLabel = QStringLiteral("Current Password: ");
inline const QString newPasswordLabel = QStringLiteral("New Password: ");
inline const QString enterUsername = QStringLiteral("Enter username");
inline const QString enterPassword = QStringLiteral("Enter password");
inline const QString passwordAgain = QStringLiteral("Password Again");
inline const QString enterNewUsername = QStringLiteral("Enter new username");
inline const QString enterCurrentPassword = QStringLiteral("Enter current password");
inline const QString newPassword = QStringLiteral("New password");
inline const QString newPasswordAgain = QStringLiteral("New password again");
inline const QString updateUserHeading = QStringLiteral("UPDATE USER ");
inline const QString updateUsernameText = QStringLiteral("To update the username, enter the new username below.");
inline const QString changeUsername = QStringLiteral("Change Username");
inline const QString updateUserTitle = QStringLiteral("Update User ");
// The %1 stands before "'s", so it takes the bare username: "demo" gives "enter demo's current
// password". The possessive is fixed in the text and must not be part of the argument.
inline const QString updatePasswordText =
    QStringLiteral("To update the password, enter %1's current password and the new password twice.");
inline const QString changePasswordButton = QStringLiteral("Change Password");
inline const QString deleteUserTitle = QStringLiteral("Delete User ");
// %1 occurs twice and a single arg call fills both, because QString::arg replaces each occurrence
// of the lowest-numbered marker. A second call would normally find no marker left and only log a
// warning. The two line breaks put a blank line between the statement and the question when shown
// as plain text.
inline const QString deleteUserText = QStringLiteral(
    "You have chosen to delete %1. This action CANNOT be undone.\n\nAre you sure you want to delete %1?");
inline const QString userNotFound = QStringLiteral("User not found, please try again.");
inline const QString cannotDeleteYourself = QStringLiteral("You cannot delete yourself.");
inline const QString userAdded = QStringLiteral("User '%1' added successfully");
// %1 is the old name and %2 the new one. Passing both to one arg call matters because chained
// calls scan text already filled in: an old name "a%2" followed by .arg("b") would give "User 'ab'
// renamed to 'b'". The two-argument form replaces both markers in one pass.
inline const QString userRenamed = QStringLiteral("User '%1' renamed to '%2' successfully");
inline const QString passwordUpdated = QStringLiteral("%1's password updated successfully");
inline const QString userDeleted = QStringLiteral("User '%1' deleted successfully");

// Records.
inline const QString displayAge = QStringLiteral("Display current patient age");
inline const QString bypassPrivacy = QStringLiteral("Bypass Privacy Warning Alert");
inline const QString showPhotos = QStringLiteral("Show Patient Photos in Patient List");
inline const QString scaleDown = QStringLiteral("Scale down images on import");
inline const QString customFieldTitle = QStringLiteral("Custom Field Title:");
inline const QString skinToneDefault = QStringLiteral("Skin Tone Default:");
inline const QString lightSkin = QStringLiteral("Light skin tone");
inline const QString darkSkin = QStringLiteral("Dark skin tone");
inline const QString preferredDateFormat = QStringLiteral("Preferred Date Format:");
inline const QString customDefault = QStringLiteral("Custom");
inline const QString updatedDisplayAge = QStringLiteral("Updated display current patient age successfully.");
inline const QString updatedBypassPrivacy = QStringLiteral("Updated bypass privacy warning alert successfully.");
inline const QString updatedShowPhotos = QStringLiteral("Updated patient photos in patient list successfully.");
inline const QString updatedScaleDown = QStringLiteral("Updated scale down images on import successfully.");
inline const QString updatedSkinTone = QStringLiteral("Updated default skin tone successfully.");
inline const QString updatedDateFormat = QStringLiteral("Updated preferred date format successfully.");
inline const QString updatedCustomField = QStringLiteral("Updated custom field title successfully.");

// Public directory.
inline const QString listMe = QStringLiteral("List my information in the practitioner directory");
inline const QString no = QStringLiteral("No");
inline const QString yes = QStringLiteral("Yes");
inline const QString practitionerName = QStringLiteral("Practitioner Name");
inline const QString clinicName = QStringLiteral("Clinic Name");
inline const QString streetAddress = QStringLiteral("Street Address");
inline const QString streetAddress2 = QStringLiteral("Street Address 2");
inline const QString city = QStringLiteral("City");
inline const QString zip = QStringLiteral("Zip");
inline const QString email = QStringLiteral("Email");
inline const QString phone = QStringLiteral("Phone");
inline const QString website = QStringLiteral("Website");
inline const QString saveChanges = QStringLiteral("Save Changes");
inline const QString directoryUpdated = QStringLiteral("Public directory updated successfully.");

// Graphing, treatment, screening mode.
inline const QString scale = QStringLiteral("Scale");
inline const QString scaleOff = QStringLiteral("EAI - 100");
// Despite the names ending in Off and On, scaleOff and scaleOn label two alternatives, and neither
// text says that the scale is disabled. The numbers face each other when the Off text stands at
// the left: "EAI - 100" beside "200 - Ryodoraku".
inline const QString scaleOn = QStringLiteral("200 - Ryodoraku");
inline const QString colors = QStringLiteral("Colors");
inline const QString colorsOff = QStringLiteral("EAI");
inline const QString colorsOn = QStringLiteral("Traditional");
inline const QString asTaughtBy = QStringLiteral("As taught by");
inline const QString institute = QStringLiteral("Electro Acupuncture Institute.");
inline const QString updatedScale = QStringLiteral("Updated graphing scale successfully.");
inline const QString updatedColors = QStringLiteral("Updated graphing colors successfully.");
inline const QString defaultTreatmentImage = QStringLiteral("Default Treatment Image");
inline const QString photo = QStringLiteral("Photo");
inline const QString anatomical = QStringLiteral("Anatomical");
inline const QString updatedTreatmentImage = QStringLiteral("Updated default treatment image successfully.");
inline const QString enterCustomReportText = QStringLiteral("Enter custom report text.");
inline const QString save = QStringLiteral("Save");
// Shown only after the service has accepted the write, which is why it can state success; a
// setting missing from the loaded map gives a logged warning and no toast.
inline const QString updatedScreeningMode = QStringLiteral("Updated screening mode successfully.");

// Cover pages.
inline const QString step1 = QStringLiteral("Step 1: Choose a file");
inline const QString step1Text =
    QStringLiteral("Select any file in PDF format to optionally print as a cover page for your patient reports:");
inline const QString browse = QStringLiteral("Browse");
inline const QString noFileSelected = QStringLiteral("No file selected");
inline const QString step2 = QStringLiteral("Step 2: Name your cover page");
inline const QString step2Text = QStringLiteral("Enter a name for this cover page below, then");
// The second half of the sentence begun in step2Text. That text has no trailing space, so joining
// the two on one line needs one in between. The words "Add to list" repeat addToList and must be
// changed along with it.
inline const QString step2Text2 = QStringLiteral("click the Add to list button.");
inline const QString nameYourCoverPage = QStringLiteral("Name your cover page");
inline const QString addToList = QStringLiteral("Add to list");
inline const QString savedCoverPages = QStringLiteral("Saved cover pages");
inline const QString defaultHeading = QStringLiteral("DEFAULT?");
inline const QString viewHeading = QStringLiteral("VIEW");
inline const QString selectFileFirst = QStringLiteral("Please select a file first.");
inline const QString enterCoverName = QStringLiteral("Please enter a name for the cover page.");
inline const QString coverAdded = QStringLiteral("Added default cover page successfully.");
inline const QString updatedDefaultCover = QStringLiteral("Updated default cover page successfully.");
inline const QString makeDefault = QStringLiteral("Make default: ");
inline const QString viewCover = QStringLiteral("View ");
inline const QString deleteCover = QStringLiteral("Delete ");
inline const QString coverPageFallback = QStringLiteral("cover page");
inline const QString deleteCoverTitle = QStringLiteral("Delete Cover Page ");
// One arg call puts the name before the words "cover page": "Intro" gives "delete Intro cover
// page". The literal is split inside a sentence, so its first piece must keep the space after
// "this"; adjacent literals are joined with nothing between them.
inline const QString deleteCoverText = QStringLiteral(
    "You have chosen to delete %1 cover page. This action CANNOT be undone.\n\nAre you sure you want to delete this "
    "cover page?");
inline const QString deleteButton = QStringLiteral("Delete");
inline const QString coverDeleted = QStringLiteral("Cover page '%1' deleted successfully.");
// %1 takes the reason for the failure, put last after the colon so that a message of any length
// can end the sentence. No full stop follows the marker, so the text ends as the reason does.
inline const QString uploadFailed = QStringLiteral("The cover page could not be added: %1");
// The specific wording for a file that is not a PDF; cannotOpenCover below is the same sentence
// without a reason, for failures that have none to give.
inline const QString notAPdf = QStringLiteral("The cover page could not be opened: the file is not a PDF.");
inline const QString cannotOpenCover = QStringLiteral("The cover page could not be opened.");

// Channel analysis.
inline const QString channelAnalysisIntro =
    QStringLiteral("Select a channel and an imbalance to update the text that is displayed on the information graph.");
inline const QString channelLabel = QStringLiteral("Channel:");
inline const QString imbalanceLabel = QStringLiteral("Imbalance:");
inline const QString high = QStringLiteral("High");
inline const QString low = QStringLiteral("Low");
inline const QString split = QStringLiteral("Split");
inline const QString enterChannelInformation = QStringLiteral("Enter channel information.");
inline const QString restoreDefaults = QStringLiteral("Restore Defaults");
inline const QString restoreDefaultsText =
    QStringLiteral("Are you sure you want to restore the channel analysis to default? This action cannot be undone");
inline const QString yesRestore = QStringLiteral("Yes, Restore it");
inline const QString channelUpdated = QStringLiteral("Channel analysis updated successfully.");
inline const QString channelRestored = QStringLiteral("Channel analysis restored to default successfully.");
inline const QString channelSaveFailed = QStringLiteral("The channel analysis could not be saved: %1");
inline const QString channelRestoreFailed = QStringLiteral("The channel analysis could not be restored: %1");
inline const QString errorPrefix = QStringLiteral("Error: ");

// Measurement.
inline const QString sourcePoints = QStringLiteral("SOURCE POINTS");
inline const QString jingWellPoints = QStringLiteral("JING-WELL POINTS");
inline const QString measurementOrder = QStringLiteral("Measurement Order");
inline const QString calculations = QStringLiteral("Calculations");
inline const QString normalRange = QStringLiteral("Normal Range");
inline const QString increment = QStringLiteral("Increment");
inline const QString measurementTime = QStringLiteral("Measurement Time");
inline const QString retestsSplits = QStringLiteral("Retests Splits");
inline const QString splitValue = QStringLiteral("Split Value");
inline const QString targetPressure = QStringLiteral("Target Pressure");
inline const QString keepProbeConnection = QStringLiteral("Keep Probe Connection Persistent");
inline const QString pairs = QStringLiteral("Pairs");
inline const QString proportional = QStringLiteral("Proportional");
inline const QString fixed = QStringLiteral("Fixed");
inline const QString timeOff = QStringLiteral("Off");
inline const QString oneSecond = QStringLiteral("1 second");
// For counts other than one: 3 gives "3 seconds", while 1 would give "1 seconds", which is why
// oneSecond is a text of its own.
inline const QString seconds = QStringLiteral("%1 seconds");
inline const QString never = QStringLiteral("Never");
inline const QString ask = QStringLiteral("Ask");
inline const QString always = QStringLiteral("Always");
inline const QString pressureOff = QStringLiteral("Off");
// pressureOff, pressureLow and pressureHigh have the same text as timeOff, low and high. Text
// alone therefore does not tell which choice is meant, and rewording one constant leaves its twin
// unchanged.
inline const QString pressureLow = QStringLiteral("Low");
inline const QString pressureMed = QStringLiteral("Med");
inline const QString pressureHigh = QStringLiteral("High");
// The accessible names of a column's controls: "Source " or "Jing-Well " and the row's label.
inline const QString sourceColumn = QStringLiteral("Source ");
// Both column words end in a space, so a row's label follows at once: jingWellColumn with
// increment gives "Jing-Well Increment", which tells the control apart from "Source Increment" in
// the other column.
inline const QString jingWellColumn = QStringLiteral("Jing-Well ");
// "Updated " + the column's words + the setting's words + " successfully.".
inline const QString updatedSourcePoints = QStringLiteral("Updated source points ");
inline const QString updatedJingWellPoints = QStringLiteral("Updated Jing-Well points ");
// Starts with a space because the setting's words end without one. updatedSourcePoints,
// normalRangeWords and this text give "Updated source points normal range successfully."; a
// missing or doubled space in one part shows in each sentence built from it.
inline const QString successfully = QStringLiteral(" successfully.");
inline const QString orderWords = QStringLiteral("measurement order");
inline const QString calculationsWords = QStringLiteral("measurement calculations");
inline const QString normalRangeWords = QStringLiteral("normal range");
inline const QString incrementWords = QStringLiteral("increment");
inline const QString measurementTimeWords = QStringLiteral("measurement time");
// Lower case and hyphenated, unlike the row label "Retests Splits". The words for the toast and
// the label are separate constants, so renaming a setting means changing both.
inline const QString retestWords = QStringLiteral("re-tests splits");
inline const QString splitValueWords = QStringLiteral("split value");
inline const QString targetPressureWords = QStringLiteral("target pressure");
inline const QString updatedPersistent = QStringLiteral("Updated persistent probe connection successfully.");

// Devices.
inline const QString noProbes = QStringLiteral("You don't have any probe registered yet.");
inline const QString otherDevices = QStringLiteral("Other devices:");
inline const QString nameHeading = QStringLiteral("Name");
inline const QString serialHeading = QStringLiteral("Serial");
inline const QString firmwareHeading = QStringLiteral("Firmware");
inline const QString signalHeading = QStringLiteral("Signal");
inline const QString lastUsedHeading = QStringLiteral("Last Used");
inline const QString actionsHeading = QStringLiteral("Actions");
// The escape is the upwards arrow, and the leading space sets it off from the text it is appended
// to. QStringLiteral makes a UTF-16 literal, so the arrow is one code unit whatever the encoding
// of the source file.
inline const QString firmwareMark = QStringLiteral(" \u2191");
inline const QString notFound = QStringLiteral("Not Found");
inline const QString weak = QStringLiteral("Weak");
inline const QString medium = QStringLiteral("Medium");
inline const QString strong = QStringLiteral("Strong");
inline const QString neverUsed = QStringLiteral("Never");
inline const QString probeNotFoundTitle = QStringLiteral("Probe not found.");
inline const QString probeNotFoundText =
    QStringLiteral("The probe is not found. Maybe it's turned off or too far away.");
inline const QString failedToConnect = QStringLiteral("Failed to connect to probe.");
inline const QString tryAgain = QStringLiteral("Please try again.");
inline const QString connecting = QStringLiteral("Connecting...");
inline const QString playingTone = QStringLiteral("Playing tone...");
inline const QString loadingNotice = QStringLiteral("Loading...");
inline const QString probeTitle = QStringLiteral("Probe ");
// Starts with a space to follow a probe's name: probeTitle, "7" and this text give "Probe 7 is up
// to date.". isNotFound fits the same way, while probeNotFoundTitle is a sentence without a name.
inline const QString isUpToDate = QStringLiteral(" is up to date.");
inline const QString isNotFound = QStringLiteral(" is not found.");
inline const QString upToDateText = QStringLiteral("The firmware is up to date (Version %1).");
inline const QString ok = QStringLiteral("Ok");
// The accessible names of a row's buttons and of a nearby probe, followed by the probe's name or
// serial number.
inline const QString connectProbe = QStringLiteral("Connect probe ");
// Rows repeat the same buttons, so the name or serial number after the prefix is what keeps the
// accessible names apart from row to row. connectNearby has its own wording, so a nearby probe
// does not share a name with a row's connect button.
inline const QString testToneOf = QStringLiteral("Play test tone on probe ");
inline const QString firmwareOf = QStringLiteral("Firmware of probe ");
inline const QString connectNearby = QStringLiteral("Connect nearby probe ");

// Probe firmware dialog.
inline const QString firmwareParagraph = QStringLiteral(
    "This process should take less than a minute. The light on the back of your probe will blink in multiple "
    "different patterns during the process. Please do not turn off your probe or computer while this is happening.");
inline const QString closeFirmwareDialog = QStringLiteral("Close firmware dialog");
// Reports a partial success: the new firmware is on the probe and only the record about it failed,
// so the wording must not suggest that the update has to be repeated. The markers are probe,
// version and reason in that order; one arg call with all three avoids filling a marker that
// happens to occur in a name.
inline const QString firmwareRecordFailed =
    QStringLiteral("Probe '%1' has firmware version %2 now, but its record could not be updated: %3");

// Report templates.
inline const QString templateLabel = QStringLiteral("Template:");
inline const QString templateNameLabel = QStringLiteral("Template name:");
inline const QString newTemplate = QStringLiteral("New Template");
inline const QString templatePrefix = QStringLiteral("Template ");
inline const QString createNew = QStringLiteral("CREATE NEW");
inline const QString unsavedChanges = QStringLiteral("Unsaved changes");
inline const QString renameTemplate = QStringLiteral("Rename selected template");
inline const QString deleteTemplate = QStringLiteral("Delete selected template");
// Quotes the caption in title case although createNew is in capitals; renaming the button needs a
// change in both texts. The inner quotation marks are escaped because they stand inside the
// literal.
inline const QString noCustomTemplates =
    QStringLiteral("You have not created any custom templates. Click \"Create New\" to get started.");
inline const QString coverPageHeading = QStringLiteral("Cover Page");
inline const QString noCover = QStringLiteral("None");
inline const QString templateContents = QStringLiteral("TEMPLATE CONTENTS");
inline const QString summaryAndEducation = QStringLiteral("Summary and Education");
inline const QString graphsHeading = QStringLiteral("Graphs");
inline const QString treatmentsHeading = QStringLiteral("Treatments");
inline const QString inClinic = QStringLiteral("IN CLINIC");
inline const QString atHome = QStringLiteral("AT HOME");
inline const QString dietaryHeading = QStringLiteral("Dietary");
inline const QString allNotesHeading = QStringLiteral("All Notes");
inline const QString scanSummary = QStringLiteral("Scan Summary");
inline const QString meridianBalanceSummary = QStringLiteral("Meridian Balance Summary");
inline const QString meridianFunctionInformation = QStringLiteral("Meridian Function Information");
inline const QString carePlanSummary = QStringLiteral("Care Plan Summary");
inline const QString baseline = QStringLiteral("Baseline");
inline const QString yinYang = QStringLiteral("Yin/Yang");
inline const QString horaryBar = QStringLiteral("Horary Bar");
inline const QString horaryRound = QStringLiteral("Horary Round");
// The digit is in the text only: a C++ identifier cannot start with one, so the constants spell it
// out as fiveElements.
inline const QString fiveElementsBar = QStringLiteral("5 Elements Bar");
inline const QString fiveElementsRound = QStringLiteral("5 Elements Round");
inline const QString ratios = QStringLiteral("Ratios");
inline const QString orbSummary = QStringLiteral("O.R.B. Summary");
inline const QString orbSimple = QStringLiteral("O.R.B. Simple");
inline const QString orbExpert = QStringLiteral("O.R.B. Expert");
inline const QString musculoskeletal = QStringLiteral("Musculoskeletal");
inline const QString acupuncturePoints = QStringLiteral("Acupuncture Points");
inline const QString expandedCare = QStringLiteral("Expanded Care");
inline const QString treatmentPoints = QStringLiteral("Treatment Points");
inline const QString homecare = QStringLiteral("Homecare");
inline const QString tcmPatterns = QStringLiteral("TCM Patterns");
inline const QString foodList = QStringLiteral("Food List");
inline const QString notesLabel = QStringLiteral("Notes");
inline const QString attachmentsLabel = QStringLiteral("Attachments");
inline const QString chiefComplaints = QStringLiteral("Chief Complaints");
inline const QString photos = QStringLiteral("Photos");
inline const QString locations = QStringLiteral("Locations");
inline const QString templateUpdated = QStringLiteral("Report template updated successfully.");
inline const QString createTemplateFirst = QStringLiteral("You need to create a template first.");
inline const QString openingTemplateId = QStringLiteral("templateId");
// With openingTemplateId above, this is an agreed value rather than display text: the section is
// opened with "templateId" set to a template's id, or to "create" to start with the create dialog.
// A change here must be matched wherever the literal text is used instead of the constant.
inline const QString openingCreate = QStringLiteral("create");

// Report template dialogs.
inline const QString createTemplateTitle = QStringLiteral("Create New Report Template");
inline const QString editTemplateTitle = QStringLiteral("Edit Report Template ");
inline const QString templateNameField = QStringLiteral("Template name");
inline const QString enterHere = QStringLiteral("Enter here");
inline const QString deleteTemplateTitle = QStringLiteral("Delete Report Template ");
inline const QString deleteTemplateText = QStringLiteral(
    "You have chosen to delete %1 report template. This action CANNOT be undone.\n\nAre you sure you want to delete "
    "this template?");
inline const QString deleteTemplateButton = QStringLiteral("Delete Template");
// %1 is the template's name and %2 is created or updated: "Report template 'Basic' created
// successfully.". The name is free text, so both belong in one arg call; a name holding "%2" would
// otherwise be filled in by the second one.
inline const QString templateSaved = QStringLiteral("Report template '%1' %2 successfully.");
inline const QString created = QStringLiteral("created");
inline const QString updated = QStringLiteral("updated");
inline const QString templateDeleted = QStringLiteral("Report template '%1' deleted successfully.");

}  // namespace vx::views::preferences_strings
