// The clinic sign-in and the user login against the cloud stand-in: what is stored when, which
// screen follows, the failed-attempt help, and the window's shapes.

#include "account_screen_test.h"
#include "data_layer/models/authentication.h"
#include "providers/last_user_provider.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
#include "utils/app_preference.h"
#include "views/screens/account/account_widgets.h"
#include "views/shell/menus/windows_menu.h"
#include "views/screens/account/user_login_screen.h"
#include "views/shared/text/app_text.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shell/dialogs/license_app_dialog.h"
#include "views/shared/overlays/modal_host.h"
#include "data_layer/cloud/cloud_access.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// Names of the three stored values that these tests write, remove or read back directly.
const QString kSlugKey = QStringLiteral("preference_tenant_key");
const QString kTokenKey = QStringLiteral("preference_tenant_token_key");
const QString kUserKey = QStringLiteral("preference_username_key_key");

class SignIn : public AccountScreenTest {
protected:
  // The store is emptied after the base set-up, so each test starts without a clinic. The requests
  // are cleared last, once the page is up, so that later counts cover the sign-in alone.
  void SetUp() override {
    AccountScreenTest::SetUp();
    store().values.clear();
    app->router().goNamed(QStringLiteral("account-login"));
    ASSERT_NE(waitFor(QStringLiteral("accountLogin.slug")), nullptr);
    standin->clearRequests();
  }
  // Types the pair, submits it with Enter and returns once the outcome can be checked. A fatal
  // assertion in here leaves this helper but not the test that called it, so callers still check
  // the route or the toasts themselves.
  void signIn(const QString& slug, const QString& token) {
    type(QStringLiteral("accountLogin.slug"), slug);
    type(QStringLiteral("accountLogin.token"), token);
    pressEnter(QStringLiteral("accountLogin.token"));
    // A pair the form refuses itself sends nothing; a sent one ends in a toast or on the next page.
    settle();
    // Without this return, a pair refused by the form would wait in vain, since it brings neither
    // a toast nor another page.
    if (standin->requestCount() == 0) return;
    ASSERT_TRUE(harness.settleNow(
        [&] { return !app->loading().isShown() && (!toastTexts().isEmpty() || route() != "account-login"); }));
  }
};

