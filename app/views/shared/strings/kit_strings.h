#pragma once

#include <QString>

// The texts of the shared kit's toasts, alerts, loading and placeholder views, as the user reads them.
namespace vx::views::strings {

inline const QString toastTypeSuccess = QStringLiteral("success");
inline const QString toastTypeError = QStringLiteral("error");
inline const QString close = QStringLiteral("Close");
inline const QString closeToast = QStringLiteral("Close message");
inline const QString loading = QStringLiteral("Loading...");
inline const QString loadingIndicator = QStringLiteral("Loading");
inline const QString offline = QStringLiteral("No connection to the Veltrix servers");

// The server-error view.
inline const QString retry = QStringLiteral("Retry");
inline const QString invalidTenantLog = QStringLiteral("[externalValidation] InvalidTenantException: ");

// The offline screen: the connection picture's two labels and the titles and messages.
inline const QString connectionRestoredLabel = QStringLiteral("Connection restored");
inline const QString checkingConnectionLabel = QStringLiteral("Checking the connection");
inline const QString connectionRestoredTitle = QStringLiteral("Connection restored");
inline const QString connectionRestoredMessage = QStringLiteral("Taking you back\u2026");
inline const QString noNetworkTitle = QStringLiteral("No internet connection!");
inline const QString noNetworkMessage = QStringLiteral("Please check your network connection.");
inline const QString serverUnreachableTitle = QStringLiteral("Can't reach the Veltrix servers");
inline const QString serverUnreachableMessage = QStringLiteral(
    "Please check your internet connection. If it's working, the servers may be temporarily unavailable. "
    "We'll keep retrying.");
inline const QString serverErrorTitle = QStringLiteral("Veltrix servers are temporarily unavailable");
inline const QString serverErrorMessage = QStringLiteral("We'll reconnect automatically as soon as they're back.");

// The last-resort error screen ("ocurred" as the application has always spelled it).
inline const QString fatalErrorTitle = QStringLiteral("An error ocurred! Please restart the app.");
inline const QString fatalErrorContact = QStringLiteral("Please contact support with the following error message:");

// The Bluetooth status views.
inline const QString bluetoothNoRadioTitle = QStringLiteral("No Bluetooth radio was found.");
inline const QString bluetoothNoRadioText = QStringLiteral(
    "This computer doesn't appear to have working Bluetooth hardware.\n"
    "Check that Bluetooth is enabled in Device Manager, or use a USB Bluetooth adapter.");
inline const QString bluetoothBlockedTitle = QStringLiteral("Bluetooth access is blocked.");
inline const QString bluetoothBlockedText =
    QStringLiteral("Veltrix CS doesn't have permission to use Bluetooth on this system.");
inline const QString bluetoothOffTitle = QStringLiteral("Bluetooth is turned off.");
inline const QString bluetoothOffText = QStringLiteral("Please turn it on in your system settings and try again.");
inline const QString bluetoothLoadingTitle = QStringLiteral("Bluetooth is loading.");
inline const QString bluetoothLoadingText = QStringLiteral("Please wait...");
inline const QString bluetoothTimedOutTitle = QStringLiteral("Bluetooth support couldn't start.");
inline const QString bluetoothTimedOutText = QStringLiteral(
    "Veltrix's Bluetooth helper did not respond.\n"
    "This is sometimes caused by antivirus software blocking it.\n"
    "Please restart Veltrix CS. If this message returns, contact Sorvane support.");

// Alerts.
inline const QString cancel = QStringLiteral("Cancel");
inline const QString confirm = QStringLiteral("Confirm");
inline const QString ok = QStringLiteral("Ok");
inline const QString unsavedChangesTitle = QStringLiteral("Unsaved Changes");
inline const QString unsavedChangesMessage =
    QStringLiteral("You have not saved your changes!\n\nIf you don't save, your changes will be lost.");
inline const QString continueWithoutSaving = QStringLiteral("Continue Without Saving");
inline const QString saveChanges = QStringLiteral("Save Changes");

// The help popup's button when it has no title.
inline const QString info = QStringLiteral("Info");

}  // namespace vx::views::strings
