/*
 * Holds the fixed texts of the account screens as inline constants, one shared object each for all
 * files that include them. Most are shown as they stand, but some are prefixes that the code
 * completes with a value, some go to the log, and two take part in decisions of the user login's
 * gate. Changing one of those two changes behaviour, not just wording.
 */
#pragma once

#include <QString>

// The texts of the clinic sign-in, the login, the log-out and the password screens.
namespace vx::views::strings {

// Clinic sign-in.
inline const QString signInTitle = QStringLiteral("Connect to your clinic");
inline const QString signInSlugLabel = QStringLiteral("Clinic identifier");
inline const QString signInTokenLabel = QStringLiteral("Clinic token");
inline const QString signInSlugRule = QStringLiteral("Use only letters, digits, '.', '_' and '-'.");
inline const QString signInContinue = QStringLiteral("CONTINUE");

// Login.
inline const QString loginUserLabel = QStringLiteral("Select Veltrix User:");
inline const QString loginPasswordLabel = QStringLiteral("Enter Password:");
inline const QString loginPasswordRequired = QStringLiteral("Type your password");
inline const QString loginSubmit = QStringLiteral("SUBMIT");
inline const QString loginPasswordHelp = QStringLiteral("Need password help? Click here.");
inline const QString loginCaption = QStringLiteral(
    "This app is for authorized staff of licensed Veltrix Clinical Suite organizations only. Contact your clinic "
    "administrator or Sorvane Technology for access.");
inline const QString loginInvalidCode = QStringLiteral("Invalid code");
// Stands in for a failure to load the clinic's record that is not a connection failure, and for a
// user list that loaded but is empty.
inline const QString loginUsersNotLoaded = QStringLiteral("Users list could not be loaded");
// Never shown by these screens: UserLoginGate::signInAgainDue() looks for it, case included,
// inside the service's error text. It must match the service's words, or the clinic is not sent to
// sign in again.
inline const QString loginInvalidTenantToken = QStringLiteral("Invalid Tenant Token");
inline const QString accountTitle = QStringLiteral("Veltrix Clinical Suite");
// Version and build number follow: version 2.0 with build 7 reads "Veltrix CS v2.0 (7)".
inline const QString accountVersionPrefix = QStringLiteral("Veltrix CS v");
inline const QString accountLoggedInAs = QStringLiteral("Logged in as: ");
// Compared for equality with the version in the clinic's record, so a new value here makes the
// agreement due again for clinics that accepted the former one.
inline const QString acceptedEulaVersion = QStringLiteral("1.1");

// Icons.
inline const QString closeApplication = QStringLiteral("Close application");
inline const QString accountInformation = QStringLiteral("Account information");
inline const QString back = QStringLiteral("Back");

// Help.
inline const QString help = QStringLiteral("Help");
inline const QString viewLicense = QStringLiteral("View License");

// Log-out.
inline const QString loggingOut = QStringLiteral("Logging out...");
inline const QString logoutContextLost =
    QStringLiteral("Context is not mounted in doLogout. Using navigatorKey.currentContext instead.");
// Only the log line carries this prefix; the toast shows the service's text alone.
inline const QString logoutServerFailed = QStringLiteral("The server log-out failed: ");
inline const QString invalidSession = QStringLiteral("Invalid session. Please login again.");
inline const QString invalidUserSession = QStringLiteral("Invalid user session. Please login again.");

// Password change.
inline const QString changeTitle = QStringLiteral("Please update your password");
inline const QString changeNewPassword = QStringLiteral("Enter your new password");
inline const QString changeConfirmPassword = QStringLiteral("Confirm your new password");
inline const QString changeSubmit = QStringLiteral("CHANGE MY PASSWORD");
inline const QString changeNote =
    QStringLiteral("Note: You won't be able to login with your previous password when you change it.");
inline const QString changeDone = QStringLiteral("Your password has been updated successfully");

// Password reset.
inline const QString resetParagraph1 = QStringLiteral(
    "Veltrix can assign you a new, temporary password. This process REQUIRES access to the email address associated "
    "with your Veltrix account.");
inline const QString resetParagraph2 = QStringLiteral(
    " If would like to proceed with resetting your password now, press \"Set Temporary Password\", otherwise press "
    "\"Do Not Change Password.\"");
inline const QString resetKeep = QStringLiteral("Do Not Change Password");
inline const QString resetSet = QStringLiteral("Set Temporary Password");

}  // namespace vx::views::strings
