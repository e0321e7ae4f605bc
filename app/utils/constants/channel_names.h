#pragma once

#include <QString>
#include <optional>

namespace vx {

// The full name of one of the twelve channels by its abbreviation ("LU" -> "Lung",
// "TE" -> "Triple Energizer"); none for any other text.
std::optional<QString> channelFullName(const QString& abbreviation);

}  // namespace vx
