// The set-up wizard against the cloud stand-in: the mode each tenant record and service answer
// leads to, the unknown step that is reported while the wizard stays, "Retry", the first user's
// form (mismatched passwords, lengths, the created user), and the progress of a move from the
// previous edition.

#include "account_dialogs_fixture.h"
#include "platform/app_lifecycle.h"
#include "providers/tenant_info_provider.h"
#include "support/hook_scope.h"
#include "support/log_capture.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "views/screens/setup_wizard/setup_first_user.h"
#include "views/screens/setup_wizard/setup_vx5_upgrade.h"
#include "views/screens/setup_wizard/setup_wizard_controller.h"
#include "views/screens/setup_wizard/setup_wizard_parts.h"
#include "views/screens/setup_wizard/setup_wizard_screen.h"
#include "views/screens/splash/splash_screen.h"
#include "views/shell/dialogs/license_app_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

#include <QLineEdit>

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;
using standin::Json;

namespace {

// The same string goes into the stored record, the scripted reply and the expected value, so the
// three cannot drift apart. It is pasted into JSON unescaped and must hold no quotes or
// backslashes.
const char* completedAt = "2025-03-01T10:00:00.000000Z";

class SetupWizardTest : public test::AccountDialogsTest {
protected:
  void SetUp() override {
    AccountDialogsTest::SetUp();
    lifecycleScope.emplace(&platform::setAppLifecycle, &lifecycle, nullptr);
    // The clinic has accepted the current agreement: the login reached at the end shows no
    // agreement over itself.
    auto tenant = *standin->store().find("api/v1", "tenants", "demo-clinic");
    tenant.attributes["eula_accepted_version"] = "1.1";
    standin->store().update(tenant);
  }
  void TearDown() override {
    // The hook goes before the base class takes the application down, the reverse of the order in
    // SetUp.
    lifecycleScope.reset();
    AccountDialogsTest::TearDown();
  }
  // The clinic's record on the service: set-up not finished, with `step` (none: not started).
  void tenantAt(std::optional<std::string> step, int percentage = 0) {
    // This is a copy of the stored record; the changes reach the service only through update()
    // below.
    auto tenant = *standin->store().find("api/v1", "tenants", "demo-clinic");
    tenant.attributes["setup_completed_at"] = nullptr;
    // A missing step is stored as JSON null and not as an empty string, which would be a step name
    // of its own.
    tenant.attributes["setup_step"] = step ? Json(*step) : Json(nullptr);
    tenant.attributes["setup_step_percentage"] = percentage;
    standin->store().update(tenant);
  }
  QPointer<SetupWizardScreen> openWizard() {
    app->router().goNamed("setup-wizard");
    // The cast gives null when the router shows another page. The QPointer also turns null when
    // the router deletes the wizard later, so callers can test it after a redirect.
    return qobject_cast<SetupWizardScreen*>(app->routerView().currentPage());
  }
  QString route() const { return app->router().current().route->name; }
  // The login is the bottom page (the agreement may lie over it).
  bool onLogin() const { return app->router().stack().first().route->name == "user-login"; }
  QStringList toastTexts() const {
    QStringList out;
    for (Toast* t : app->toasts().toasts()) out << t->message();
    return out;
  }
  // Waits until the wizard shows `mode` or left for another route.
  bool settle(const QPointer<SetupWizardScreen>& wizard, const QString& mode) {
    // True does not prove that the mode was reached: it also comes back when the wizard was left
    // or deleted. This ends the wait early on a redirect, and callers check the route, the mode or
    // the view themselves.
    return spinUntil([&] { return route() != "setup-wizard" || !wizard || wizard->controller()->mode() == mode; });
  }

