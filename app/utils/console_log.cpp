#include "utils/console_log.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace vx {

bool consoleDebugRequested() { return qEnvironmentVariable("VX_CONSOLE_DEBUG") == QLatin1String("1"); }

void applyConsoleLogSetting(bool debug) {
  // Rules from QT_LOGGING_RULES still win over these, as Qt reads them last.
  QLoggingCategory::setFilterRules(debug ? QStringLiteral("vx.*.debug=true\nvx.*.info=true") : QString());
}

}  // namespace vx
