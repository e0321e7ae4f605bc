#pragma once

// Starts the remote-support client shipped with the application, so that a support technician
// can reach this machine; with the clinic's account e-mail known, the client connects under it.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::state {
class ProviderContainer;
}

namespace vx::views {

// The client's copy in "remote_support" of the application-support folder, made from the asset
// when missing and replaced when it differs from the shipped asset (size, then MD5), so that an
// outdated or altered copy is never run. Throws std::runtime_error when it cannot be made.
QString remoteSupportFile();

// "--args" and "JW_connectnow=on," with the e-mail, as two arguments; none without an e-mail.
QStringList remoteSupportArguments(const std::optional<QString>& email);

// The clinic's account e-mail without surrounding blanks, from the tenant record; none when it
// is absent or empty. A failure of the record passes on.
QCoro::Task<std::optional<QString>> tenantEmail(state::ProviderContainer* container);

// Starts the client detached. A copy or start that fails shows "Could not start Remote
// Connection: " and the reason while `context` is still shown; a failure of the tenant record
// reaches the caller and nothing is started.
QCoro::Task<> openRemoteConnection(QWidget* context, state::ProviderContainer* container);

}  // namespace vx::views
