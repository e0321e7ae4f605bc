#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "utils/app_globals.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

// Every way out of a login. Behind the blocking "Logging out..." view it sends the service's
// log-out (unless skipped) and removes the user's token, or for an account log-out every key that
// binds this machine to the clinic. Then, logged out, the "logging-out" page shows for 500 ms,
// the window returns to its start shape, and the message is toasted (the error for 4 s, else the
// information for 3 s) before the user login (or, for an account log-out, the clinic sign-in)
// opens.
//
// `view` is the caller's page: when it went away during the log-out (or none was given) the root
// navigator's page carries the rest, so a log-out never stops half-way with the token gone and
// the user still logged in. A refused server log-out is no crash: the keys are gone all the same,
// the log-out finishes here, and its error is the toast on the login (and a warning in the log).
QCoro::Task<> doLogout(ScreenContext context, QPointer<QWidget> view, bool skipServerLogout, bool accountLogout,
                       std::optional<QString> errorMessage = std::nullopt,
                       std::optional<QString> infoMessage = std::nullopt);

// The transport's log-out for a lost session: doLogout on the root navigator's page, which must
// be on screen.
class AppSessionLogout final : public SessionLogout {
public:
  explicit AppSessionLogout(ScreenContext context) : context_(context) {}
  bool canLogOut() const override;
  QCoro::Task<> logOut(LogoutRequest request) override;

private:
  ScreenContext context_;
};

// The page of "logging-out": the logo (120 high) in the middle of a white page.
class LoggingOut : public QWidget {
  Q_OBJECT
public:
  static constexpr int logoHeight = 120;
  explicit LoggingOut(QWidget* parent = nullptr);
};

}  // namespace vx::views
