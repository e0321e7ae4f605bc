// Log-outs (the service ending a session, the server log-out failing, the caller's page going
// away) and the password change and reset screens, against the cloud stand-in.

#include "account_screen_test.h"
#include "data_layer/models/tenant.h"
#include "views/screens/account/do_logout.h"
#include "views/shared/buttons/app_button.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// Order matters here: keysLeft() walks this list, and the tests compare its result with ordered
// lists. The bearer token stands third and is in none of the expected remainders below, so any
// log-out that leaves it behind fails.
const QStringList kClinicKeys{"preference_tenant_key", "preference_tenant_token_key",
                              "preference_user_bearer_token_key", "preference_username_key_key",
                              "preference_eam_enabled"};

class Logout : public AccountScreenTest {
protected:
  // The base set-up has to come first, since the store, the login state and the router are used
  // right after it. The user name and the eam flag are stored so that a later check can tell a key
  // that was kept from one that was never there.
  void SetUp() override {
    AccountScreenTest::SetUp();
    store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("ada"));
    store().values.insert(QStringLiteral("preference_eam_enabled"), true);
    setLoggedIn(true);
    app->router().goNamed(QStringLiteral("email-history"));
    settle();
  }
  // Returns the names still stored, in the order of kClinicKeys, so an expected list must follow
  // that order too. The stored values are not looked at.
  QStringList keysLeft() {
    QStringList left;
    for (const QString& k : kClinicKeys)
      if (store().values.contains(k)) left << k;
    return left;
  }
  // A JSON:API request the service answers with `status` and `body`.
  std::shared_ptr<TaskState<Tenant>> requestAnswered(int status, const std::string& body) {
    // The answer is scripted before the fetch starts, so the request is sure to meet it. The
    // returned task state lets the caller see later whether the fetch itself came to an end.
    standin->scriptFaults("GET", "/api/v1/tenants/demo-clinic",
                          {FaultStep::reply(status, body, "application/vnd.api+json")});
    return start(Tenant().fetch());
  }
  views::ScreenContext context() { return app->context(); }
};

// Sends one request per case whose answer ends the session, then follows the route by the test
// clock: logging-out, a pause of 500 ms, then the login that fits the answer. The status and the
// message together choose the toast, the next page and the keys that stay.
TEST_F(Logout, AnEndedSessionLogsOutThroughTheLoggingOutPageOntoTheLoginWithItsMessage) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* toast;
    const char* next;
    // Compared with keysLeft(). Empty for the refused tenant token: there the clinic's own keys go
    // as well, which is why that case ends on the clinic sign-in instead of the user login.
    QStringList keysKept;
  };
  // kClinicKeys without the bearer token, in the same order, as the comparison needs.
  const QStringList clinic{"preference_tenant_key", "preference_tenant_token_key", "preference_username_key_key",
                           "preference_eam_enabled"};
  const Case cases[] = {
      {"401 Unauthenticated", 401, R"({"message":"Unauthenticated."})", "Invalid session. Please login again.",
       "user-login", clinic},
      {"401 errors Unauthorized", 401, R"({"errors":[{"title":"Unauthorized"}]})",
       "Invalid session. Please login again.", "user-login", clinic},
      {"403 Invalid Tenant Token",
       403,
       R"({"message":"Invalid Tenant Token"})",
       "Invalid session. Please login again.",
       "account-login",
       {}},
      {"403 other", 403, R"({"message":"Forbidden."})", "Invalid user session. Please login again.", "user-login",
       clinic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round puts back what the round before took away. After the tenant token case no clinic
    // key is left, so without these lines the last case would start with nothing to keep.
    storeCredentials();
    store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("ada"));
    store().values.insert(QStringLiteral("preference_eam_enabled"), true);
    setLoggedIn(true);
    window().rect.setSize(QSize(1000, 720));
    app->router().goNamed(QStringLiteral("email-history"));
    settle();
    // Takes down the toast of the previous case. Left up, it would satisfy the wait for a toast
    // further down before the new one was there.
    views::hideError();

    auto request = requestAnswered(c.status, c.body);
    ASSERT_TRUE(waitForRoute(QStringLiteral("logging-out")));
    EXPECT_FALSE(loggedIn());
    // Checked while the logging-out page is still up, so the keys must be gone before the login
    // opens and not at some later time.
    EXPECT_EQ(keysLeft(), c.keysKept);
    EXPECT_FALSE(app->loading().isShown());
    if (c.status == 401) screenshot(QStringLiteral("logging_out"));
    // 499 ms and then 1 ms pin the pause to exactly 500 ms: one millisecond early, both the page
    // and the main window's size must still stand.
    advance(499ms);
    EXPECT_EQ(route(), "logging-out");
    EXPECT_EQ(windowSize(), QSize(1000, 720));
    advance(1ms);
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.next)));
    EXPECT_EQ(windowSize(), QSize(560, 324));
    EXPECT_FALSE(window().titleBar);
    waitFor(QString::fromLatin1(c.next) == "user-login" ? QStringLiteral("userLogin.password")
                                                        : QStringLiteral("accountLogin.slug"));
    harness.settleNow([&] { return !toastTexts().isEmpty(); });  // the new login shows its toast
    EXPECT_EQ(toastTexts(), QStringList{QString::fromLatin1(c.toast)});
    // The request that met the refusal has to finish too. A log-out that left its caller waiting
    // would pass all the route checks above and fail here.
    spinUntil([&] { return request->done; }, 5000);
    EXPECT_TRUE(request->done);
    EXPECT_EQ(route(), QString::fromLatin1(c.next));  // no crash road
  }
}

