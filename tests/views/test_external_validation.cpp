// Form saves through externalValidation against the cloud stand-in, with the service's error
// replies injected: field errors on the form, toasts for the rest and their lengths on the
// manual clock, the invalid clinic, the loading dialog that always closes, and errors that go
// back to the caller.

#include "standin_fixture.h"

#include <QWidget>

#include "data_layer/exceptions/network_exception.h"
#include "data_layer/models/authentication.h"
#include "data_layer/models/patient.h"
#include "providers/external_validation.h"
#include "state/provider_error.h"
#include "utils/app_state_globals.h"
#include "views/router/app_router.h"
#include "views/router/kit_ports.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/theme/motion.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;
using standin::FaultStep;

namespace {

// The path is used both to script replies and to match the request that create sends.
const char* patients = "/api/v1/patients";

// Saves a new patient named Ada.
QCoro::Task<> savePatient() {
  Patient patient;
  patient.firstName = QStringLiteral("Ada");
  patient.lastName = QStringLiteral("Lovelace");
  auto creating = patient.create();
  co_await creating;
}

class ExternalValidation : public test::StandinTest {
protected:
  // Toasts close when their time is up, without a fade on the wall clock.
  views::motion::Scope motion_{false};
  // The ports are made last because they are given the router, the window and the overlay. The
  // test user is logged in by default, which the toast lengths depend on.
  void SetUp() override {
    StandinTest::SetUp();
    setLoggedIn(true);
    window.resize(1000, 720);
    page = new QWidget(&window);
    toasts = new ToastLayer(&window);
    loading = new LoadingOverlay(page, &window);
    // No layout places the layers, so they are sized to the window by hand.
    for (QWidget* layer : {page, static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
      layer->setGeometry(window.rect());
    window.show();
    context.router = &router;
    context.loading = loading;
    ports = std::make_unique<KitPorts>(&router, &window, loading, KitPorts::AlertPresenter{});
    context.ui = ports->ports();
  }
  // Toasts are closed and the login is undone while the window and its layers still exist; the
  // members are destroyed after this returns.
  void TearDown() override {
    hideError();
    setLoggedIn(false);
    StandinTest::TearDown();
  }

  // The field belongs to owner and so stays in the form until the fixture ends. A name registered
  // a second time gets a fresh state without the old error.
  FormFieldState* field(const QString& name) { return form.registerField(name, {}, &owner); }
  // Scripts a single reply, so call it again before each save that should fail.
  void failNextSave(int status, const std::string& body) {
    standin->scriptFaults("POST", patients, {FaultStep::reply(status, body, "application/vnd.api+json")});
  }
  // Runs a save through externalValidation; `loadingDuringSave` says whether "Loading..." was up.
  void save(std::function<QCoro::Task<>()> work = savePatient, bool persist = false) {
    // The work is wrapped so that it notes the overlay's state when it starts. At that point
    // externalValidation must already have put the overlay up.
    run(providers::externalValidation(
        context.ui, &formErrors, wrapLoadingCheck(std::move(work)),
        {.onError = [this](std::exception_ptr) { ++onErrors; }, .persistDialogError = persist}));
  }
  std::function<QCoro::Task<>()> wrapLoadingCheck(std::function<QCoro::Task<>()> work) {
    // Captures of a coroutine lambda live in the lambda object and not in the coroutine frame, so
    // the returned function has to outlive the task it starts.
    return [this, work = std::move(work)]() -> QCoro::Task<> {
      loadingDuringSave = loading->isShown() && loading->text() == "Loading...";
      auto inner = work();
      co_await inner;
    };
  }
  // The texts come in the layer's order, with the newest toast last.
  QStringList toastTexts() const {
    QStringList out;
    for (Toast* t : toasts->toasts()) out << t->message();
    return out;
  }

  QWidget window;
  QWidget* page = nullptr;
  ToastLayer* toasts = nullptr;
  LoadingOverlay* loading = nullptr;
  AppRouter router;
  ScreenContext context;
  AppForm form;
  // Holds the address of form, so it is declared after it.
  FormFieldErrors formErrors{&form};
  // Destroyed before form, as it is declared later, so its fields leave a form that still exists.
  QObject owner;
  int onErrors = 0;
  bool loadingDuringSave = false;
  // Declared last and therefore destroyed first, while the router, window and overlay it was given
  // are still there.
  std::unique_ptr<KitPorts> ports;
};

TEST_F(ExternalValidation, ASaveThatSucceedsShowsLoadingAndClosesIt) {
  save();
  EXPECT_TRUE(loadingDuringSave);
  EXPECT_FALSE(loading->isShown());
  EXPECT_TRUE(toastTexts().isEmpty());
  EXPECT_EQ(onErrors, 0);
  // Shows that the patient reached the service and that the save was not merely silent.
  EXPECT_EQ(standin->store().all("api/v1", "patients").size(), 1u);
}

// The last part of the pointer, first_name, is the name under which the field must be registered
// in the form.
const std::string firstNameTaken = R"({"message": "The given data was invalid.", "errors": [
  {"source": {"pointer": "/data/attributes/first_name"}, "detail": "The first name has already been taken."}]})";

