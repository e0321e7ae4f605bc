#pragma once

// Where the server layer writes its log lines ("http_transport:: ...", "http_json_api:: ...",
// "http_api::..."). The application's logger installs itself as the sink; until then lines go to
// Qt's message log under the category "vx.server". Lines never carry secrets: tokens stay out,
// URLs are written without their query.

#include <QString>

namespace vx::data {

enum class ServerLogLevel { debug, info, warn };

class ServerLogSink {
public:
  virtual ~ServerLogSink() = default;
  // Local destination only; `withStack` asks for a stack trace with the line.
  virtual void write(ServerLogLevel level, const QString& text, bool withStack) = 0;
};

// Installs the sink (not owned); nullptr restores the default.
void setServerLogSink(ServerLogSink* sink);
ServerLogSink* serverLogSink();
void serverLog(ServerLogLevel level, const QString& text, bool withStack = false) noexcept;

}  // namespace vx::data
