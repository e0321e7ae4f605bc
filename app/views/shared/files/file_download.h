#pragma once

// What the file views share: the download address of a stored file and the download headers.

#include <QString>
#include <QUrl>
#include <optional>

#include "data_layer/contracts/request_headers.h"

namespace vx::views {

// The service's base address, "uploads/" or "patient-uploads/", then the file id, percent-encoded
// so that an id can never step into another folder or add a query.
QUrl storedFileUrl(const QString& fileId, bool patientFile);

// "X-Tenant" with the stored tenant slug and "Authorization" with "Bearer " and the stored user
// token; a missing value is sent as the word null. Throws PreferenceError when the store cannot
// be read.
data::HttpHeaders downloadHeaders();

// The whole percent for a progress report, or none when the total is unknown or smaller than what
// has arrived.
std::optional<int> progressPercent(qint64 downloaded, std::optional<qint64> total);

}  // namespace vx::views