// The server's refusal must not hold up the local log-out: the session ends, the bearer token goes
// and the login opens as usual. The refusal shows up in two places, the toast and one warning in
// the log.
TEST_F(Logout, ARefusedServerLogOutStillFinishesAndToastsTheErrorOnTheLogin) {
  standin->scriptFaults("POST", "/user/logout", {FaultStep::reply(422, R"({"message":"Log-out refused."})")});
  LogCapture log;
  // The success text is handed over here but must not be seen: the toast check below expects the
  // server's message alone.
  auto done = start(views::doLogout(context(), page(), false, false, std::nullopt,
                                    QStringLiteral("You have been logged out successfully.")));
  ASSERT_TRUE(waitForRoute(QStringLiteral("logging-out")));
  EXPECT_FALSE(app->loading().isShown());
  advance(500ms);
  ASSERT_TRUE(spinUntil([&] { return done->done; }, 5000));
  // The refusal is dealt with inside doLogout, so a caller that waits for the task gets no
  // exception.
  EXPECT_EQ(done->error, nullptr);
  EXPECT_EQ(route(), "user-login");
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(keysLeft(), (QStringList{"preference_tenant_key", "preference_tenant_token_key",
                                     "preference_username_key_key", "preference_eam_enabled"}));
  waitFor(QStringLiteral("userLogin.password"));
  harness.settleNow([&] { return !toastTexts().isEmpty(); });  // the new login shows its toast
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Log-out refused.")});
  EXPECT_EQ(log.count(QStringLiteral("WARN: The server log-out failed: Log-out refused.")), 1)
      << log.lines.join("\n").toStdString();
}

// The widget that asked for the log-out is destroyed while the task is under way. The log-out must
// still reach the login, send its request and show its message, with one error line in the log to
// tell of the switch.
TEST_F(Logout, ACallerWhosePageWentAwayFinishesOnTheRootNavigatorAndSaysSo) {
  auto* gone = new QWidget(page());
  gone->show();
  LogCapture log;
  auto done = start(views::doLogout(context(), gone, false, false, std::nullopt,
                                    QStringLiteral("You have been logged out successfully.")));
  // Deleted after the start and before the waiting. An earlier delete would pass a dangling
  // pointer to doLogout, and one after the wait would leave the widget alive while the logging-out
  // page opens.
  delete gone;
  ASSERT_TRUE(waitForRoute(QStringLiteral("logging-out")));
  advance(500ms);
  ASSERT_TRUE(spinUntil([&] { return done->done; }, 5000));
  EXPECT_EQ(route(), "user-login");
  EXPECT_FALSE(loggedIn());
  EXPECT_FALSE(store().values.contains(QStringLiteral("preference_user_bearer_token_key")));
  // Exactly one, so carrying on without the caller's page neither skips the server log-out nor
  // repeats it.
  EXPECT_EQ(sent("POST", "/user/logout").size(), 1u);
  waitFor(QStringLiteral("userLogin.password"));
  harness.settleNow([&] { return !toastTexts().isEmpty(); });  // the new login shows its toast
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("You have been logged out successfully.")});
  EXPECT_EQ(log.count(QStringLiteral(
                "ERROR: Context is not mounted in doLogout. Using navigatorKey.currentContext instead.")),
            1)
      << log.lines.join("\n").toStdString();
}

class Passwords : public AccountScreenTest {
protected:
  // Fills both fields and submits with Enter from the second one. When the form itself refuses the
  // entry, no loading view is up and the wait ends at once; otherwise it lasts until the service
  // has answered.
  void submitChange(const QString& password, const QString& confirmation) {
    type(QStringLiteral("passwordChange.password"), password);
    type(QStringLiteral("passwordChange.password_confirmation"), confirmation);
    pressEnter(QStringLiteral("passwordChange.password_confirmation"));
    spinUntil([&] { return !app->loading().isShown(); }, 5000);
    settle();
  }
};

