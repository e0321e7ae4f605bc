#pragma once

// The 27 section switches of a report preset as the service names them: the three it may leave
// out (read as false), then the 24 it always sends.

#include <span>

#include "cloud_standin.h"

namespace vx::test {

inline const std::span<const char* const> kPresetSectionsFalseWhenMissing =
    std::span(standin::kReportPresetSections).first(3);
inline const std::span<const char* const> kPresetSectionsRequired =
    std::span(standin::kReportPresetSections).subspan(3);

}  // namespace vx::test
