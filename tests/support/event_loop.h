#pragma once

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vx::test {

// Spins the event loop until `done` answers true or `timeoutMs` passes; returns whether `done`
// became true. Between two looks it blocks until an event arrives (or a few milliseconds pass,
// for state other threads change without posting), rather than keeping a core busy. Tests use
// it instead of sleeping.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Processes what is pending, or blocks until the next event arrives, at most `atMost`.
void waitForEvents(std::chrono::milliseconds atMost = std::chrono::milliseconds(5));

// Delivers what is posted to the event loop, deferred deletes included, without waiting for
// anything new to arrive.
void flushPostedEvents();

}  // namespace vx::test