// Runs refusals by the form and refusals by the service through the same steps. Each case sets
// either fieldError or toast, and that choice decides whether zero requests or one are expected.
// In both kinds neither the slug nor the token may reach the store.
TEST_F(SignIn, RefusedPairsStoreNothing) {
  struct Case {
    const char* slug;
    const char* token;
    const char* fieldError;  // on the slug or token field, nothing sent
    const char* toast;  // the service's refusal
  };
  // The slug of three blanks gets the message for an empty field, so blanks alone do not count as
  // an entry. The last two cases pass the form's checks and are refused by the service.
  const Case cases[] = {
      {"bad slug/..", "tenant-token-1", "Use only letters, digits, '.', '_' and '-'.", nullptr},
      {"   ", "tenant-token-1", "This field cannot be empty.", nullptr},
      {"demo-clinic", "", "This field cannot be empty.", nullptr},
      {"nowhere-clinic", "tenant-token-1", nullptr, "Unknown tenant."},
      {"demo-clinic", "wrong-token", nullptr, "Invalid Tenant Token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slug + std::string(" / ") + c.token);
    // An old toast must be gone before the next attempt. Otherwise "Unknown tenant." from the
    // fourth case could end the wait in signIn() during the fifth, before its own answer was in.
    views::hideError();
    standin->clearRequests();
    signIn(QString::fromLatin1(c.slug), QString::fromLatin1(c.token));
    EXPECT_EQ(route(), "account-login");
    if (c.fieldError) {
      const auto slugError = errorOf(QStringLiteral("accountLogin.slug"));
      const auto tokenError = errorOf(QStringLiteral("accountLogin.token"));
      // Takes the slug's error if there is one, else the token's. With no error on either field
      // the result is an empty string, which matches none of the expected texts, so a missing
      // message fails the test.
      EXPECT_EQ(slugError.value_or(tokenError.value_or(QString())), QString::fromLatin1(c.fieldError));
      EXPECT_EQ(standin->requestCount(), 0u);
    } else {
      EXPECT_EQ(toastTexts(), QStringList{QString::fromLatin1(c.toast)});
      EXPECT_EQ(standin->requestCount(), 1u);
    }
    EXPECT_FALSE(store().values.contains(kSlugKey));
    EXPECT_FALSE(store().values.contains(kTokenKey));
  }
}

TEST_F(SignIn, AnAcceptedPairIsStoredTrimmedWithTheTokenProtectedThenTheStartPageOpens) {
  // Both values carry outer blanks on purpose: the headers and the store below must hold them
  // without.
  signIn(QStringLiteral("  demo-clinic "), QStringLiteral(" tenant-token-1 "));
  ASSERT_TRUE(waitForRoute(QStringLiteral("splash")));
  const auto sent = standin->requests();
  // One request checks the pair: the user list, asked for with the typed clinic and token in its
  // headers.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/users");
  EXPECT_EQ(sent[0].header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(sent[0].header("X-Tenant-Token"), "tenant-token-1");
  EXPECT_EQ(store().values.value(kSlugKey).toString(), "demo-clinic");
  const QString storedToken = store().values.value(kTokenKey).toString();
  // The stored text must differ from the token, and unprotecting it must give the token back. The
  // first check alone would also accept a damaged value, the second alone might accept plain text.
  EXPECT_NE(storedToken, "tenant-token-1");
  EXPECT_EQ(protector.unprotect(storedToken), QStringLiteral("tenant-token-1"));
}

// Opens the sign-in from a session that is still logged in, with the loading view and an error
// toast up. The page has to end the loading view and the login but leave the toast, which tells
// the user why they are here.
TEST_F(SignIn, ThePageEndsTheBlockingViewThatLedToItAndPrefillsTheStoredClinic) {
  // As the invalid-clinic road leaves a logged-in session: its message up, the main window.
  store().values.insert(kSlugKey, QStringLiteral("demo-clinic"));
  setLoggedIn(true);
  window().rect.setSize(QSize(1000, 720));
  app->router().goNamed(QStringLiteral("splash"));
  settle();
  app->loading().show(QStringLiteral("Invalid Tenant Token"));
  views::showError(page(), QStringLiteral("Invalid Tenant Token"));
  app->router().goNamed(QStringLiteral("account-login"));
  ASSERT_NE(waitFor(QStringLiteral("accountLogin.slug")), nullptr);
  EXPECT_TRUE(spinUntil([&] { return !app->loading().isShown(); }, 5000));
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Invalid Tenant Token")});
  // The slug is filled in from the store. The token field stays empty, so the token must be typed
  // again.
  EXPECT_EQ(editOf(QStringLiteral("accountLogin.slug"))->text(), "demo-clinic");
  EXPECT_TRUE(editOf(QStringLiteral("accountLogin.token"))->text().isEmpty());
  EXPECT_EQ(windowSize(), QSize(560, 324));
  EXPECT_FALSE(window().titleBar);
  views::hideError();
  screenshot(QStringLiteral("sign_in"));
}

class Login : public AccountScreenTest {
protected:
  // Logs in as the user already chosen in the list and waits for the loading view to go. It checks
  // nothing itself, as it serves refused and accepted passwords alike.
  void logInAs(const QString& password) {
    type(QStringLiteral("userLogin.password"), password);
    pressEnter(QStringLiteral("userLogin.password"));
    spinUntil([&] { return !app->loading().isShown(); }, 5000);
    settle();
  }
  // The cast gives null when another page is on top. chosenUser() uses the result unchecked, so it
  // may be called only while the login is showing.
  views::UserLoginScreen* login() { return qobject_cast<views::UserLoginScreen*>(page()); }
  QString chosenUser() { return login()->form()->value(QStringLiteral("username")).toString(); }
};

// Four remembered values are tried on a list that holds ada first and ben second. A listed name is
// chosen; an unlisted, empty or missing one falls back to ada.
TEST_F(Login, TheRememberedUserIsChosenWhenListedElseTheFirstAndAPickIsStoredAtOnce) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {QStringLiteral("ben"), QStringLiteral("ben")},
      {QStringLiteral("carl"), QStringLiteral("ada")},
      {QString(), QStringLiteral("ada")},
      {std::nullopt, QStringLiteral("ada")},
  };
  for (const auto& [remembered, expected] : cases) {
    SCOPED_TRACE(remembered.value_or("(none)").toStdString());
    store().values.remove(kUserKey);
    // An empty string is stored as a value, while nullopt leaves the key out. These are two
    // separate cases: a name that is blank and no name at all.
    if (remembered) store().values.insert(kUserKey, *remembered);
    // Leaving for the splash page first makes the login open anew, so that its choice is made
    // again from the changed store.
    app->router().goNamed(QStringLiteral("splash"));
    settle();
    // As on a later visit, once the previous login's watches have gone.
    container.invalidate(providers::userListProvider);
    container.invalidate(providers::lastUserProvider);
    openLogin();
    EXPECT_EQ(chosenUser(), expected);
  }
  auto* users = waitFor<views::AppDropdownField>(QStringLiteral("userLogin.username"));
  // Setting the index from code does not emit activated, which Qt keeps for a choice by the user.
  // The signal is therefore sent by hand on the next line, with the same index.
  users->button()->setCurrentIndex(1);
  emit users->button()->activated(1);  // as a pick from the list
  settle();
  EXPECT_EQ(store().values.value(kUserKey).toString(), "ben");
  // Picking a name stores it but must not start a login.
  EXPECT_TRUE(sent("POST", "/auth").empty());
}

