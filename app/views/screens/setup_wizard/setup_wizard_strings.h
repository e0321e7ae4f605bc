/*
 * Keeps the wizard's wording in one place as ready-made Qt strings, so that a text can be shared
 * without being typed again. The constants are inline, so every source that includes this header
 * refers to the same objects, and const, so no user of a text can change it for another. The
 * messages for the user are whole sentences or labels, while the log texts are openings that the
 * caller completes.
 */
#pragma once

#include <QString>

// The texts of the set-up wizard, as the user reads them, and its log lines.
namespace vx::views::strings {

inline const QString setupInvalidOperation = QStringLiteral("Invalid operation. Please contact support.");
inline const QString setupErrorOccurred = QStringLiteral("An error occurred. Please contact support.");
inline const QString setupAlreadyCompleted = QStringLiteral("Setup is completed. Please restart the application.");
// The quote at the end is still open, so whoever logs this adds the step and the closing quote.
inline const QString setupUnknownStepLog = QStringLiteral("Setup wizard: unknown setup step '");
inline const QString setupCrashReportFailedLog = QStringLiteral("Error sending crash report: ");

// The compiler joins the two pieces into one literal; without the space after the last "the" of
// the first piece the text would read "thefields".
inline const QString firstUserIntro = QStringLiteral(
    "Veltrix CS is a multi-user system. Before you can start using it, you need to create your first user using the "
    "fields below:");
inline const QString firstUserUsername = QStringLiteral("Enter your username");
inline const QString firstUserPassword = QStringLiteral("Enter your new password");
inline const QString firstUserConfirmation = QStringLiteral("Confirm your password");
inline const QString firstUserCreate = QStringLiteral("CREATE FIRST USER");
inline const QString firstUserPasswordsDiffer = QStringLiteral("Passwords do not match");
inline const QString firstUserCreated =
    QStringLiteral("You created your first user successfully! Now you can login with your new credentials.");
inline const QString firstUserFailed = QStringLiteral("Failed to create user. Please try again or contact support.");

inline const QString upgradeLoading = QStringLiteral("Loading setup wizard, please wait...");
inline const QString upgradeRunning = QStringLiteral("Upgrading your Veltrix 5 to Veltrix CS...");
inline const QString upgradeCompleted = QStringLiteral("Setup Completed Successfully");
inline const QString upgradeCanLogIn = QStringLiteral("You can now log in to your Veltrix CS account.");
inline const QString upgradeContinue = QStringLiteral("Continue");

inline const QString closeApplication = QStringLiteral("Close application");

}  // namespace vx::views::strings
