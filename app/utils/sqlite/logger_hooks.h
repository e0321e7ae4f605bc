#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

namespace vx {

struct LogEntry;

// The cloud calls the logger makes: one record per remote entry and the crash report. Both may
// fail; the logger handles their failures.
class RemoteLogSender {
public:
  virtual ~RemoteLogSender() = default;
  // Stores the entry on the cloud service.
  virtual QCoro::Task<> sendEntry(LogEntry entry) = 0;
  // Posts the crash-report body (text keys and values, in order).
  virtual QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) = 0;
};

// The application shell around a crash report. The logger sends the report and says how it went;
// what the user sees before and after is the shell's choice.
class LoggerShellHooks {
public:
  virtual ~LoggerShellHooks() = default;
  virtual bool loggedIn() const = 0;
  // Before the report of a reported entry is sent. False: the shell takes the entry another way
  // and nothing is sent.
  virtual bool crashReportStarting(const LogEntry& entry, bool loggedIn) = 0;
  // After the report was sent (`failure` empty) or failed with `failure`; `loggedIn` as it was
  // when the report started. The failure is already in the log.
  virtual void crashReportFinished(const LogEntry& entry, bool loggedIn, const QString& failure) = 0;
};

// What the crash-report body needs of the account services.
class CrashReportHooks {
public:
  virtual ~CrashReportHooks() = default;
  // The crash context (open patient, exam and section) as text.
  virtual QString crashContextText() const = 0;
  // The description of the application and the machine.
  virtual QString machineDescription() const = 0;
};

}  // namespace vx