// Fails twice with the same wrong password and checks after each failure what the user is left
// with: focus, selection, toast and help button. Then it follows the help button to the reset page
// by the test clock.
TEST_F(Login, HelpAppearsFromTheSecondFailureAndOpensTheResetAQuarterSecondAfterThePress) {
  openLogin();
  app->activateWindow();
  // A widget reports focus only in an active window, so the focus checks in the loop would fail
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
  for (int attempt = 1; attempt <= 2; ++attempt) {
    logInAs(QStringLiteral("wrong-password"));
    EXPECT_EQ(login()->failedAttempts(), attempt);
    EXPECT_TRUE(editOf(QStringLiteral("userLogin.password"))->hasFocus()) << "the keys are back on the password";
    EXPECT_EQ(editOf(QStringLiteral("userLogin.password"))->selectedText(), "wrong-password")
        << "typing replaces the refused password";
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Invalid credentials.")});
    auto* button = page()->findChild<views::AppButton*>(QStringLiteral("userLogin.passwordHelp"));
    // The button exists from the first failure on and is merely hidden, so it is looked up among
    // the children and its visibility checked apart: hidden at attempt 1, visible at attempt 2.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), attempt >= 2) << attempt;
  }
  EXPECT_EQ(editOf(QStringLiteral("userLogin.password"))->text(), "wrong-password");  // kept
  screenshot(QStringLiteral("login_after_two_failures"));
  click(page()->findChild<views::AppButton*>(QStringLiteral("userLogin.passwordHelp")));
  // The press takes the toast down at once, before the delay has run.
  EXPECT_TRUE(toastTexts().isEmpty());
  // 249 ms must leave the login in place, and the next 1 ms makes up the 250 ms that opens the
  // reset.
  advance(249ms);
  EXPECT_EQ(route(), "user-login");
  advance(1ms);
  EXPECT_TRUE(waitForRoute(QStringLiteral("password-reset")));
}

// The service answers 200 but with an empty token. That must neither log the user in nor add to
// the count that brings up the help button, since the password was not refused.
TEST_F(Login, AnEmptyTokenSaysInvalidCodeAndCountsNoFailure) {
  openLogin();
  standin->scriptFaults("POST", "/auth", {FaultStep::reply(200, R"({"token":"","change_password":false})")});
  logInAs(QStringLiteral("secret-ada"));
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Invalid code")});
  EXPECT_EQ(login()->failedAttempts(), 0);
  EXPECT_EQ(route(), "user-login");
  EXPECT_FALSE(loggedIn());
}