  // Declared before its scope, so that it is destroyed after it and the hook never points at a
  // dead object.
  platform::fakes::FakeAppLifecycle lifecycle;
  std::optional<test::HookScope<platform::AppLifecycle*>> lifecycleScope;
};

TEST_F(SetupWizardTest, EachTenantAndAnswerLeadsToItsMode) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QString route, mode, text;  // the text of the mode's message, when it has one
  };
  // The service's answer for a finished set-up: step name, 100 per cent and the completion time.
  // The last case needs that time to reach the held record.
  const std::string completedStep = R"({"setup_step_name":"new_tenant_done","setup_step_percentage":100,)"
                                    R"("setup_completed_at":")" +
                                    std::string(completedAt) + "\"}";
  // All rows run in one application, and the loop puts the service back to a finished set-up
  // before each. That is why the first row prepares nothing. For rows that end at the login the
  // mode is not compared.
  const Case cases[] = {
      {"a finished set-up", [] {}, "user-login", setup_mode::loading, ""},
      {"not started: the set-up starts", [&] { tenantAt(std::nullopt); }, "setup-wizard", setup_mode::firstUser, ""},
      {"a start without a step",
       [&] {
         tenantAt(std::nullopt);
         // A successful reply without a step must end in the same message as a failed one; the
         // wizard has nothing to go on in either case.
         standin->scriptFaults("POST", "/setup/start", {FaultStep::reply(200, "{}")});
       },
       "setup-wizard", setup_mode::error, "An error occurred. Please contact support."},
      {"a start that fails",
       [&] {
         tenantAt(std::nullopt);
         standin->scriptFaults("POST", "/setup/start", {FaultStep::reply(500, R"({"message":"Server Error"})")});
       },
       "setup-wizard", setup_mode::error, "An error occurred. Please contact support."},
      {"already completed, the fresh record without a known step",
       [&] {
         tenantAt(std::nullopt);
         // The start is refused as already done while the stored record still has neither a step
         // nor a completion time. Fetching it again therefore cannot name a mode, and the wizard
         // can only ask for a restart.
         standin->scriptFaults("POST", "/setup/start",
                               {FaultStep::reply(422, R"({"message":"Setup already completed"})")});
       },
       "setup-wizard", setup_mode::alreadyCompleted, "Setup is completed. Please restart the application."},
      {"a first-user step under way", [&] { tenantAt("new_tenant_waiting"); }, "setup-wizard", setup_mode::firstUser,
       ""},
      {"a move from the previous edition", [&] { tenantAt("vx5_upgrade_start"); }, "setup-wizard",
       setup_mode::vx5Upgrade, ""},
      {"a step of a move", [&] { tenantAt("vx5_upgrade_copying"); }, "setup-wizard", setup_mode::vx5Upgrade, ""},
      {"a first-user step the service calls done",
       [&] {
         tenantAt("new_tenant_waiting");
         // The two sources disagree on purpose: the record says the step is waiting, the step
         // request says it is done. The wizard must follow the later answer to the login.
         standin->scriptFaults("GET", "/setup/step", {FaultStep::reply(200, completedStep)});
       },
       "user-login", setup_mode::loading, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaving for another route first makes openWizard() enter the wizard anew for each row.
    app->router().goNamed("splash");
    // The last case's wizard goes now: the router leaves it for deletion by the event loop, which
    // the test body holds.
    spin();
    qDeleteAll(app->findChildren<SetupWizardScreen*>());
    // Without this the record held from the previous row would be used and the new row's step
    // never fetched.
    container.invalidate(providers::tenantInfoProvider);
    // Replies scripted for one row must not answer the requests of the next.
    standin->clearFaults();
    standin->seedDemoClinic();
    standin->addTenant("demo-clinic", "tenant-token-1");
    auto tenant = *standin->store().find("api/v1", "tenants", "demo-clinic");
    // Finished is the starting point of each row; tenantAt() in a row's preparation clears it
    // again.
    tenant.attributes["setup_completed_at"] = completedAt;
    standin->store().update(tenant);
    c.prepare();
    const QPointer<SetupWizardScreen> wizard = openWizard();
    ASSERT_NE(wizard, nullptr);
    // The login may lay the agreement over itself (the demo clinic has accepted none).
    ASSERT_TRUE(spinUntil([&] {
      // For the login only the bottom page counts. For the wizard the route, a living page and the
      // mode must all hold at once, so a wizard on its way elsewhere does not pass.
      return c.route == "user-login" ? onLogin()
                                     : route() == c.route && wizard && wizard->controller()->mode() == c.mode;
    })) << route().toStdString()
        << " " << (wizard ? wizard->controller()->mode().toStdString() : "gone");
    // After a redirect the wizard may already be deleted, so nothing below may touch it.
    if (c.route != "setup-wizard") continue;
    EXPECT_EQ(wizard->controller()->mode(), c.mode);
    if (!c.text.isEmpty()) {
      const auto texts = wizard->content()->findChildren<AppText*>();
      ASSERT_FALSE(texts.isEmpty());
      EXPECT_EQ(texts[0]->text(), c.text);
    }
  }
  // The last case's completion time, from the service, is on the held record.
  const auto held = container.read(providers::tenantInfoProvider);
  ASSERT_TRUE(held.hasValue());
  ASSERT_TRUE(held.value().setupCompletedAt.has_value());
  // Both sides are converted to UTC so that the same moment compares equal whatever zone the held
  // value is kept in.
  EXPECT_EQ(held.value().setupCompletedAt->toUtc(), Timestamp::parse(std::string_view(completedAt)).toUtc());
}

