/*
 * Turns an error that reaches the handler into a test failure, by installing a handler before the
 * tests start and clearing it after they end.
 */
#include "support/uncaught_errors.h"

#include <gtest/gtest.h>

namespace vx::test {

std::string describe(const std::exception_ptr& error) {
  try {
    // Rethrowing is how the stored error's type is recovered; the pointer must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an error that is not a std::exception";
  }
}

namespace {

class FailOnUncaughtErrors final : public ::testing::Environment {
public:
  void SetUp() override {
    setUncaughtHandler(
        [](std::exception_ptr error) { ADD_FAILURE() << "an error reached the error handler: " << describe(error); });
  }
  void TearDown() override { setUncaughtHandler({}); }
};

// Registered before main runs; GoogleTest owns the environment.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FailOnUncaughtErrors);

}  // namespace
}  // namespace vx::test
