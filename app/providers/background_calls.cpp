/*
 * Turns errors into text and runs calls that nobody waits for. startLogged wraps the call in
 * runLogged, whose catch-all logs an exception of the call before it can reach spawn.
 */
#include "providers/background_calls.h"

#include "data_layer/exceptions/custom_exception.h"
#include "state/provider_error.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"

namespace vx::providers {
namespace {

QCoro::Task<> runLogged(QCoro::Task<> call, QString what) {
  try {
    co_await call;
  } catch (...) {
    Logger::error(what + QStringLiteral(": ") + failureText(std::current_exception()), {.type = LogType::both});
  }
}

}  // namespace

QString failureText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const data::ServerLayerError& e) {
    // text() can throw itself; without the inner try that exception would leave failureText in
    // place of the text.
    try {
      return e.text();
    } catch (...) {
      // A body whose "message" is not text: what() holds its display form.
      return QString::fromUtf8(e.what());
    }
  } catch (...) {
    return state::errorText(error);
  }
}

void startLogged(QCoro::Task<> call, QString what) { spawn(runLogged(std::move(call), std::move(what))); }

}  // namespace vx::providers