TEST_F(ExternalValidation, AListErrorLandsOnTheFieldItPointsAt) {
  FormFieldState* firstName = field("first_name");
  failNextSave(422, firstNameTaken);
  save();
  EXPECT_EQ(firstName->errorText(), "The first name has already been taken.");
  EXPECT_TRUE(toastTexts().isEmpty());
  // The callback runs even though the error was already placed on a field.
  EXPECT_EQ(onErrors, 1);
  EXPECT_FALSE(loading->isShown());
  firstName->change(QString("Ade"));
  EXPECT_FALSE(firstName->hasError()) << "until the field is edited";
}

TEST_F(ExternalValidation, AListErrorForAFieldTheFormLacksIsToasted) {
  // The reply points at first_name, which is not registered here, so the entry's own detail
  // becomes the toast and not the general message.
  field("last_name");
  failNextSave(422, firstNameTaken);
  save();
  EXPECT_EQ(toastTexts(), QStringList{"The first name has already been taken."});
  EXPECT_EQ(onErrors, 1);
}

// Here errors is an object keyed by field name and not a list. The message is toasted, or "Error!"
// without one, and the field takes the first text of its list. The form has no zip field, and its
// text appears nowhere.
TEST_F(ExternalValidation, TheMapShapeToastsTheMessageAndMarksTheFirstText) {
  struct Case {
    std::string body;
    QString toast;
  };
  const std::vector<Case> cases = {
      {R"({"message": "Check the form.", "errors": {"email": ["The email is taken.", "Second."], "zip": ["x"]}})",
       "Check the form."},
      {R"({"errors": {"email": ["The email is taken."]}})", "Error!"},
  };
  for (const Case& c : cases) {
    // Clears the toast of the previous case, since the whole list is compared below.
    hideError();
    FormFieldState* email = field("email");
    failNextSave(422, c.body);
    save();
    EXPECT_EQ(toastTexts(), QStringList{c.toast}) << c.body;
    EXPECT_EQ(email->errorText(), "The email is taken.") << c.body;
  }
}

// A list entry without a usable source pointer marks no field, and its own detail or title is not
// shown. The toast is the top-level message or, without one, "Error!"; status 500 is handled like
// 422.
TEST_F(ExternalValidation, ErrorsThatNameNoFieldStillToastTheMessage) {
  struct Case {
    int status;
    std::string body;
    QString toast;
  };
  const std::vector<Case> cases = {
      {422, R"({"message": "Patient limit reached.", "errors": [{"detail": "no source"}, {"source": {}}]})",
       "Patient limit reached."},
      {422, R"({"errors": [{"title": "Invalid"}]})", "Error!"},
      {500, R"({"message": "Server Error"})", "Server Error"},
      {422, R"({})", "Error!"},
  };
  for (const Case& c : cases) {
    hideError();
    // The counter lives in the fixture and would otherwise add up over the cases.
    onErrors = 0;
    failNextSave(c.status, c.body);
    save();
    EXPECT_EQ(toastTexts(), QStringList{c.toast}) << c.body;
    EXPECT_EQ(onErrors, 1) << c.body;
  }
}

TEST_F(ExternalValidation, NoConnectionToastsItsTextAndRunsOnError) {
  // With the server stopped the request fails before a reply exists, so the text comes from the
  // exception and not from a body.
  standin->stop();
  save();
  EXPECT_EQ(toastTexts(), QStringList{data::ConnectionFailedException::defaultMessage()});
  EXPECT_EQ(onErrors, 1);
  EXPECT_FALSE(loading->isShown());
}

TEST_F(ExternalValidation, ABadRequestWrappedByAProviderIsHandledAsItself) {
  standin->scriptFaults("POST", patients, {FaultStep::reply(400, "name missing")});
  save([]() -> QCoro::Task<> {
    try {
      auto saving = savePatient();
      co_await saving;
    } catch (...) {
      // Wraps the bad request twice, so the handling has to unwrap until it reaches the original
      // error. The toast then carries that error's text with the reply body, not the provider's
      // name.
      throw state::ProviderError("patientFormProvider",
                                 std::make_exception_ptr(state::ProviderError("inner", std::current_exception())));
    }
  });
  EXPECT_EQ(toastTexts(), QStringList{"Invalid Request: name missing"});
  EXPECT_EQ(onErrors, 1);
}

