#include "data_layer/drivers/server_log.h"

#include <QLoggingCategory>

namespace vx::data {
namespace {
// Debug lines (each request) reach the console only when asked for (utils/console_log.h).
Q_LOGGING_CATEGORY(lcServer, "vx.server", QtInfoMsg)
ServerLogSink* g_sink = nullptr;
}  // namespace

void setServerLogSink(ServerLogSink* sink) { g_sink = sink; }
ServerLogSink* serverLogSink() { return g_sink; }

void serverLog(ServerLogLevel level, const QString& text, bool withStack) noexcept {
  try {
    if (g_sink) {
      g_sink->write(level, text, withStack);
      return;
    }
    switch (level) {
      case ServerLogLevel::debug: qCDebug(lcServer).noquote() << text; break;
      case ServerLogLevel::info: qCInfo(lcServer).noquote() << text; break;
      case ServerLogLevel::warn: qCWarning(lcServer).noquote() << text; break;
    }
  } catch (...) {
    // Logging never fails the request that logs.
  }
}

}  // namespace vx::data