TEST_F(SetupWizardTest, AnUnknownStepIsReportedAndTheWizardStaysWithRetry) {
  tenantAt("mystery_step");
  // The capture starts before the wizard opens, since the line is logged while the wizard decides.
  test::LogCapture log;
  const QPointer<SetupWizardScreen> wizard = openWizard();
  ASSERT_TRUE(settle(wizard, setup_mode::unknown));
  // The report is a request of its own and may arrive after the mode has changed, so it is waited
  // for separately.
  ASSERT_TRUE(spinUntil([&] { return !sent("POST", "/crash-report").empty(); }));
  // One more turn of the event loop gives a wrong redirect the chance to happen before the route
  // is checked.
  spin();
  EXPECT_EQ(route(), "setup-wizard") << "no fatal-error screen";
  auto* message = find<SetupSupportMessage>("setup.supportMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->message()->text(), "Invalid operation. Please contact support.");
  const Json report = sent("POST", "/crash-report")[0].jsonBody();
  EXPECT_EQ(report["text"], "Setup wizard: unknown setup step 'mystery_step'");
  EXPECT_EQ(report["level"], "WARN");
  EXPECT_EQ(log.lines.filter("Setup wizard: unknown setup step 'mystery_step'").size(), 1);
  screenshot("wizard_unknown", QSize(560, 324));

  // "Retry" fetches the record again and decides again, even on the same record.
  QTest::mouseClick(message->retryButton(), Qt::LeftButton);
  // Checked without spinning: the mode must leave "unknown" within the click itself. Otherwise the
  // wait for "unknown" below could be met by the old state.
  EXPECT_EQ(wizard->controller()->mode(), setup_mode::loading);
  // The stored record has not changed, so only a second report shows that the step was judged
  // again.
  ASSERT_TRUE(spinUntil([&] { return sent("POST", "/crash-report").size() == 2; }));
  ASSERT_TRUE(settle(wizard, setup_mode::unknown));
  tenantAt("new_tenant_start");
  // The message is looked up again because the wizard went through the loading mode since the
  // first one was found.
  QTest::mouseClick(find<SetupSupportMessage>("setup.supportMessage")->retryButton(), Qt::LeftButton);
  ASSERT_TRUE(settle(wizard, setup_mode::firstUser));
}

class FirstUserTest : public SetupWizardTest {
protected:
  // Returns null when the wizard settles elsewhere or the form does not become ready. The callers
  // assert on that, as the ASSERT macros work only in functions that return void.
  SetupFirstUser* openForm() {
    tenantAt("new_tenant_start");
    const QPointer<SetupWizardScreen> wizard = openWizard();
    if (!settle(wizard, setup_mode::firstUser)) return nullptr;
    app->resize(560, 450);  // as the window manager shapes it
    auto* form = find<SetupFirstUser>("setupFirstUser");
    if (form && !spinUntil([&] { return form->isReady(); })) return nullptr;
    return form;
  }
  void type(SetupFirstUser* form, const QString& name, const QString& text) {
    auto* edit = form->field(name)->lineEdit();
    // Typed keys add to what is there, and the refusal test fills the same fields once per row.
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  QString errorOf(SetupFirstUser* form, const QString& name) {
    // No error reads as an empty string, so a test can wait for the text to become non-empty.
    return form->field(name)->fieldState()->errorText().value_or(QString());
  }
  std::vector<standin::CapturedRequest> creations() const { return sent("POST", "/setup/create-first-user"); }
};

TEST_F(FirstUserTest, TheFormRefusesWhatTheServiceNeverSees) {
  SetupFirstUser* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(windowManager().calls.join(',').contains("maximum 560x450,minimum 560x450,size 560x450"));
  screenshot("first_user", QSize(560, 450));
  struct Case {
    const char* what;
    QString username, password, confirmation;
    QString field, error;  // the field error, or none
    QString toast;
  };
  // Each row breaks one rule only. "short77" has 7 characters against a minimum of 8, and its
  // confirmation matches. The last pair differs just in the case of the final letter, so the
  // comparison must be exact; its message is a toast and not a field error.
  const Case cases[] = {
      {"no user name", "", "longenough", "longenough", "username", "This field cannot be empty.", ""},
      {"7 characters", "ada", "short77", "short77", "password", "Value must have a length greater than or equal to 8.",
       ""},
      {"passwords that differ", "ada", "longenough", "longenougH", "", "", "Passwords do not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A toast left from an earlier row would otherwise be counted in this one.
    views::hideError();
    spin();
    type(form, "username", c.username);
    type(form, "password", c.password);
    type(form, "password_confirmation", c.confirmation);
    QTest::mouseClick(form->createButton(), Qt::LeftButton);
    spin();
    if (!c.field.isEmpty()) {
      EXPECT_EQ(errorOf(form, c.field), c.error);
    }
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toastTexts(), QStringList{c.toast});
    }
  }
  // Checked after all the rows: none of the three clicks may have sent a request.
  EXPECT_TRUE(creations().empty());
  type(form, "password", QString(300, QLatin1Char('x')));
  // Of the 300 characters typed, the field takes 255 and drops the other 45.
  EXPECT_EQ(form->field("password")->text().size(), 255) << "at most 255 characters";
}

TEST_F(FirstUserTest, ACreatedUserMarksTheClinicSetUpAndGoesToTheLogin) {
  SetupFirstUser* form = openForm();
  ASSERT_NE(form, nullptr);
  type(form, "username", "ada");
  type(form, "password", "longenough");
  type(form, "password_confirmation", "longenough");
  // Return in the last field must submit the form just as the button does.
  QTest::keyClick(form->field("password_confirmation")->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(spinUntil([&] { return onLogin(); }));
  ASSERT_EQ(creations().size(), 1u);
  // The whole body is compared, so the confirmation must stay in the form and not be sent.
  EXPECT_EQ(creations()[0].jsonBody(), Json({{"username", "ada"}, {"password", "longenough"}}));
  EXPECT_EQ(toastTexts(), QStringList{"You created your first user successfully! Now you can login with your new "
                                      "credentials."});
  ASSERT_EQ(app->toasts().toasts().size(), 1);
  EXPECT_EQ(app->toasts().toasts()[0]->remaining(), 10s);
  const auto held = container.read(providers::tenantInfoProvider);
  ASSERT_TRUE(held.hasValue());
  EXPECT_TRUE(held.value().setupCompletedAt.has_value());
}

TEST_F(FirstUserTest, TheAgreementOpeningAfterTheFirstUserKeepsItsMessage) {
  // A clinic that has not accepted the agreement: the login reached at the end opens it at once,
  // and its window shape must not close the first user's message.
  auto tenant = *standin->store().find("api/v1", "tenants", "demo-clinic");
  // Takes back the acceptance that SetUp stored, before the wizard opens.
  tenant.attributes["eula_accepted_version"] = nullptr;
  standin->store().update(tenant);
  SetupFirstUser* form = openForm();
  ASSERT_NE(form, nullptr);
  type(form, "username", "ada");
  type(form, "password", "longenough");
  type(form, "password_confirmation", "longenough");
  QTest::keyClick(form->field("password_confirmation")->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(spinUntil([&] { return app->findChild<views::LicenseAppDialog*>() != nullptr; }));
  // The dialog exists by now; this turn lets its opening finish, so a toast closed along the way
  // would be missed below.
  spin();
  EXPECT_EQ(toastTexts(), QStringList{"You created your first user successfully! Now you can login with your new "
                                      "credentials."});
}

TEST_F(FirstUserTest, AUserNameTakenStaysOnItsFieldAndTheFormKeepsItsValues) {
  // The name exists on the service before the form is sent, so the refusal comes from the service
  // and not from the form's own checks.
  standin->addUser("ada", "whatever1");
  SetupFirstUser* form = openForm();
  ASSERT_NE(form, nullptr);
  type(form, "username", "ada");
  type(form, "password", "longenough");
  type(form, "password_confirmation", "longenough");
  QTest::mouseClick(form->createButton(), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return !errorOf(form, "username").isEmpty(); }));
  EXPECT_EQ(errorOf(form, "username"), "The username has already been taken.");
  EXPECT_EQ(route(), "setup-wizard");
  EXPECT_EQ(form->field("password")->text(), "longenough");
}

class UpgradeTest : public SetupWizardTest {
protected:
  // Waits for the first answer as well as for the mode, so that callers can read the progress and
  // dereference lastAnswer() at once. Null means the view or its answer did not come.
  SetupVx5Upgrade* openUpgrade(int percentage) {
    tenantAt("vx5_upgrade_start", percentage);
    const QPointer<SetupWizardScreen> wizard = openWizard();
    if (!settle(wizard, setup_mode::vx5Upgrade)) return nullptr;
    auto* view = find<SetupVx5Upgrade>("setupVx5Upgrade");
    if (view && !spinUntil([&] { return view->lastAnswer().has_value(); })) return nullptr;
    return view;
  }
  std::size_t polls() const { return sent("GET", "/setup/step").size(); }
  // The next poll, 5 s later on virtual time, and its answer taken in.
  void nextPoll(SetupVx5Upgrade* view, int percentage) {
    // A request still open is let finish first, so the advance meets the waiting interval and not
    // a poll under way.
    ASSERT_TRUE(spinUntil([&] { return !view->isPolling(); }));
    advance(SetupVx5Upgrade::pollInterval);
    // The answer is recognised by its percentage alone. The caller must store that value first,
    // and it must differ from the last one: asking for 40 after 40 would pass before any new
    // answer came.
    ASSERT_TRUE(spinUntil([&] { return view->lastAnswer()->setupStepPercentage == percentage; }));
  }
};

TEST_F(UpgradeTest, TheBarOnlyGrowsAndIsFullFrom100PerCent) {
  SetupVx5Upgrade* view = openUpgrade(40);
  ASSERT_NE(view, nullptr);
  EXPECT_DOUBLE_EQ(view->shownProgress(), 0.4);
  EXPECT_EQ(view->heading()->text(), "Upgrading your Veltrix 5 to Veltrix CS...");
  EXPECT_EQ(view->stepName()->shownText(), "vx5_upgrade_start");
  // One interval adds one dot to the step's name.
  advance(SetupStepNameWithDots::dotInterval);
  EXPECT_EQ(view->stepName()->shownText(), "vx5_upgrade_start.");
  struct Step {
    int percentage;
    double shown;
  };
  // From 0.4, an answer of 25 would give 0.25 and is ignored as a step back; 130 would give 1.3
  // and is held at 1.0; 90 after that leaves the bar full.
  for (const Step& s : {Step{25, 0.4}, Step{130, 1.0}, Step{90, 1.0}}) {
    SCOPED_TRACE(s.percentage);
    tenantAt("vx5_upgrade_copying", s.percentage);
    nextPoll(view, s.percentage);
    EXPECT_DOUBLE_EQ(view->shownProgress(), s.shown);
  }
  // shownProgress() takes the new value with the answer, while drawnProgress() follows over
  // barDuration. The two agree only after this time has passed.
  advance(SetupVx5Upgrade::barDuration);
  EXPECT_DOUBLE_EQ(view->drawnProgress(), 1.0);
  screenshot("upgrade", QSize(560, 324));
}

TEST_F(UpgradeTest, PollingPausesBehindOtherWindowsAndEndsWithContinue) {
  SetupVx5Upgrade* view = openUpgrade(10);
  ASSERT_NE(view, nullptr);
  lifecycle.report(Qt::ApplicationInactive);
  const std::size_t before = polls();
  // Three intervals pass, so a timer that kept running would have sent polls by now.
  advance(3 * SetupVx5Upgrade::pollInterval);
  spin();
  EXPECT_EQ(polls(), before) << "no poll while the application is not in front";
  lifecycle.report(Qt::ApplicationActive);
  // The clock is not advanced between the return and this wait, so the poll must come from the
  // return itself and not from the interval.
  ASSERT_TRUE(spinUntil([&] { return polls() == before + 1; })) << "an immediate poll on return";

  auto tenant = *standin->store().find("api/v1", "tenants", "demo-clinic");
  tenant.attributes["setup_completed_at"] = completedAt;
  // Changed from 10 to 100 so that nextPoll() can tell this answer from the one before.
  tenant.attributes["setup_step_percentage"] = 100;
  standin->store().update(tenant);
  nextPoll(view, 100);
  ASSERT_TRUE(view->isComplete());
  EXPECT_EQ(view->heading()->text(), "Setup Completed Successfully");
  const std::size_t done = polls();
  advance(2 * SetupVx5Upgrade::pollInterval);
  spin();
  EXPECT_EQ(polls(), done) << "a finished move is not asked about again";
  // Completion alone does not leave the page; the move to the login follows the click.
  QTest::mouseClick(view->continueButton(), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return onLogin(); }));
  const auto held = container.read(providers::tenantInfoProvider);
  ASSERT_TRUE(held.hasValue());
  EXPECT_TRUE(held.value().setupCompletedAt.has_value());
}

}  // namespace

TEST_F(FirstUserTest, TheUserNameTakesTheKeysFirstAndTabFollowsTheFields) {
  SetupFirstUser* form = openForm();
  ASSERT_NE(form, nullptr);
  // The result is dropped because the assertion below checks the same condition and gives the
  // better message.
  spinUntil([&] { return app->focusWidget() == form->field("username")->editor(); }, 500);
  ASSERT_EQ(app->focusWidget(), form->field("username")->editor()) << "not the close button";
  // The window's own focusWidget() works without activation, but QApplication::focusWidget() is
  // null unless a window of the application is active, and the Tab keys below depend on it.
  app->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
  QStringList visited;
  for (int i = 0; i < 3; ++i) {
    // Each key goes to the widget that the previous Tab reached, so the list records the real
    // chain starting from the user name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
  }
  EXPECT_EQ(visited, (QStringList{"password", "password_confirmation", "setupFirstUser.create"}));
}
