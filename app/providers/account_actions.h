#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/authentication.h"
#include "state/provider_container.h"

// The account operations the sign-in, login and password screens run: each one calls the cloud
// service and keeps what it answers on this machine.
namespace vx::providers {

// The clinic slug (letters, digits, '.', '_' and '-') and token typed at sign-in, both without
// surrounding blanks. Tried first (GET users with them); only once the service has answered with
// the clinic's user list are they stored, the token protected. A refusal stores nothing and
// passes the service's error on. A slug outside the rule fails with TenantSlugException before
// anything is sent.
QCoro::Task<> signInClinic(QString slug, QString token);

// What the clinic sign-in offers: the stored slug, else VX_CLINIC_SLUG; the token only from
// VX_CLINIC_TOKEN (a stored token is never shown). For running against a demo clinic.
struct ClinicPrefill {
  std::optional<QString> slug;
  std::optional<QString> token;
};
ClinicPrefill clinicPrefill();

// POST auth; the token is stored by the call.
QCoro::Task<AuthResponse> logIn(QString username, QString password);
// The new password of a login that must change it.
QCoro::Task<> changePassword(QString password, QString confirmation);
// Asks the service to send a temporary password; its message.
QCoro::Task<QString> requestPasswordReset(QString username);
// The service's log-out (unless skipped) and the removal of the stored keys (see
// Authentication::logout): the keys go also when the request fails, whose error is passed on.
QCoro::Task<> logOut(bool skipServerLogout, bool accountLogout);

// What a new login starts without: the current exam, the global search and the patient of the
// previous one; the open section is "Select Patient".
void resetPerLoginState(state::ProviderContainer& container);

}  // namespace vx::providers
