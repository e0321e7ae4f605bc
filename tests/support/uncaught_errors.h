#pragma once

// Test executables that link this part of the support fail the running test whenever an error
// reaches the error handler of vx::spawn: background work that throws is a fault unless the test
// expects it. A test that expects one installs its own handler for the time it needs it
// (CapturedErrors, or a HookScope), and the failing handler is back afterwards.

#include <exception>
#include <string>
#include <vector>

#include "support/hook_scope.h"
#include "utils/spawn.h"

namespace vx::test {

// The text of an error (what() of a standard exception).
std::string describe(const std::exception_ptr& error);

// Collects every error that reaches the error handler while it lives.
class CapturedErrors {
public:
  CapturedErrors()
      : scope_(
            &setUncaughtHandler, [this](std::exception_ptr e) { errors.push_back(e); }, uncaughtHandler()) {}
  std::vector<std::exception_ptr> errors;

private:
  HookScope<UncaughtHandler> scope_;
};

}  // namespace vx::test
