#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"

namespace vx {

class ClientLog;

// The cloud calls the logger makes: one "client-logs" record per remote entry and the crash
// report. Both may fail; the logger handles their failures.
class RemoteLogSender {
public:
  virtual ~RemoteLogSender() = default;
  // Creates the record on the cloud service (the record fills in the tenant slug).
  virtual QCoro::Task<> createClientLog(ClientLog log) = 0;
  // Posts the crash-report body (text keys and values, in order).
  virtual QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) = 0;
};

// What the logger's crash-report road needs of the application shell.
class LoggerShellHooks {
public:
  virtual ~LoggerShellHooks() = default;
  virtual bool loggedIn() const = 0;
  // Whether the root navigator has a current, mounted view to show things on.
  virtual bool navigatorContextMounted() const = 0;
  virtual void showLoading(const QString& text) = 0;
  virtual void closeLoading() = 0;
  // An error toast that replaces any toast on screen.
  virtual void showErrorToast(const QString& text, std::chrono::milliseconds duration) = 0;
  virtual void goToRoute(const QString& name, const QMap<QString, QString>& query, const QVariantMap& extra) = 0;
};

// What the crash-report road needs of the account services.
class CrashReportHooks {
public:
  virtual ~CrashReportHooks() = default;
  // Opens the dialog that asks for a comment, sends the report and closes the application.
  virtual void showCrashReportDialog(TimePoint time, const QString& level, const QString& message,
                                     const QString& stack) = 0;
  // The crash context (open patient, exam and section) as text.
  virtual QString crashContextText() const = 0;
  // The description of the application and the machine.
  virtual QString machineDescription() const = 0;
};

}  // namespace vx
