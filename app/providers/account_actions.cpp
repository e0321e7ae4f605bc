/*
 * Runs the sign-in, login, password and log-out requests as coroutines. Each request is made on a
 * client object held in the coroutine's own frame, so the client lives until the awaited answer is
 * in. Logging in and clearing what the previous login left are separate steps: logIn does not call
 * resetPerLoginState, so the caller runs both.
 */
#include "providers/account_actions.h"

#include <utility>

#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/clinic_credentials.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/global_search_provider.h"
#include "utils/app_preference.h"
#include "utils/tenant_slug.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<> signInClinic(QString slug, QString token) {
  // Trimmed before the check, since a pasted blank is outside the slug rule.
  slug = slug.trimmed();
  token = token.trimmed();
  if (!isValidTenantSlug(slug)) throw data::TenantSlugException();
  ClinicCredentials credentials(slug, token);
  auto check = credentials.userList();
  co_await std::move(check);
  // Accepted: from now on every request carries them.
  if (!AppPreference::set(prefs::tenant, slug) || !AppPreference::writeProtected(prefs::tenantToken, token)) {
    // The token is written only after the slug was accepted. When the token is refused, the slug
    // is already stored, so either failure goes through forgetStored before the error is thrown.
    ClinicCredentials::forgetStored();
    throw PreferenceError("the per-machine store did not accept the clinic's credentials");
  }
}

ClinicPrefill clinicPrefill() {
  ClinicPrefill out;
  try {
    // A store that cannot be read counts as one without a slug, and VX_CLINIC_SLUG gets its turn.
    out.slug = AppPreference::get(prefs::tenant);
  } catch (const PreferenceError&) {}
  if (!out.slug && qEnvironmentVariableIsSet("VX_CLINIC_SLUG")) out.slug = qEnvironmentVariable("VX_CLINIC_SLUG");
  if (qEnvironmentVariableIsSet("VX_CLINIC_TOKEN")) out.token = qEnvironmentVariable("VX_CLINIC_TOKEN");
  return out;
}

QCoro::Task<AuthResponse> logIn(QString username, QString password) {
  Authentication authentication;
  auto request = authentication.authenticate(std::move(username), std::move(password));
  co_return co_await std::move(request);
}

QCoro::Task<> changePassword(QString password, QString confirmation) {
  Authentication authentication;
  auto request = authentication.simpleChangePassword(std::move(password), std::move(confirmation));
  co_await std::move(request);
}

QCoro::Task<QString> requestPasswordReset(QString username) {
  Authentication authentication;
  auto request = authentication.forgotPassword(std::move(username));
  co_return co_await std::move(request);
}

QCoro::Task<> logOut(bool skipServerLogout, bool accountLogout) {
  Authentication authentication;
  auto request = authentication.logout(skipServerLogout, accountLogout);
  co_await std::move(request);
}

void resetPerLoginState(state::ProviderContainer& container) {
  container.invalidate(currentExamIdProvider);
  container.invalidate(globalSearchProvider);
  container.invalidate(currentPatientProvider);
  // Set rather than invalidated, so the open section does not depend on the provider's own start
  // value.
  container.notifier(currentSectionProvider).set(section::selectPatient);
}

}  // namespace vx::providers
