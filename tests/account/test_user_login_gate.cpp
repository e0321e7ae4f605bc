// The user login's gate without widgets: where the clinic's record leads (the set-up wizard, the
// must-accept agreement), once per change of what each decision looks at; whether a failed user
// list sends the clinic to sign in again; which user the form offers first.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "state/provider_error.h"
#include "views/screens/account/user_login_gate.h"

using namespace vx;
using namespace vx::views;

namespace {

// An absent option leaves its field unset, and every record built with setUp carries the same
// fixed completion time. Two such records with different ids therefore differ in id but not in
// set-up time, which the tests below rely on. The accepted version and the acceptance time are
// separate arguments so that one can change without the other.
Tenant tenant(std::optional<QString> id, bool setUp, std::optional<QString> acceptedVersion,
              std::optional<QString> acceptedAt = std::nullopt) {
  Tenant t;
  t.id = std::move(id);
  if (setUp) t.setupCompletedAt = Timestamp::parse(QStringLiteral("2025-03-01T10:00:00.000000Z"));
  t.eulaAcceptedVersion = std::move(acceptedVersion);
  if (acceptedAt) t.eulaAcceptedAt = Timestamp::parse(*acceptedAt);
  return t;
}

TEST(UserLoginGate, WhereTheClinicsRecordLeadsTheFirstTime) {
  struct Case {
    const char* what;
    Tenant record;
    bool wizard;
    bool agreement;
  };
  // Version "1.1" stands for the current agreement and "1.0" for an older one. The last row is
  // neither set up nor accepted and still expects false twice, because a record without an id
  // leads nowhere.
  const Case cases[] = {
      {"a clinic that has not completed its set-up", tenant("t1", false, std::nullopt), true, false},
      {"set up, the current agreement accepted", tenant("t1", true, QString("1.1")), false, false},
      {"set up, an older agreement accepted", tenant("t1", true, QString("1.0")), false, true},
      {"set up, no agreement accepted", tenant("t1", true, std::nullopt), false, true},
      {"no record id", tenant(std::nullopt, false, std::nullopt), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A gate remembers what it has decided, so each row needs a new one; a shared gate could
    // answer std::nullopt where the row expects true or false.
    UserLoginGate gate;
    EXPECT_EQ(gate.setupWizardDue(c.record), c.wizard);
    EXPECT_EQ(gate.agreementDue(c.record), c.agreement);
  }
}

TEST(UserLoginGate, EachDecisionIsTakenOncePerChangeOfWhatItLooksAt) {
  UserLoginGate gate;
  const Tenant fresh = tenant("t1", false, std::nullopt);
  EXPECT_EQ(gate.setupWizardDue(fresh), true);
  EXPECT_EQ(gate.setupWizardDue(fresh), std::nullopt) << "the same record again: nothing to do";
  const Tenant setUp = tenant("t1", true, QString("1.0"));
  EXPECT_EQ(gate.setupWizardDue(setUp), false) << "the set-up time changed: decided again";
  // This record has the same set-up time as the one before, so the answer false instead of
  // std::nullopt shows that the id counts as a change too.
  EXPECT_EQ(gate.setupWizardDue(tenant("t2", true, QString("1.0"))), false) << "another clinic";

  // The wizard was already asked about this record, yet the agreement still gets its first answer:
  // the two decisions are remembered apart.
  EXPECT_EQ(gate.agreementDue(setUp), true);
  EXPECT_EQ(gate.agreementDue(setUp), std::nullopt);
  const Tenant accepted = tenant("t1", true, QString("1.1"), QString("2025-03-02T09:00:00.000000Z"));
  EXPECT_EQ(gate.agreementDue(accepted), false) << "accepted now";
  EXPECT_EQ(gate.agreementDue(tenant("t1", true, QString("1.0"), QString("2025-03-02T09:00:00.000000Z"))), std::nullopt)
      << "keyed by the acceptance time alone";
}

TEST(UserLoginGate, ARefusedClinicTokenSendsTheClinicToSignInAgainOnce) {
  // The refusal is wrapped twice, a CustomException inside a ProviderError, so the gate has to
  // look through the outer error to read the message.
  const auto failure = [](const char* message) {
    return std::make_exception_ptr(state::ProviderError(
        QStringLiteral("userListProvider"),
        std::make_exception_ptr(data::CustomException(QString::fromLatin1(message), QStringLiteral("Error: ")))));
  };
  {
    UserLoginGate gate;
    EXPECT_EQ(gate.signInAgainDue(failure("Invalid Tenant Token")), true);
    EXPECT_EQ(gate.signInAgainDue(failure("Invalid Tenant Token")), std::nullopt) << "only the first failure";
  }
  {
    UserLoginGate gate;
    EXPECT_EQ(gate.signInAgainDue(failure("Server Error")), false);
    EXPECT_EQ(gate.signInAgainDue(failure("Invalid Tenant Token")), std::nullopt) << "a later refusal is not looked at";
  }
}

TEST(UserLoginGate, TheFormOffersTheRememberedUserWhenTheClinicStillHasThem) {
  const QStringList users{"ana", "ben", "cy"};
  EXPECT_EQ(UserLoginGate::chosenUser(users, QString("ben")), "ben");
  EXPECT_EQ(UserLoginGate::chosenUser(users, QString("gone")), "ana");
  EXPECT_EQ(UserLoginGate::chosenUser(users, std::nullopt), "ana");
}

}  // namespace
