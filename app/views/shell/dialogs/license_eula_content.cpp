/*
 * Lays out the Veltrix Clinical Suite agreement as a flat list of widgets in reading order. Five
 * small lambdas share that list: each converts its UTF-8 literals to QString, calls one builder
 * from license_eula_text.h and appends the result, so the order of the calls is the order on
 * screen. Margins come from the builders, and the column itself from whoever places the list. The
 * widgets are made without a parent, so they have to be created on the GUI thread and then be
 * given an owner.
 */
#include "views/shell/dialogs/license_eula_content.h"

#include "views/shell/dialogs/license_eula_text.h"

namespace vx::views {

// The agreement's wording is the maker's; this file holds it in the agreement's structure.
QList<QWidget*> buildVeltrixClinicalSuiteEulaContent() {
  // QList holds plain pointers and deletes nothing. A caller that drops an entry without parenting
  // or deleting it leaks that widget, and each call builds a whole new set.
  QList<QWidget*> v;
  // The number is written by hand at each call and nothing counts or checks it. Inserting a
  // section means renumbering the later ones together with the subsection strings that start with
  // their number. Number 1 with "Definitions" appears as "1. Definitions"; the dot is added by the
  // builder.
  const auto section = [&v](int number, const char* title) {
    v << eulaSectionHeader(number, QString::fromUtf8(title));
  };
  // The number is text, not an int, because it has two parts: "11.1" is shown as "11.1 Automatic
  // Checks" with no dot added after it. Nothing ties it to the section before it.
  const auto subsection = [&v](const char* number, const char* title) {
    v << eulaSubsectionHeader(QString::fromUtf8(number), QString::fromUtf8(title));
  };
  // Leaves out the indent argument, so the builder's default of 0 puts the text at the left edge,
  // in line with the section headers.
  const auto paragraph = [&v](const char* text) { v << eulaParagraph(QString::fromUtf8(text)); };
  // A paragraph under a subsection.
  const auto indented = [&v](const char* text) { v << eulaParagraph(QString::fromUtf8(text), 8); };
  // A call adds one entry to the list however many items it has; the rows are made inside
  // eulaBulletList. Items are separated by commas alone: two literals with only white space
  // between them join into one bullet, so a lost comma merges two items without a compile error.
  const auto bullets = [&v](std::initializer_list<const char*> items) {
    QStringList texts;
    for (const char* item : items) texts << QString::fromUtf8(item);
    v << eulaBulletList(texts);
  };

  v << eulaMainTitle(QStringLiteral("VELTRIX CLINICAL SUITE"));
  v << eulaMainTitle(QStringLiteral("End-User License Agreement"));
  // The date is plain text and follows no edit by itself. Whoever changes the wording below has to
  // change it here too.
  v << eulaMeta(QStringLiteral("Last updated: March 1, 2025"));
  // Adds to the 6 pixels the date line already has below it, so the introduction starts 14 pixels
  // under the date, before any spacing of the caller's layout.
  v << eulaSpacer(8);
  // The pieces of the literal join with nothing between them, so each piece but the last ends in
  // the space that separates two words. This block also defines Agreement, Clinic and Sorvane,
  // which section 1 uses without defining them.
  v << eulaIntroBlock(QStringLiteral(
      "This End-User License Agreement (the \"Agreement\") is a legal agreement between the clinic or organization "
      "that holds a Veltrix Clinical Suite subscription (the \"Clinic\") and Sorvane Technology (\"Sorvane\"). It "
      "governs the use of the Veltrix Clinical Suite desktop application, its measuring devices and the cloud "
      "service it works with."));
  // The two quoted labels are plain text with no link to the controls that carry them, so renaming
  // a control leaves this sentence naming the old label.
  v << eulaIntroBlock(QStringLiteral(
      "By selecting \"I Agree\" and \"Accept\", the person accepting confirms that they are authorized to bind the "
      "Clinic to this Agreement and that the Clinic accepts its terms."));
  v << eulaIntroBlock(QStringLiteral(
      "If the Clinic does not accept this Agreement, it may not install, open or use the Software. Please read it "
      "carefully."));
  // With the 6 pixels under the last introduction block and the 4 above a section header, this
  // leaves 6 + 14 + 4 = 24 pixels before section 1. A later section that follows a paragraph gets
  // 6 + 4 = 10.
  v << eulaSpacer(14);

  // The eight entries above take indexes 0 to 7, so this header is entry 8; section 1 adds four
  // entries and section 2 starts at 12. Indexes shift with any edit, whereas the objectName of an
  // entry keeps telling its kind.
  section(1, "Definitions");
  paragraph("In this Agreement the following words have the meanings given below.");
  // Six literals make five bullets here, as the first definition is split over two lines. Later
  // sections use the capitalised words in this sense, so a renamed term has to be changed wherever
  // it appears.
  bullets(
      {"\"Software\": the Veltrix Clinical Suite application, its updates, documentation and built-in reference "
       "content.",
       "\"Cloud Service\": the hosted service through which the Software stores and retrieves the Clinic's data.",
       "\"Device\": a measuring probe supplied or approved by Sorvane for use with the Software.",
       "\"Authorized User\": a practitioner or staff member of the Clinic who has been given an account.",
       "\"Patient Data\": any information about an identified or identifiable patient entered into the Software."});
  paragraph("Headings are for convenience only and do not affect the meaning of this Agreement.");

  section(2, "Grant of License");
  subsection("2.1", "Limited License");
  // The indent of 8 set in indented() equals the left margin of a subsection header, so the text
  // lines up under its heading. The header's value is a separate constant in
  // license_eula_text.cpp, and changing one without the other shifts them apart.
  indented(
      "Subject to this Agreement and to payment of the applicable fees, Sorvane grants the Clinic a limited, "
      "non-exclusive, non-transferable license to install and use the Software for its own clinical practice.");
  subsection("2.2", "Authorized Users");
  indented(
      "The Clinic may allow its Authorized Users to use the Software on its behalf and is responsible for their "
      "compliance with this Agreement.");
  // Bullets start 8 pixels in whatever precedes them, the same edge as the indented text above.
  // After a plain paragraph, as in section 1, they stand further in than the text.
  bullets({"Each Authorized User must have an individual account.", "Accounts may not be shared between persons.",
           "The Clinic removes the account of any person who leaves the Clinic."});
  subsection("2.3", "Installations");
  indented(
      "The Software may be installed on any computer that the Clinic owns or controls and uses for its "
      "practice.");
  subsection("2.4", "Evaluation and Demonstration Use");
  indented(
      "A demonstration or evaluation account may be used only to evaluate the Software and not with real "
      "Patient Data.");

  section(3, "Clinic Accounts and Credentials");
  subsection("3.1", "Clinic Identifier and Token");
  indented(
      "Access to the Cloud Service requires the Clinic's identifier and token, which Sorvane issues to the "
      "Clinic.");
  subsection("3.2", "User Accounts");
  indented("Each Authorized User signs in with a user name and password of the Clinic's account.");
  subsection("3.3", "Security of Credentials");
  indented(
      "The Clinic keeps its token and its users' passwords confidential and tells Sorvane without delay of any "
      "suspected misuse.");
  bullets({"Do not write passwords where others can read them.", "Lock or sign out of computers left unattended.",
           "Change a password that may have become known to someone else."});

  section(4, "Restrictions");
  // The sentence runs on into the list: each bullet completes "shall not", which is why the items
  // begin in lower case and end in semicolons, with a full stop on the last. An item added at the
  // end has to take over that full stop.
  paragraph("Except as this Agreement allows or the law requires, the Clinic shall not:");
  bullets({"copy, modify or create derivative works of the Software;",
           "reverse engineer, decompile or disassemble the Software or the Device firmware;",
           "rent, lease, lend, sell or sublicense the Software;",
           "remove or alter any notice of ownership in the Software;",
           "use the Software to provide services to third parties other than the Clinic's own patients."});
  paragraph("Any use outside the scope of this license ends the license automatically.");

  section(5, "Intended Use");
  // With no paragraph between them, the subsection sits 6 pixels under its section header, since
  // it has no margin above of its own.
  subsection("5.1", "Practitioner Use");
  indented(
      "The Software is intended for use by trained acupuncture practitioners as an aid to recording "
      "measurements and planning treatment.");
  subsection("5.2", "No Medical Diagnosis");
  indented(
      "The Software does not diagnose, cure or prevent any disease, and its results are not a substitute for "
      "medical examination.");
  bullets({"Refer patients with symptoms of illness to a physician.",
           "Do not delay medical treatment on the basis of a result shown by the Software."});
  subsection("5.3", "Professional Judgment");
  indented("Every treatment decision remains the responsibility of the treating practitioner.");

  section(6, "Measuring Devices");
  subsection("6.1", "Compatible Probes");
  indented("Only Devices supplied or approved by Sorvane may be used with the Software.");
  subsection("6.2", "Firmware Updates");
  indented(
      "The Software may install firmware updates on a connected Device; the Device must stay connected and "
      "charged while an update runs.");
  subsection("6.3", "Device Care");
  indented("The Clinic follows the care and cleaning instructions supplied with the Device.");
  bullets({"Clean the probe tip between patients.", "Keep the Device away from liquids and extreme temperatures.",
           "Stop using a Device that appears damaged."});

  section(7, "Patient Data");
  // An opening paragraph speaks for the whole section, so it stays at the left edge while the
  // subsection texts below are indented.
  paragraph("The Clinic owns the Patient Data it enters into the Software.");
  subsection("7.1", "Responsibility of the Clinic");
  indented("The Clinic is responsible for the accuracy of Patient Data and for having a lawful basis to process it.");
  subsection("7.2", "Consent");
  indented("The Clinic obtains any consent of its patients that the law requires before entering their data.");
  subsection("7.3", "Data Stored in the Cloud Service");
  indented("Sorvane stores Patient Data in the Cloud Service only to provide the service to the Clinic.");
  subsection("7.4", "Local Data");
  indented(
      "Some data is kept on the Clinic's computers in encrypted form; the Clinic protects those computers from "
      "unauthorized access.");

  section(8, "Privacy and Data Protection");
  paragraph("Sorvane processes personal data as described in its privacy notice and in this section.");
  subsection("8.1", "Applicable Laws");
  indented("Each party complies with the data protection laws that apply to it.");
  // These items are fragments, so they use lower case and semicolons. Lists made of whole
  // sentences, such as the one in 2.2, use capitals and full stops.
  bullets({"health privacy laws of the Clinic's jurisdiction;", "laws on the security of electronic health records;",
           "laws on notification of data breaches."});
  subsection("8.2", "Business Associate Terms");
  indented(
      "Where the law requires a separate data processing or business associate agreement, the parties will "
      "enter into one.");
  subsection("8.3", "Breach Notification");
  indented("Sorvane informs the Clinic without undue delay after becoming aware of a breach affecting Patient Data.");

  section(9, "Cloud Service and Availability");
  paragraph("The Software needs the Cloud Service for most of its functions.");
  subsection("9.1", "Internet Connection");
  indented("The Clinic provides the internet connection and the computers on which the Software runs.");
  subsection("9.2", "Maintenance");
  indented("Sorvane may interrupt the Cloud Service for maintenance and aims to do so outside usual clinic hours.");
  subsection("9.3", "Offline Operation");
  indented(
      "While the Cloud Service cannot be reached, the Software tells the user and waits until the connection "
      "returns.");
  subsection("9.4", "Service Changes");
  indented("Sorvane may change the Cloud Service provided that the Software's main functions remain available.");

  section(10, "Diagnostic Information and Crash Reports");
  paragraph("To keep the Software working, it sends diagnostic information to Sorvane when an error occurs.");
  // The items describe the content of a report in words only. Adding a field to the reports
  // changes nothing here, so the list has to be kept in step by hand.
  bullets({"the error message and where it occurred;", "the version of the Software and a description of the computer;",
           "the screen that was open and the identifiers of the open patient and exam;",
           "any comment the user chooses to add."});
  paragraph("Sorvane uses this information only to find and correct faults.");

  section(11, "Updates and Upgrades");
  subsection("11.1", "Automatic Checks");
  indented("The Software checks for new versions and tells the user when one is available.");
  subsection("11.2", "Installation");
  indented("Updates are installed only when a user chooses to install them.");
  subsection("11.3", "Supported Versions");
  // No paragraph comes between this heading and its bullets. The heading's 4 pixels below set the
  // gap, and both start at 8.
  bullets({"Sorvane supports the current version and the version before it.",
           "Older versions may stop working with the Cloud Service."});

  section(12, "Fees and Subscription");
  subsection("12.1", "Subscription Fees");
  indented("The Clinic pays the subscription fees set out in its order or price list.");
  subsection("12.2", "Taxes");
  indented("Fees do not include taxes, which the Clinic pays as the law requires.");
  subsection("12.3", "Non-Payment");
  indented("If fees remain unpaid after notice, Sorvane may suspend access to the Cloud Service.");
  // These thirty days run before a suspension for unpaid fees; the thirty days in 20.3 are for
  // remedying a breach. The two are separate texts, so changing one leaves the other as it is.
  bullets({"Sorvane gives at least thirty days' notice before a suspension.",
           "Access is restored once the outstanding fees are paid."});
  subsection("12.4", "Refunds");
  indented("Fees already paid are not refundable except where this Agreement or the law provides otherwise.");

  section(13, "Intellectual Property");
  paragraph(
      "The Software, the Device firmware and the reference content are owned by Sorvane and its licensors and "
      "are protected by copyright and other laws.");
  bullets({"No ownership passes to the Clinic under this Agreement.",
           "All rights not expressly granted are reserved by Sorvane."});
  paragraph("The names and logos of Sorvane and Veltrix Clinical Suite are trademarks of Sorvane.");

  section(14, "Third-Party Components");
  paragraph("The Software contains components licensed by third parties.");
  bullets({"open-source libraries under their own licenses;", "fonts and icons under their own licenses."});
  paragraph(
      "The licenses of those components are listed in the Software's credits and prevail for those "
      "components.");

  section(15, "Confidentiality");
  subsection("15.1", "Confidential Information");
  indented("Confidential information is any non-public information disclosed by one party to the other.");
  bullets({"the terms of the Clinic's subscription;", "non-public features of the Software;", "Patient Data."});
  subsection("15.2", "Obligations");
  indented(
      "Each party protects the other's confidential information with at least reasonable care and uses it only "
      "for this Agreement.");

  section(16, "Feedback");
  paragraph("Suggestions for improving the Software are welcome.");
  paragraph("Sorvane may use any feedback it receives without obligation to the person who gave it.");

  section(17, "Warranty Disclaimer");
  paragraph("This section describes the only warranty Sorvane gives.");
  subsection("17.1", "Limited Warranty");
  indented(
      "Sorvane warrants that the Software will perform substantially as described in its documentation for "
      "ninety days after it is first installed.");
  subsection("17.2", "Disclaimer");
  // "That warranty" is the one in 17.1, so this text depends on coming after it. The inner
  // quotation marks are escaped because the reader sees them.
  indented("Except for that warranty and to the extent the law allows, the Software is provided \"as is\".");
  bullets({"no warranty of merchantability;", "no warranty of fitness for a particular purpose;",
           "no warranty that the Software will be free of errors or interruptions."});

  section(18, "Limitation of Liability");
  subsection("18.1", "Exclusion of Damages");
  indented("To the extent the law allows, neither party is liable for indirect or consequential damages.");
  bullets({"loss of profits or revenue;", "loss of data that could have been restored from a backup;",
           "business interruption."});
  subsection("18.2", "Cap");
  indented(
      "Each party's total liability is limited to the fees paid by the Clinic in the twelve months before the "
      "claim arose.");

  section(19, "Indemnification");
  // The list finishes this sentence. The paragraph after it gives the promise in the other
  // direction, from Sorvane to the Clinic, and so stands outside the list.
  paragraph("The Clinic indemnifies Sorvane against claims that arise from:");
  bullets({"the Clinic's use of the Software in breach of this Agreement;",
           "treatment decisions made by the Clinic's practitioners;", "Patient Data entered without a lawful basis."});
  paragraph(
      "Sorvane indemnifies the Clinic against claims that the Software infringes the intellectual property "
      "rights of a third party.");

  section(20, "Term and Termination");
  subsection("20.1", "Term");
  indented("This Agreement applies for as long as the Clinic's subscription lasts.");
  subsection("20.2", "Termination by the Clinic");
  indented("The Clinic may end its subscription at the end of any billing period.");
  subsection("20.3", "Termination by Sorvane");
  indented("Sorvane may end this Agreement by notice if the Clinic materially breaches it.");
  bullets({"The notice names the breach.", "The Clinic has thirty days to remedy a breach that can be remedied."});
  subsection("20.4", "Effect of Termination");
  indented("On termination the Clinic stops using the Software and may export its Patient Data within sixty days.");

  section(21, "Export and Sanctions");
  paragraph("The Clinic complies with the export control and sanctions laws that apply to the Software.");
  bullets({"The Software may not be used in embargoed countries.",
           "The Software may not be used by persons on a sanctions list."});
  paragraph("Sorvane may suspend access where the law requires it.");

  section(22, "Governing Law and Disputes");
  subsection("22.1", "Governing Law");
  indented(
      "This Agreement is governed by the laws of the State of Delaware, without regard to its conflict of law "
      "rules.");
  subsection("22.2", "Disputes");
  indented("The parties first try to settle any dispute by good-faith negotiation.");
  subsection("22.3", "Injunctive Relief");
  indented(
      "Either party may seek urgent relief from a court to protect its confidential information or "
      "intellectual property.");

  section(23, "Changes to this Agreement");
  paragraph("Sorvane may update this Agreement from time to time.");
  bullets({"A new version is shown in the Software and must be accepted before work continues.",
           "The version in force is the one last accepted by the Clinic."});
  paragraph("If the Clinic does not accept a new version, it may end its subscription.");

  section(24, "General Terms");
  subsection("24.1", "Entire Agreement");
  indented("This Agreement is the entire agreement between the parties on its subject.");
  subsection("24.2", "Severability");
  indented("If a provision is held invalid, the rest of this Agreement remains in force.");
  subsection("24.3", "Assignment");
  indented("The Clinic may not assign this Agreement without Sorvane's written consent.");
  subsection("24.4", "No Waiver");
  indented("A failure to enforce a provision is not a waiver of it.");
  subsection("24.5", "Notices");
  indented("Notices under this Agreement are given in writing.");
  // "The address below" means section 25, so that section has to stay after this one.
  bullets({"to the Clinic: at the e-mail address of its account;", "to Sorvane: at the address below."});

  section(25, "Contact Information");
  paragraph("Questions about this Agreement may be sent to:");
  // Each line of the address is a paragraph of its own, which keeps the breaks in place at any
  // width but also puts 6 pixels between the lines.
  paragraph("Sorvane Technology");
  paragraph("100 Example Avenue, Suite 200");
  paragraph("Springfield, IL 62701");
  paragraph("United States");
  paragraph("Phone: +1 555 0100");
  // Shown as text only: EulaText displays plain text, so the address does not become a link.
  paragraph("www.sorvanetech.example");

  // Makes 6 + 8 = 14 pixels under the last line, which keeps it off the bottom edge.
  v << eulaSpacer(8);
  return v;
}

}  // namespace vx::views
