/*
 * Awaits the task inside a catch-all coroutine and detaches it through spawn(); both arguments are
 * taken by value, so they live in the coroutine's frame until the work ends.
 */
#include "views/screens/patient/search/background_calls.h"

#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/loading/server_error_message.h"

namespace vx::views {
namespace {

QCoro::Task<> runLogged(QCoro::Task<> call, QString what) {
  try {
    co_await call;
  } catch (...) {
    Logger::error(what + QStringLiteral(": ") + ServerErrorMessage::textOf(std::current_exception()),
                  {.type = LogType::both});
  }
}

}  // namespace

void startLogged(QCoro::Task<> call, QString what) { spawn(runLogged(std::move(call), std::move(what))); }

}  // namespace vx::views
