#pragma once

#include <QString>

namespace vx {

// What a ping of the cloud service found: a healthy answer, an answer that is not one (the
// service is there but failing), or no answer at all.
enum class PingResult { ok, serverError, unreachable };
// "PingResult." and the member name.
QString toString(PingResult result);

}  // namespace vx
