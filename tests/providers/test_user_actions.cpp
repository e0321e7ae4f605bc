// The user actions of the account section against the stand-in, without widgets: a deletion and
// a rename look the login up by name first and act on what the service answered; what they
// change reloads the clinic's user list.

#include <gtest/gtest.h>

#include <QStringList>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/user_actions.h"
#include "providers/user_list_provider.h"
#include "record_test_support.h"

using namespace vx;
using namespace vx::test;
using providers::UserChange;
using providers::userListProvider;
using vx::standin::FaultStep;

namespace {

class UserActions : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    danaId = standin->put("api/v1", "users", Json{{"username", "dana"}});
    leeId = standin->put("api/v1", "users", Json{{"username", "lee"}});
    // The section shows the list: it stays loaded, so only an invalidation reloads it.
    keepList = count(userListProvider, listChanges);
    ASSERT_EQ(next(userListProvider), (QStringList{"dana", "lee"}));
    standin->clearRequests();
  }
  // The user list as the section reads it now.
  QStringList shownUsers() { return next(userListProvider); }

  std::string danaId, leeId;
  int listChanges = 0;
  SubscriptionPtr keepList;
};

TEST_F(UserActions, DeleteLooksTheLoginUpAndDeletesOnlyAnotherUsersFoundLogin) {
  const struct {
    const char* name;
    UserChange outcome;
    QStringList usersAfter;
  } cases[] = {
      {"nobody", UserChange::notFound, {"dana", "lee"}},
      {"dana", UserChange::yourself, {"dana", "lee"}},
      {"lee", UserChange::done, {"dana"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin->clearRequests();
    EXPECT_EQ(run(providers::deleteUser(*container, c.name, "dana")), c.outcome);
    // The login found by the look-up is the one deleted.
    const auto deletes = sent("DELETE");
    if (c.outcome == UserChange::done) {
      ASSERT_EQ(deletes.size(), 1u);
      EXPECT_EQ(deletes[0].path, "/api/v1/users/" + leeId);
    } else {
      EXPECT_TRUE(deletes.empty());
    }
    EXPECT_EQ(shownUsers(), c.usersAfter);
  }
}

TEST_F(UserActions, ARefusedDeletionIsPassedOnAndTheListStaysAsItWas) {
  standin->scriptFaults("DELETE", "/api/v1/users/" + leeId, {FaultStep::reply(500, R"({"message":"Server Error"})")});
  const int changesBefore = listChanges;
  EXPECT_NE(as<data::ServerLayerError>(failure(providers::deleteUser(*container, "lee", "dana"))), nullptr);
  EXPECT_EQ(listChanges, changesBefore) << "nothing was deleted: the list does not reload";
  EXPECT_EQ(shownUsers(), (QStringList{"dana", "lee"}));
}

TEST_F(UserActions, RenamingKeepsThePasswordAndRemembersOnlyTheLoggedInUsersNewName) {
  store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("lee"));
  const struct {
    const char* from;
    const char* loggedIn;
    const char* to;
    const char* remembered;  // the name this machine offers afterwards
  } cases[] = {
      {"dana", "lee", "dee", "lee"},
      {"dee", "dee", "dora", "dora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    container->notifier(providers::officeVisitNeedsRefreshProvider).set(false);
    standin->clearRequests();
    EXPECT_EQ(run(providers::renameUser(*container, c.from, c.loggedIn, c.to)), UserChange::done);
    const auto patches = sent("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].path, "/api/v1/users/" + danaId);
    const Json attributes = bodyOf(patches[0])["data"]["attributes"];
    EXPECT_EQ(attributes["username"], c.to);
    // No password goes with it: the stored one stays.
    for (const char* key : {"password", "password_confirmation", "encrypt_password"})
      EXPECT_TRUE(attributes.value(key, Json()).is_null()) << key << ": " << attributes.dump();
    EXPECT_EQ(store().values.value(QStringLiteral("preference_username_key_key")).toString(),
              QString::fromUtf8(c.remembered));
    EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider));
    EXPECT_EQ(shownUsers(), (QStringList{QString::fromUtf8(c.to), "lee"}));
  }
  standin->clearRequests();
  EXPECT_EQ(run(providers::renameUser(*container, "nobody", "lee", "x")), UserChange::notFound);
  EXPECT_TRUE(sent("PATCH").empty());
}

}  // namespace