// Serves a different clinic record in each case and checks the page the login leads to. Unfinished
// set-up is tried with a current agreement, which shows that it leads to the wizard by itself;
// with set-up done, the accepted version decides between the agreement and the form.
TEST_F(Login, TheClinicsRecordDecidesBetweenWizardAgreementAndForm) {
  struct Case {
    const char* name;
    bool storedClinic;
    std::optional<QString> completed;
    std::optional<QString> accepted;
    QString expectedRoute;
    std::optional<QString> mustAccept;
  };
  const QString done = QStringLiteral("2025-01-01T00:00:00.000000Z");
  // Version 1.1 counts as current here: 1.0 and no version at all both lead to the agreement, with
  // mustAccept set to "true". Where nullopt is expected, the route must carry no such parameter.
  const Case cases[] = {
      {"set-up unfinished", true, std::nullopt, QStringLiteral("1.1"), QStringLiteral("setup-wizard"), std::nullopt},
      {"older agreement", true, done, QStringLiteral("1.0"), QStringLiteral("license"), QStringLiteral("true")},
      {"no agreement", true, done, std::nullopt, QStringLiteral("license"), QStringLiteral("true")},
      {"current agreement", true, done, QStringLiteral("1.1"), QStringLiteral("user-login"), std::nullopt},
      // Without a clinic the user list is refused as an unknown clinic: the sign-in follows.
      {"no stored clinic", false, std::nullopt, std::nullopt, QStringLiteral("account-login"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->router().goNamed(QStringLiteral("splash"));
    settle();
    // Drops answers scripted for the previous case, so that an unused one cannot reach this case.
    standin->clearFaults();
    // A missing date or version is sent as a JSON null and not left out, so the attribute is there
    // but empty.
    const Json fresh{{"data",
                      {{"type", "tenants"},
                       {"id", "demo-clinic"},
                       {"attributes",
                        {{"setup_completed_at", c.completed ? Json(c.completed->toStdString()) : Json(nullptr)},
                         {"eula_accepted_version", c.accepted ? Json(c.accepted->toStdString()) : Json(nullptr)}}}}}};
    standin->scriptFaults("GET", "/api/v1/tenants/demo-clinic",
                          {FaultStep::reply(200, fresh.dump(), "application/vnd.api+json")});
    // The wizard asks the service too: its set-up starts with the first user, so it stays.
    if (c.storedClinic && !c.completed)
      standin->scriptFaults("POST", "/setup/start", {FaultStep::reply(200, R"({"setup_step":"new_tenant_start"})")});
    if (!c.storedClinic) store().values.remove(kSlugKey);
    // Both providers may still hold the previous case's results. Invalidating them makes the login
    // ask again and meet the record scripted above.
    container.invalidate(providers::tenantInfoProvider);
    container.invalidate(providers::userListProvider);
    app->router().goNamed(QStringLiteral("user-login"));
    // The login leaves for another page, or stays once the clinic's record and the user list
    // are in.
    if (c.expectedRoute != QStringLiteral("user-login")) {
      EXPECT_TRUE(waitForRoute(c.expectedRoute));
    } else {
      auto loaded = [&](const state::ProviderBase& p) {
        // There may be no state yet, so its presence is tested before isLoading() is called. A
        // provider without one counts as not loaded.
        const auto s = container.asyncStateOf(p);
        return s && !s->isLoading();
      };
      // Staying on the login proves something only after both answers are in. Without this wait
      // the route check could pass before the login had decided anything.
      ASSERT_TRUE(spinUntil(
          [&] { return loaded(providers::tenantInfoProvider) && loaded(providers::userListProvider); }, 10000));
    }
    settle();
    EXPECT_EQ(route(), c.expectedRoute);
    EXPECT_EQ(app->router().queryParameter(QStringLiteral("mustAccept")), c.mustAccept);
    // Puts the clinic's credentials back for the next round, since a case without a clinic removes
    // the slug.
    storeCredentials();
  }
}

// Goes the whole way from an outdated agreement through the dialog back to the login. The password
// field must have the focus at the end, so that the user can type straight away.
TEST_F(Login, OnceTheAgreementIsAcceptedTheKeysGoToThePassword) {
  const Json older{
      {"data",
       {{"type", "tenants"},
        {"id", "demo-clinic"},
        {"attributes", {{"setup_completed_at", "2025-01-01T00:00:00.000000Z"}, {"eula_accepted_version", "1.0"}}}}}};
  standin->scriptFaults("GET", "/api/v1/tenants/demo-clinic",
                        {FaultStep::reply(200, older.dump(), "application/vnd.api+json")});
  container.invalidate(providers::tenantInfoProvider);
  app->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
  app->router().goNamed(QStringLiteral("user-login"));
  ASSERT_TRUE(waitForRoute(QStringLiteral("license")));
  views::LicenseAppDialog* dialog = nullptr;
  // The assignment inside the condition is intended: the cast gives null until the top dialog is
  // the agreement, and the pointer found last is the one used below.
  ASSERT_TRUE(spinUntil([&] { return (dialog = qobject_cast<views::LicenseAppDialog*>(app->dialogs().top())); }));
  QScrollBar* bar = dialog->scrollArea()->verticalScrollBar();
  // Scrolled to the end before the box is ticked and the agreement accepted, in the order a reader
  // would do it.
  bar->setValue(bar->maximum());
  settle();
  click(dialog->checkbox());
  click(dialog->acceptButton());
  ASSERT_TRUE(waitForRoute(QStringLiteral("user-login")));
  // The route can change before the dialog has gone, and a dialog still open could hold the focus.
  // The pointer to it is not used from here on.
  ASSERT_TRUE(spinUntil([&] { return app->dialogs().count() == 0; }));
  settle();
  // The offscreen window loses its activation to the agreement's reshaping; a real one keeps it.
  app->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
  QLineEdit* password = editOf(QStringLiteral("userLogin.password"));
  ASSERT_NE(password, nullptr);
  // If the check fails, the output names the widget that has the focus. focusWidget() may be null,
  // hence the fallback text.
  EXPECT_TRUE(password->hasFocus()) << "focus on "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                    : QStringLiteral("nothing"))
                                           .toStdString();
}

// Each case makes one of the two requests behind the form go wrong. A failed record and an empty
// user list leave the login up with a message and a retry button; a refused clinic token leads on
// to the sign-in.
TEST_F(Login, FailuresBeforeTheFormShowInItsPlaceAndARefusedClinicTokenLeadsToTheSignIn) {
  struct Case {
    const char* name;
    const char* path;
    int status;
    std::string body;
    QString shown;  // the text in place of the form while the login stays
    QString next;
  };
  // The second case is a 200 with an empty list: it is no error for the transport, yet without
  // users there is nobody to choose and the form cannot be shown.
  const Case cases[] = {
      {"clinic record failed", "/api/v1/tenants/demo-clinic", 422, R"({"message":"Broken."})",
       QStringLiteral("Users list could not be loaded"), QStringLiteral("user-login")},
      {"no users", "/users", 200, R"({"users":[]})", QStringLiteral("Users list could not be loaded"),
       QStringLiteral("user-login")},
      {"user list refused", "/users", 403, R"({"message":"Invalid Tenant Token"})",
       QStringLiteral("Invalid Tenant Token"), QStringLiteral("account-login")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->router().goNamed(QStringLiteral("splash"));
    settle();
    standin->clearFaults();
    // The path comes from the case, so just that one request gets the bad answer while the other
    // is answered as usual.
    standin->scriptFaults("GET", c.path, {FaultStep::reply(c.status, c.body)});
    container.invalidate(providers::tenantInfoProvider);
    container.invalidate(providers::userListProvider);
    app->router().goNamed(QStringLiteral("user-login"));
    if (c.next == "user-login") {
      auto* message = waitFor<views::AppText>(QStringLiteral("serverErrorMessage.text"));
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->text(), c.shown);
      // Retry asks again, and the form follows.
      auto* retry = page()->findChild<views::AppButton*>(QStringLiteral("serverErrorMessage.retry"));
      ASSERT_NE(retry, nullptr);
      click(retry);
      // The form appearing shows that the retry replaced the failed result and did not merely
      // repeat the stored one.
      EXPECT_NE(waitFor(QStringLiteral("userLogin.password")), nullptr);
    } else {
      // Once its message was drawn, the login hands over to the sign-in.
      EXPECT_TRUE(waitForRoute(c.next));
      EXPECT_TRUE(sent("GET", "/users").size() >= 1u);
    }
  }
}

// Checks both sides of a login: the window changes from the small login shape to the main one with
// its title bar, and the token that was stored is the one a later request sends.
TEST_F(Login, SuccessOpensTheMainWindowOnPatientSearchAndLaterRequestsCarryTheNewToken) {
  store().values.insert(QStringLiteral("preference_current_exam"), 1);  // unrelated keys stay
  openLogin();
  EXPECT_EQ(windowSize(), QSize(560, 324));
  screenshot(QStringLiteral("login"));
  logInAs(QStringLiteral("secret-ada"));
  ASSERT_TRUE(waitForRoute(QStringLiteral("patient-search")));
  EXPECT_TRUE(loggedIn());
  EXPECT_EQ(windowSize(), QSize(1000, 720));
  EXPECT_TRUE(window().titleBar);
  // The token is read back from the store and not written into the test, so the header check below
  // compares with whatever the service issued. The prefix check would catch an empty or still
  // protected value.
  const QString token = *AppPreference::readProtected(prefs::userBearerToken);
  EXPECT_TRUE(token.startsWith("token-"));
  // Cleared so that lastRequest() cannot be one sent during the login. The user list serves as a
  // plain example of a request made afterwards.
  standin->clearRequests();
  run(Authentication().userList());
  EXPECT_EQ(standin->lastRequest()->header("Authorization"), "Bearer " + token.toStdString());
}

// Opens the account view from the login and goes back again. The window grows from 324 to 500 in
// height for the view and must return to 324, with the focus on the password once more.
TEST_F(Login, TheAccountViewShowsTheVersionAndTheClinicsAddressInTheTallWindow) {
  openLogin();
  // An active window, as on a desktop: the form that hides takes its focus with it.
  app->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
  click(waitFor(QStringLiteral("userLogin.info")));
  EXPECT_EQ(windowSize(), QSize(560, 500));
  auto* email = waitFor<views::AppText>(QStringLiteral("userLogin.email"));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->text(), "Logged in as: office@clinic.example.invalid");
  auto* version = waitFor<views::AppText>(QStringLiteral("userLogin.version"));
  const auto* package = services->packageInfo();
  EXPECT_EQ(version->text(), "Veltrix CS v" + package->version() + " (" + package->buildNumber() + ")");
  // Gives the app widget the account view's size before the picture is taken, so that the
  // screenshot has the tall shape.
  app->resize(560, 500);
  screenshot(QStringLiteral("account_view"));
  click(waitFor(QStringLiteral("userLogin.back")));
  EXPECT_EQ(windowSize(), QSize(560, 324));
  ASSERT_NE(waitFor(QStringLiteral("userLogin.password")), nullptr);
  settle();
  QLineEdit* password = editOf(QStringLiteral("userLogin.password"));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->hasFocus()) << "the keys go back to the password";
}

