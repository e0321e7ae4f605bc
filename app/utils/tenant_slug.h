#pragma once

#include <QString>

namespace vx {

// A clinic's tenant slug comes from outside (typed at set-up, read back from the per-machine
// store) and ends up in request headers and file names. It is valid when it matches
// ^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$ : no path separators, no blanks, no control characters,
// never "." or "..".
bool isValidTenantSlug(const QString& slug);

}  // namespace vx
