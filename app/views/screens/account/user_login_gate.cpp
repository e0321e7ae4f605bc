/*
 * Answers each question by comparing a key of the facts it rests on with the key stored last time.
 * The key is stored whether the answer is yes or no, and a fresh gate has none, so its first
 * question gets an answer.
 */
#include "views/screens/account/user_login_gate.h"

#include "state/provider_error.h"
#include "views/screens/account/account_strings.h"
#include "views/shared/loading/server_error_message.h"

namespace vx::views {

namespace {

QString timeKey(const std::optional<Timestamp>& t) { return t ? t->toString() : QStringLiteral("none"); }

}  // namespace

std::optional<bool> UserLoginGate::setupWizardDue(const Tenant& tenant) {
  // Id "7" without a set-up time gives "7|none"; once the set-up is complete the key differs and
  // the question is decided anew, now with no.
  const QString key = tenant.id.value_or(QString()) + QLatin1Char('|') + timeKey(tenant.setupCompletedAt);
  if (wizardKey_ == key) return std::nullopt;
  wizardKey_ = key;
  return tenant.id && !tenant.setupCompletedAt;
}

std::optional<bool> UserLoginGate::agreementDue(const Tenant& tenant) {
  const QString key = timeKey(tenant.eulaAcceptedAt);
  if (agreementKey_ == key) return std::nullopt;
  agreementKey_ = key;
  // A record without any accepted version also differs from the current one and is due.
  return tenant.id && tenant.eulaAcceptedVersion != strings::acceptedEulaVersion && tenant.setupCompletedAt.has_value();
}

std::optional<bool> UserLoginGate::signInAgainDue(const std::exception_ptr& usersError) {
  if (usersFailureSeen_) return std::nullopt;
  usersFailureSeen_ = true;
  return ServerErrorMessage::textOf(state::unwrapProviderError(usersError)).contains(strings::loginInvalidTenantToken);
}

QString UserLoginGate::chosenUser(const QStringList& users, const std::optional<QString>& remembered) {
  return remembered && users.contains(*remembered) ? *remembered : users.first();
}

}  // namespace vx::views
