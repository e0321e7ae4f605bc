#pragma once

// Process-wide hooks that the server layer calls into and that the app shell and the account
// services implement: logging the user out when the cloud service says the session is gone,
// and telling the connectivity watch that a request could not reach the service. Nothing is
// owned here; the implementer installs itself and uninstalls itself (nullptr) before it dies.

#include <QString>
#include <qcoro/qcorotask.h>

namespace vx {

struct LogoutRequest {
  bool skipServerCall = true;  // do not call the service's log-out endpoint
  bool forgetTenant = false;  // forget the clinic's credentials of this machine too
  QString errorMessage;  // shown to the user after the log-out
};

class SessionLogout {
public:
  virtual ~SessionLogout() = default;
  // Whether a log-out can run now (the root navigator has a current, mounted view).
  virtual bool canLogOut() const = 0;
  // Logs the user out; completes when done.
  virtual QCoro::Task<> logOut(LogoutRequest request) = 0;
};

class OfflineReporter {
public:
  virtual ~OfflineReporter() = default;
  // A request just failed for lack of connection. Returns at once and never throws.
  virtual void updateInternet() = 0;
};

void setSessionLogout(SessionLogout* hook);
SessionLogout* sessionLogout();

void setOfflineReporter(OfflineReporter* hook);
OfflineReporter* offlineReporter();
// Tells the installed reporter, if any.
void reportOffline() noexcept;

}  // namespace vx
