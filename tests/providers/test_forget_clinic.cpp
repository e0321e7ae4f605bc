// Forgetting the clinic: the stored slug and token go before the clinic sign-in opens, and
// nothing else that is stored goes with them.

#include <gtest/gtest.h>

#include <QStringList>

#include "login_provider_test.h"
#include "providers/forget_clinic.h"

using namespace vx;
using namespace vx::test;

namespace {

// Calls providers::forgetClinic on a fake key-value store, once with a navigator and once with a
// null pointer. The recording navigator refers to the same store, so it can look at the keys at
// the moment it is told to move. That proves the order of removal and navigation, which the state
// left behind afterwards could not show.
const QString slugKey = QStringLiteral("preference_tenant_key");
const QString tokenKey = QStringLiteral("preference_tenant_token_key");
const QString bearerKey = QStringLiteral("preference_user_bearer_token_key");

// Records every move, and whether the clinic's keys were still stored when it was asked for.
class RecordingNavigator final : public providers::Navigator {
public:
  explicit RecordingNavigator(const platform::fakes::FakeKeyValueStore& store) : store_(store) {}
  void goNamed(const QString& name, const providers::RouteQuery& query) override {
    moves << QStringLiteral("go ") + name + (query.isEmpty() ? QString() : QStringLiteral(" with a query"));
    keysLeftAtMove = store_.values.contains(slugKey) || store_.values.contains(tokenKey);
  }
  void pushNamed(const QString& name, const providers::RouteQuery&) override {
    moves << QStringLiteral("push ") + name;
  }
  bool pop() override {
    moves << QStringLiteral("pop");
    return true;
  }
  std::optional<QString> queryParameter(const QString&) const override { return std::nullopt; }

  QStringList moves;
  // Starts as true, so the expectation on it also fails when goNamed is never called.
  bool keysLeftAtMove = true;

private:
  const platform::fakes::FakeKeyValueStore& store_;
};

class ForgetClinic : public LoginProviderTest {};

TEST_F(ForgetClinic, RemovesTheSlugAndTokenThenOpensTheClinicSignIn) {
  struct Case {
    const char* name;
    bool withNavigator;
    QStringList moves;
  };
  const std::vector<Case> cases = {
      {"with a navigator", true, {"go account-login"}},
      {"without one", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().values.insert(slugKey, QStringLiteral("demo-clinic"));
    store().values.insert(tokenKey, QStringLiteral("tenant-token-1"));
    // Both cases share one store, so without this the second would also see the removals of the
    // first.
    store().removed.clear();
    RecordingNavigator navigator(store());
    providers::forgetClinic(c.withNavigator ? &navigator : nullptr);
    EXPECT_FALSE(store().values.contains(slugKey));
    EXPECT_FALSE(store().values.contains(tokenKey));
    // The list comparison also fixes the order, slug before token, and fails on a third or
    // repeated removal.
    EXPECT_EQ(store().removed, (QStringList{slugKey, tokenKey})) << "only the clinic's two keys";
    // This test never inserts the bearer key itself; it relies on the fixture having stored it.
    EXPECT_TRUE(store().values.contains(bearerKey));
    EXPECT_EQ(navigator.moves, c.moves);
    // Without a navigator nothing overwrites the flag, so it would still hold its initial true.
    if (c.withNavigator) {
      EXPECT_FALSE(navigator.keysLeftAtMove) << "the sign-in opens on a machine without a clinic";
    }
  }
}

}  // namespace