TEST_F(ExternalValidation, AnInvalidClinicForgetsItsCredentialsAndOpensTheClinicSignIn) {
  // The 403 alone is not the point: the body's valid_tenant set to false is what marks the clinic
  // as invalid.
  standin->scriptFaults("POST", "/auth",
                        {FaultStep::reply(403, R"({"valid_tenant": false, "message": "Unknown tenant."})")});
  save([]() -> QCoro::Task<> {
    Authentication auth;
    auto login = auth.authenticate(QStringLiteral("drlee"), QStringLiteral("secret"));
    co_await login;
  });
  EXPECT_FALSE(store().values.contains("preference_tenant_key"));
  EXPECT_FALSE(store().values.contains("preference_tenant_token_key"));
  EXPECT_TRUE(store().values.contains("preference_user_bearer_token_key")) << "only the clinic's two keys";
  EXPECT_EQ(router.current().route->name, "account-login");
  // This error is dealt with completely by the sign-out from the clinic, so the caller's callback
  // does not run.
  EXPECT_EQ(onErrors, 0);
  EXPECT_EQ(toastTexts(), QStringList{"Unknown tenant."});
  EXPECT_FALSE(loading->isShown());
}

TEST_F(ExternalValidation, AnEndedSessionIsLeftToTheLogOut) {
  standin->scriptFaults("POST", patients, {FaultStep::unauthenticated()});
  showError(page, "Invalid session. Please login again.");  // what the log-out shows
  save();
  // The log-out is started once, and the toast list below shows that no second message was added
  // to the one already up.
  EXPECT_EQ(logout.calls.size(), 1u);
  EXPECT_EQ(toastTexts(), QStringList{"Invalid session. Please login again."});
  EXPECT_EQ(onErrors, 1);
}

TEST_F(ExternalValidation, OtherErrorsGoBackToTheCallerWithLoadingClosed) {
  const auto error = failure(providers::externalValidation(context.ui, &formErrors,
                                                           []() -> QCoro::Task<> {
                                                             throw std::runtime_error("local database is locked");
                                                             // Not reached, but it makes the lambda a coroutine.
                                                             // The exception is then stored in the task and
                                                             // surfaces when it is awaited.
                                                             co_return;
                                                           },
                                                           {.onError = [this](std::exception_ptr) { ++onErrors; }}));
  ASSERT_NE(test::as<std::runtime_error>(error), nullptr);
  EXPECT_FALSE(loading->isShown());
  // An error of an unknown kind is passed on without running onError, unlike the service errors
  // above.
  EXPECT_EQ(onErrors, 0);

  failNextSave(422, R"({"message": "No."})");
  // The save fails with 422 and then the callback throws as well. The callback's exception is the
  // one that reaches the caller.
  const auto fromOnError = failure(
      providers::externalValidation(context.ui, &formErrors, savePatient,
                                    {.onError = [](std::exception_ptr) { throw std::logic_error("onError failed"); }}));
  EXPECT_NE(test::as<std::logic_error>(fromOnError), nullptr);
  EXPECT_FALSE(loading->isShown()) << "closed when the handling itself fails";
}

// Logged in, a toast stays 999 seconds with the persist flag and 4 without. Logged out it stays 5
// seconds and the flag makes no difference.
TEST_F(ExternalValidation, ToastLengthsFollowTheLoginAndThePersistFlag) {
  struct Case {
    bool loggedIn;
    bool persist;
    std::chrono::milliseconds length;
  };
  for (const Case& c : {Case{true, true, 999s}, Case{true, false, 4s}, Case{false, true, 5s}, Case{false, false, 5s}}) {
    hideError();
    setLoggedIn(c.loggedIn);
    // An earlier toast has to be up to show whether the new one joins it or replaces it.
    showError(page, "an earlier toast", 60);
    failNextSave(422, R"({"message": "No."})");
    save(savePatient, c.persist);
    const QList<Toast*> shown = toasts->toasts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last()->message(), "No.");
    EXPECT_EQ(shown.last()->remaining(), c.length) << c.loggedIn << c.persist;
    EXPECT_EQ(shown.size(), c.loggedIn ? 2 : 1) << "logged out, earlier toasts close first";
    // One millisecond before its time the toast is still there, and the next millisecond closes
    // it, so the length is exact.
    clock.advance(c.length - 1ms);
    EXPECT_TRUE(toasts->toasts().contains(shown.last()));
    clock.advance(1ms);
    // The pointer is only compared here and must not be dereferenced, since the toast may already
    // be deleted.
    EXPECT_FALSE(toasts->toasts().contains(shown.last()));
  }
}

}  // namespace