// Opens the help menu and picks its license entry. The menu must close on the pick, and the
// license must open for reading.
TEST_F(Login, HelpOffersTheLicenseToReadWhileNobodyIsLoggedIn) {
  openLogin();
  auto* help = waitFor<views::WindowsHelpMenuButton>(QStringLiteral("help.button"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->accessibleName(), "Help");
  click(help);
  ASSERT_TRUE(help->isOpen());
  screenshot(QStringLiteral("login_help_menu"));
  // Searched for from the app and not from the page, so the entry is found wherever in the app's
  // widget tree the menu puts it.
  auto* entry = app->findChild<QAbstractButton*>(QStringLiteral("menu.View License"));
  ASSERT_NE(entry, nullptr);
  click(entry);
  EXPECT_FALSE(help->isOpen());
  ASSERT_TRUE(waitForRoute(QStringLiteral("license")));
  // False, because the reader came by choice. It is the opposite of the road from an outdated
  // agreement, where mustAccept is "true".
  EXPECT_EQ(app->router().current().arguments.value("mustAcceptEulaToContinue"), QVariant(false));
}

TEST_F(Login, EveryControlHasAnAccessibleName) {
  openLogin();
  // findChildren() searches at all depths and includes hidden widgets, so controls that are not
  // showing at the moment must have a name as well.
  for (auto* button : page()->findChildren<QAbstractButton*>())
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  QStringList icons;
  for (auto* icon : page()->findChildren<views::AccountIconButton*>()) icons << icon->accessibleName();
  // Sorted so that the comparison depends on the names and not on the order in which the page
  // built its icons.
  icons.sort();
  EXPECT_EQ(icons, (QStringList{"Account information", "Back", "Close application"}));
  // Pressing the close icon must also work and not just be named: the window has to report that it
  // was closed.
  click(waitFor(QStringLiteral("userLogin.close")));
  EXPECT_TRUE(window().closed);
}

}  // namespace
