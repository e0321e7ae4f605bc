#pragma once

// Configured values of the installation: the cloud service's base URL and the application token
// sent as "X-Veltrix-Token". Each is a setting whose default is the built-in value; the
// environment (VX_SERVICE_BASE_URL, VX_APPLICATION_TOKEN) or code (tests, the stand-in) may set
// another. The token is a secret: it is never logged or shown.

#include <QString>
#include <QUrl>

namespace vx::config {

// The base URL, always ending with "/". https unless plain http was allowed.
QUrl serviceBaseUrl();
QString serviceBaseUrlText();
QString applicationToken();

// Sets the base URL; returns false (and keeps the previous value) for a URL that is not
// absolute, has a query or fragment, or is plain http while that is not allowed.
bool setServiceBaseUrl(const QString& url);
void setApplicationToken(const QString& token);
// Plain http is for the local stand-in and tests only (also VX_ALLOW_PLAIN_HTTP=1).
void setPlainHttpAllowed(bool allowed);
bool plainHttpAllowed();

// Back to the built-in values and the environment.
void resetToDefaults();

}  // namespace vx::config
