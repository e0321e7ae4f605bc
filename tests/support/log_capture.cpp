/*
 * Puts a process-wide Qt message handler in place while a LogCapture lives and collects the lines
 * of the "vx.log" category in it. The handler is a plain function, so it reaches the capture
 * through a file-wide pointer, which serves one capture at a time.
 */
#include "support/log_capture.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>

namespace vx::test {
namespace {

LogCapture* activeCapture = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (activeCapture && context.category && QByteArray(context.category) == "vx.log") {
    const char* level = type == QtCriticalMsg  ? "ERROR"
                        : type == QtWarningMsg ? "WARN"
                        : type == QtDebugMsg   ? "DEBUG"
                                               : "INFO";
    activeCapture->lines << QString::fromLatin1(level) + QStringLiteral(": ") + text;
    return;
  }
  // Messages of other categories still go where they went before the capture.
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

LogCapture::LogCapture(bool everyLevel) : everyLevel_(everyLevel) {
  activeCapture = this;
  previousHandler = qInstallMessageHandler(captureMessage);
  if (everyLevel_) QLoggingCategory::setFilterRules(QStringLiteral("vx.log.debug=true\nvx.log.info=true"));
}

LogCapture::~LogCapture() {
  if (everyLevel_) QLoggingCategory::setFilterRules(QString());
  // The old handler returns before the pointer is cleared.
  qInstallMessageHandler(previousHandler);
  activeCapture = nullptr;
}

}  // namespace vx::test
