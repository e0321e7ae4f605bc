#pragma once

#include <QString>

// The texts of the desktop updater.
namespace vx::views::strings::updater {

inline const QString lookingForUpdates = QStringLiteral("Looking for updates...");
inline const QString checkFailedPrefix = QStringLiteral("Couldn't check for updates. ");
inline const QString upToDateTitle = QStringLiteral("You are up to date");
inline const QString upToDateMessage =
    QStringLiteral("You are using the latest version of Veltrix Clinical Suite already.");
inline const QString criticalMessage =
    QStringLiteral("This update is critical. Please install it as soon as possible.");
inline const QString normalMessage = QStringLiteral("Would you like to download it now?");
inline const QString promptTitle = QStringLiteral("A new version of Veltrix Clinical Suite is available!");
inline const QString versionLinePrefix = QStringLiteral("Veltrix Clinical Suite ");
inline const QString versionLineMiddle = QStringLiteral(" is now available \u2014 you have ");
inline const QString releaseNotes = QStringLiteral("Release Notes:");
inline const QString remindMeLater = QStringLiteral("Remind Me Later");
inline const QString downloadNow = QStringLiteral("Download Now");
inline const QString downloadingTitle = QStringLiteral("Downloading update...");
inline const QString downloadingMessage = QStringLiteral(
    "The installer is downloading now. **You can keep using Veltrix while it runs**.\n\n"
    "We will let you know when the update is ready to install.");
inline const QString downloadComplete = QStringLiteral(
    "Download complete. Click the download icon in the top bar to open the installer when you are ready.");
inline const QString downloadFailedPrefix = QStringLiteral("Update download failed: ");
inline const QString installTitle = QStringLiteral("Install Update");
inline const QString installMessage = QStringLiteral(
    "The update is ready to install. Click the install button to start the installation process. The app will "
    "close, make sure to save all your work before continuing.");
inline const QString installConfirm = QStringLiteral("Install Update");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString couldNotOpenInstaller = QStringLiteral("Could not open installer: ");
inline const QString installerDidNotOpen = QStringLiteral("no application opened it");

}  // namespace vx::views::strings::updater
