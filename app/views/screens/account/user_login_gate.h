#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

#include "data_layer/models/tenant.h"

namespace vx::views {

// The decisions of the user login's gate, apart from its widgets: whether the clinic's record
// sends the user to the set-up wizard or the must-accept agreement, whether a failed user list
// sends the clinic to sign in again, and which user the form offers first. Each decision is
// taken once per change of what it looks at; a question asked again about the same thing gives
// none (nothing to do).
class UserLoginGate {
public:
  // The set-up wizard ("setup-wizard"): decided once per record id and set-up time; due for a
  // clinic record (with an id) whose set-up is not complete.
  std::optional<bool> setupWizardDue(const Tenant& tenant);
  // The must-accept agreement ("license"): decided once per acceptance time; due for a clinic
  // record (with an id) that completed its set-up and accepted another version than the current.
  std::optional<bool> agreementDue(const Tenant& tenant);
  // The clinic's sign-in ("account-login"): decided at the first failure of the user list; due
  // when the service refused the clinic's token.
  std::optional<bool> signInAgainDue(const std::exception_ptr& usersError);

  // The user the form offers first: the remembered one when the clinic still has that user, else
  // the first of the list (which must not be empty).
  static QString chosenUser(const QStringList& users, const std::optional<QString>& remembered);

private:
  std::optional<QString> wizardKey_;
  std::optional<QString> agreementKey_;
  bool usersFailureSeen_ = false;
};

}  // namespace vx::views
