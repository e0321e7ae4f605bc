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
