#pragma once

// The size rule of files brought into a record: at most 5 MB, measured on the base64 text.

#include <QString>

#include "providers/ui_ports.h"

namespace vx::views {

inline constexpr double maxUploadMegabytes = 5;

// The file's size in megabytes: base64 characters times 0.75, over 1,000,000, to two decimals.
double uploadMegabytes(qsizetype base64Length);
// The size as the refusal writes it: the shortest decimal with at least one decimal ("7.0", "5.01").
QString uploadSizeText(double megabytes);
// The refusal's text for a file of that size.
QString fileTooLargeMessage(double megabytes);
// False, after showing the "File too large" alert, for a file over the limit; true otherwise.
bool checkUploadSize(providers::Alerts* alerts, const QString& base64);

}  // namespace vx::views
