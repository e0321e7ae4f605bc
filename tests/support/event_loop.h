#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace vx::test {

// Spins the event loop until `done` answers true or `timeoutMs` passes; returns whether `done`
// became true. Tests use it instead of sleeping.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace vx::test