TEST_F(Passwords, ALoginThatMustChangeItsPasswordFinishesOnlyAfterTheChange) {
  // The change_password flag on this user is what sends a correct password to the change screen
  // and not to the patient search.
  standin->put("api/v1", "users", Json{{"username", "cleo"}, {"password", "temporary-1"}, {"change_password", true}});
  store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("cleo"));
  openLogin();
  type(QStringLiteral("userLogin.password"), QStringLiteral("temporary-1"));
  pressEnter(QStringLiteral("userLogin.password"));
  ASSERT_TRUE(waitForRoute(QStringLiteral("password-change")));
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(windowSize(), QSize(560, 324));
  waitFor(QStringLiteral("passwordChange.password"));
  screenshot(QStringLiteral("password_change"));

  // Refused on the screen: nothing sent.
  standin->clearRequests();
  // Two cases below the minimum: an empty entry, and "seven77" with 7 characters where 8 are
  // needed. The empty one gets its own message, not the one about length.
  const std::pair<QString, QString> refused[] = {
      {QString(), QStringLiteral("This field cannot be empty.")},
      {QStringLiteral("seven77"), QStringLiteral("Value must have a length greater than or equal to 8.")},
  };
  for (const auto& [typed, message] : refused) {
    submitChange(typed, QStringLiteral("whatever-1"));
    EXPECT_EQ(errorOf(QStringLiteral("passwordChange.password")), message);
  }
  EXPECT_TRUE(sent("POST", "/user/change-password").empty());
  // At most 255 characters go in.
  type(QStringLiteral("passwordChange.password"), QString(256, QLatin1Char('x')));
  EXPECT_EQ(editOf(QStringLiteral("passwordChange.password"))->text().size(), 255);

  // Different entries go as they are; the service's refusal stands under the field.
  submitChange(QStringLiteral("new-password-1"), QStringLiteral("new-password-2"));
  // The size is asserted before the first element is read, since indexing an empty list would be
  // undefined. The count of one also shows that the two refused entries above were never sent.
  ASSERT_EQ(sent("POST", "/user/change-password").size(), 1u);
  EXPECT_EQ(sent("POST", "/user/change-password")[0].jsonBody(), Json({{"password", "new-password-1"},
                                                                       {"password_confirmation", "new-password-2"},
                                                                       {"validate_previous", false}}));
  EXPECT_EQ(errorOf(QStringLiteral("passwordChange.password_confirmation")),
            QStringLiteral("The password confirmation does not match."));
  EXPECT_EQ(route(), "password-change");

  submitChange(QStringLiteral("new-password-1"), QStringLiteral("new-password-1"));
  ASSERT_TRUE(waitForRoute(QStringLiteral("patient-search")));
  EXPECT_TRUE(loggedIn());
  EXPECT_EQ(windowSize(), QSize(1000, 720));
  ASSERT_EQ(app->toasts().toasts().size(), 1);
  EXPECT_EQ(app->toasts().toasts()[0]->message(), "Your password has been updated successfully");
  // Still the full time, because this test never advances the clock after the toast appears.
  EXPECT_EQ(app->toasts().toasts()[0]->remaining(), 10s);
}

TEST_F(Passwords, TheResetAsksForTheRememberedUserAndItsMessageStaysAMinuteOnTheNewLogin) {
  store().values.insert(QStringLiteral("preference_username_key_key"), QStringLiteral("ben"));
  openLogin();
  app->router().pushNamed(QStringLiteral("password-reset"));
  auto* set = waitFor<views::AppButton>(QStringLiteral("passwordReset.set"));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(waitFor<views::AppText>(QStringLiteral("passwordReset.username"))->text(), "ben");
  screenshot(QStringLiteral("password_reset"));
  click(set);
  // Three pages: the first login, the reset pushed onto it, and a new login on top. The depth
  // matters because the route name alone could not tell the new login from the first one.
  ASSERT_TRUE(spinUntil([&] { return app->router().stack().size() == 3; }, 5000));
  EXPECT_EQ(route(), "user-login");
  EXPECT_EQ(sent("POST", "/forgot-password")[0].jsonBody(), Json({{"username", "ben"}}));
  waitFor(QStringLiteral("userLogin.password"));
  harness.settleNow([&] { return !toastTexts().isEmpty(); });  // the new login shows its toast
  const QString message = QStringLiteral("If the user exists, a password reset e-mail has been sent.");
  ASSERT_EQ(toastTexts(), QStringList{message});
  EXPECT_EQ(app->toasts().toasts()[0]->remaining(), 60s);
  // 59 s plus 1 s make up the 60 s: the toast must still stand after the first step and go after
  // the second. The last wait leaves some real time for it to disappear.
  advance(59s);
  EXPECT_EQ(toastTexts(), QStringList{message});
  advance(1s);
  EXPECT_TRUE(spinUntil([&] { return toastTexts().isEmpty(); }, 2000));
}

TEST_F(Passwords, DoNotChangeReturnsToTheSameLoginWithItsCount) {
  openLogin();
  // Kept to compare identity afterwards. The same page object must come back, because a rebuilt
  // login would have lost its count of failed attempts.
  auto* login = page();
  app->router().pushNamed(QStringLiteral("password-reset"));
  click(waitFor(QStringLiteral("passwordReset.keep")));
  EXPECT_TRUE(waitForRoute(QStringLiteral("user-login")));
  EXPECT_EQ(page(), login);
  EXPECT_TRUE(sent("POST", "/forgot-password").empty());
}

}  // namespace
