#pragma once

#include <QString>
#include <QStringList>

// The texts of the About, Credits and Changelog dialogs. The maker's own wording (developer line,
// copyright and patent notices, web address, slogan, credit names and warranty disclaimer) is
// supplied with its branding; until then these placeholders stand in the places it takes.
namespace vx::views::strings::about {

inline const QString credits = QStringLiteral("Credits");
inline const QString close = QStringLiteral("Close");
inline const QString versionPrefix = QStringLiteral("Version ");
inline const QString makerLogoAsset = QStringLiteral("assets/images/sorvanetech-logo.png");

// Placeholders of the maker's texts.
inline const QString developerLine = QStringLiteral("Developed by the maker of Veltrix Clinical Suite");
// Followed by the current year.
inline const QString copyrightPrefix = QStringLiteral("Copyright \u00A9 2012-");
inline const QString copyrightSuffix = QStringLiteral(" the maker. All rights reserved.");
inline const QString patentNotice = QStringLiteral("Patent notice of the maker.");
inline const QString webAddress = QStringLiteral("www.example.com");
inline const QString slogan = QStringLiteral("The maker's slogan\u2122");
// The Credits dialog's notice: the first line ends with the current year.
inline const QString creditsCopyrightFirst = QStringLiteral("Copyright \u00A9 2012-");
inline const QString creditsCopyrightSecond = QStringLiteral("The maker. All rights reserved.");

inline const QString conceptAndDesign = QStringLiteral("Concept and Design:");
inline const QString acupunctureConsulting = QStringLiteral("Acupuncture Consulting:");
inline const QString softwareEngineering = QStringLiteral("Software Engineering:");
inline const QString disclaimer = QStringLiteral("Disclaimer:");
inline const QString disclaimerText = QStringLiteral(
    "THE MAKER'S WARRANTY DISCLAIMER\nSTANDS HERE, IN CAPITAL LETTERS,\nBROKEN INTO SHORT LINES, ONCE\nIT IS "
    "SUPPLIED WITH THE MAKER'S\nBRANDING AND LEGAL CONTENT.");

inline QStringList placeholderNames(int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << QStringLiteral("Credit name %1").arg(i);
  return names;
}

// The change log.
inline const QString changelog = QStringLiteral("Changelog");
inline const QString changelogFailed = QStringLiteral("Unable to load changelog. Please try again later.");
inline const QString productTitle = QStringLiteral("VELTRIX CLINICAL SUITE");
inline const QString changelogTitle = QStringLiteral("CHANGELOG");
inline const QString noReleaseNotesAvailable = QStringLiteral("No release notes available.");
inline const QString noReleaseNotes = QStringLiteral("(No release notes)");
inline const QString noVersion = QStringLiteral("?");
inline const QString noDate = QStringLiteral("\u2014");

}  // namespace vx::views::strings::about
