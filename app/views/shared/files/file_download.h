#pragma once

// What the file views share: the download address of a stored file and the share of it received.

#include <QString>
#include <QUrl>
#include <optional>

namespace vx::views {

// The service's base address, "uploads/" or "patient-uploads/", then the file id, percent-encoded
// so that an id can never step into another folder or add a query.
QUrl storedFileUrl(const QString& fileId, bool patientFile);

// The whole percent for a progress report, or none when the total is unknown or smaller than what
// has arrived.
std::optional<int> progressPercent(qint64 downloaded, std::optional<qint64> total);

}  // namespace vx::views
