/*
 * Turns a channel abbreviation into its English name by an exact, case-sensitive scan of a fixed
 * table.
 */
#include "utils/constants/channel_names.h"

#include <array>
#include <utility>

namespace vx {

std::optional<QString> channelFullName(const QString& abbreviation) {
  // The size must match the rows: a missing row would leave null texts that an empty abbreviation
  // matches.
  static const std::array<std::pair<const char*, const char*>, 12> names = {{
      {"LU", "Lung"},
      {"PC", "Pericardium"},
      {"HT", "Heart"},
      {"SI", "Small Intestine"},
      {"TE", "Triple Energizer"},
      {"LI", "Large Intestine"},
      {"SP", "Spleen"},
      {"LR", "Liver"},
      {"KI", "Kidney"},
      {"BL", "Bladder"},
      {"GB", "Gall Bladder"},
      {"ST", "Stomach"},
  }};
  for (const auto& [abbrev, name] : names)
    if (abbreviation == QLatin1String(abbrev)) return QString::fromLatin1(name);
  return std::nullopt;
}

}  // namespace vx
