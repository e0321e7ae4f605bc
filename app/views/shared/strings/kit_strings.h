#pragma once

#include <QString>

// The texts of the shared kit's toasts, loading and placeholder views, as the user reads them.
namespace vx::views::strings {

inline const QString toastTypeSuccess = QStringLiteral("success");
inline const QString toastTypeError = QStringLiteral("error");
inline const QString close = QStringLiteral("Close");
inline const QString closeToast = QStringLiteral("Close message");
inline const QString loading = QStringLiteral("Loading...");
inline const QString loadingIndicator = QStringLiteral("Loading");
inline const QString offline = QStringLiteral("No connection to the Veltrix servers");

}  // namespace vx::views::strings
