/*
 * Drives the user login from render(), which works out what is visible from the clinic's record,
 * the user list, the remembered user and the screen's own flags. Until the window has its login
 * shape, and while the screen is being left, only the logo shows; otherwise the form, a message in
 * its place, or the account view. submit() sends the login through externalValidation(), and
 * handOver() leads on to the main window or the password change. Navigation decided during a
 * render is queued, and coroutines hold the screen by QPointer, as it may be gone after a wait.
 */
#include "views/screens/account/user_login_screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "data_layer/exceptions/network_exception.h"
#include "platform/package_info.h"
#include "platform/platform_services.h"
#include "providers/account_actions.h"
#include "providers/external_validation.h"
#include "providers/last_user_provider.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
#include "state/provider_error.h"
#include "utils/after_frame.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_page.h"
#include "views/screens/account/account_strings.h"
#include "views/screens/account/account_widgets.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/menus/help_menu_entries.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {

using providers::lastUserProvider;
using providers::tenantInfoProvider;
using providers::userListProvider;

namespace {

// An exception_ptr can only be examined by rethrowing it, so the error is thrown and caught here
// and never leaves. It is unwrapped first to reach the original type. A null pointer and any other
// exception give false.
bool isConnectionFailure(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(state::unwrapProviderError(error));
  } catch (const data::ConnectionFailedException&) {
    return true;
  } catch (...) {}
  return false;
}

}  // namespace

// The order matters: render() uses the widgets that buildUi() makes, so the watcher is first run
// at the very end. That first render shows just the logo, since windowReady_ is still false, but
// it already watches the providers.
UserLoginScreen::UserLoginScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { render(); }),
      form_(new AppForm(this)) {
  setObjectName(QStringLiteral("userLogin"));
  account::makeWhitePage(this);
  buildUi();
  // The window is reshaped only after a first paint; the last argument is the condition for it, a
  // window that is really visible.
  afterFirstPaint(
      this, [this] { afterFirstFrame(); }, [this] { return window()->isVisible(); });
  watcher_.rebuildNow();
}

UserLoginScreen::~UserLoginScreen() = default;

// Creates the fixed frame once; afterwards render() only switches visibility. Either logoOnly_ or
// content_ shows, and within content_ either loginView_ or accountPanel_. Only the form inside
// status_ is made later, when the user list is there.
void UserLoginScreen::buildUi() {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  logoOnly_ = new QWidget(this);
  auto* logoColumn = new QVBoxLayout(logoOnly_);
  logoColumn->addStretch();
  auto* logo = new Logo(logoHeight, logoOnly_);
  logo->setObjectName(QStringLiteral("userLogin.logoOnly"));
  logoColumn->addWidget(logo, 0, Qt::AlignHCenter);
  logoColumn->addStretch();
  page->addWidget(logoOnly_);

  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("userLogin.content"));
  auto* contentColumn = new QVBoxLayout(content_);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  page->addWidget(content_);

  // The login view: logo, then what the user list allows.
  loginView_ = new QWidget(content_);
  auto* column = new QVBoxLayout(loginView_);
  column->setContentsMargins(0, theme::space::xl, 0, theme::space::m);
  column->setSpacing(0);
  auto* loginLogo = new Logo(logoHeight, loginView_);
  loginLogo->setObjectName(QStringLiteral("userLogin.logo"));
  column->addWidget(loginLogo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::lMinus);
  // Loading, failures, the notice of an empty list and the form take turns in this slot, so the
  // form's widgets exist only while the slot shows them.
  status_ = new StateSlot(loginView_);
  column->addWidget(status_, 1);
  contentColumn->addWidget(loginView_);

  // The account view.
  accountPanel_ = new QWidget(content_);
  accountPanel_->setObjectName(QStringLiteral("userLogin.account"));
  auto* account = new QVBoxLayout(accountPanel_);
  account->setContentsMargins(theme::space::lMinus, theme::space::lMinus, theme::space::lMinus, theme::space::lMinus);
  auto* header = new QHBoxLayout;
  auto* backButton = new AccountIconButton(AccountIconButton::Glyph::back, strings::back, accountPanel_);
  backButton->setObjectName(QStringLiteral("userLogin.back"));
  connect(backButton, &QAbstractButton::clicked, this, [this] { toggleAccountView(); });
  header->addWidget(backButton);
  header->addSpacing(theme::space::m);
  header->addWidget(AppText::h3(strings::accountTitle, {.caseType = AppTextCaseType::none}, accountPanel_));
  header->addStretch();
  account->addLayout(header);
  account->addStretch();
  auto* accountLogo = new Logo(logoHeight, accountPanel_);
  account->addWidget(accountLogo, 0, Qt::AlignHCenter);
  account->addSpacing(theme::space::lMinus);
  // Both lines stay empty until renderAccountView() fills them.
  versionLine_ = AppText::body(QString(), {.textAlign = Qt::AlignHCenter}, accountPanel_);
  versionLine_->setObjectName(QStringLiteral("userLogin.version"));
  account->addWidget(versionLine_);
  emailLine_ = AppText::body(QString(), {.textAlign = Qt::AlignHCenter}, accountPanel_);
  emailLine_->setObjectName(QStringLiteral("userLogin.email"));
  account->addWidget(emailLine_);
  account->addStretch();
  contentColumn->addWidget(accountPanel_);

  // Help, information and close, top right.
  QHBoxLayout* controls = account::addTopRightControls(content_, controls_);
  // The row belongs to content_ and not to the page, so the controls vanish together with it while
  // only the logo shows.
  help_ = new WindowsHelpMenuButton(appHelpMenuEntries(context_), controls_);
  controls->addWidget(help_);
  info_ = new AccountIconButton(AccountIconButton::Glyph::info, strings::accountInformation, controls_);
  info_->setObjectName(QStringLiteral("userLogin.info"));
  connect(info_, &QAbstractButton::clicked, this, [this] { toggleAccountView(); });
  controls->addWidget(info_);
  controls->addWidget(account::makeCloseButton(context_, QStringLiteral("userLogin.close"), controls_));
}

void UserLoginScreen::afterFirstFrame() {
  // The toasts stay: a log-out, a reset or the set-up's first user has just said something.
  configureSmallScreenInfoWindow(false, false);
  // Set after the window got its shape and before render(), which reads it to replace the logo
  // with the content and to let the agreement open.
  windowReady_ = true;
  render();
}

// Can run at any time after buildUi() and must give the same picture for the same state. Each path
// through it watches all three providers, even where it shows nothing of them, so a change in any
// of them leads back here whatever is on screen.
void UserLoginScreen::render() {
  const state::AsyncValue<Tenant> tenant = watcher_.watch(tenantInfoProvider);
  // A value that comes together with an error counts as unknown, and the failure is shown instead.
  const bool tenantKnown = tenant.hasValue() && !tenant.hasError();
  // A record being fetched again decides nothing until it is back.
  if (tenantKnown && !tenant.isLoading()) renderTenantEffects(tenant.value());

  // leaving_ is set on the way to the next page and is not taken back in this class, so the form
  // does not flash up again during the change.
  const bool logoOnly = leaving_ || !windowReady_;
  logoOnly_->setVisible(logoOnly);
  content_->setVisible(!logoOnly);
  help_->setVisible(!loggedIn());

  if (!tenantKnown) {
    // The clinic's record first: its loading or its failure in place of the form.
    watcher_.watch(userListProvider);
    watcher_.watch(lastUserProvider);
    loginView_->setVisible(true);
    // The account view needs the record, so it is hidden as well. accountView_ keeps its value,
    // and the panel returns once the record is there.
    accountPanel_->setVisible(false);
    if (logoOnly) return;
    // Captures the container and not the screen; invalidating the provider is what has the record
    // fetched again.
    const ServerErrorOptions retry{
        .onRetry = [container = context_.container] { container->invalidate(tenantInfoProvider); }};
    status_->showAsyncState(context_, tenant,
                            {.name = QStringLiteral("tenant"), .error = [this, retry](const std::exception_ptr& error) {
                               // A connection failure is shown with its own error; for anything
                               // else the user sees one fixed text. Both offer the same retry.
                               return isConnectionFailure(error)
                                          ? new ServerErrorMessage(context_, error, retry)
                                          : new ServerErrorMessage(context_, strings::loginUsersNotLoaded, retry);
                             }});
    return;
  }
  if (logoOnly) {
    watcher_.watch(userListProvider);
    watcher_.watch(lastUserProvider);
    return;
  }
  loginView_->setVisible(!accountView_);
  accountPanel_->setVisible(accountView_);
  if (accountView_) renderAccountView(tenant.value());
  // Runs under the account view too, so that the form behind it is up to date when the user goes
  // back.
  renderLogin();
  // Comes last, as it needs the password field to exist and to be visible, which the calls above
  // bring about.
  focusPasswordIfDue();
}

// Asks the gate what the clinic's record calls for and queues the result. Going to another page
// directly would change pages in the middle of this screen's own render, so it is left to the
// event loop.
void UserLoginScreen::renderTenantEffects(const Tenant& tenant) {
  // The outer test asks whether the gate decided anything, the inner value what it decided: no
  // value means already answered, false means nothing is due, true opens the wizard.
  if (const std::optional<bool> wizard = gate_.setupWizardDue(tenant)) {
    QPointer<UserLoginScreen> self(this);
    const bool due = *wizard;
    // The state is checked again when the call runs, because the screen may have been deleted or
    // hidden since it was queued.
    QMetaObject::invokeMethod(
        this,
        [self, due] {
          if (!self || !self->isVisible() || !due) return;
          if (self->context_.ui.navigator) self->context_.ui.navigator->goNamed(routes::setupWizard);
        },
        Qt::QueuedConnection);
  }
  // The agreement waits for the login's shape, so that its own shape is the last one.
  if (!windowReady_) return;
  // Asked only after the check above, since asking uses up the gate's answer: put earlier, the
  // question would be spent before the window is ready and the agreement would not open for this
  // acceptance time.
  if (const std::optional<bool> agreement = gate_.agreementDue(tenant)) {
    const bool due = *agreement;
    QPointer<UserLoginScreen> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, due] {
          if (self && due) spawn(showAgreement(self));
        },
        Qt::QueuedConnection);
  }
}

// The caller must pass a live screen, as the first line uses it unchecked. From the wait on, only
// the guarded pointers are used.
QCoro::Task<> UserLoginScreen::showAgreement(QPointer<UserLoginScreen> screen) {
  QPointer<AppRouter> router = screen->context_.router;
  if (!router) co_return;
  auto shown = router->pushNamed(routes::license, {{QStringLiteral("mustAccept"), QStringLiteral("true")}});
  // Waits until the agreement's page is closed.
  co_await std::move(shown);
  // The password took the focus while the agreement was opening over it: the keys go there
  // again once the form shows.
  if (!screen) co_return;
  // Sets the request and tries at once; if the form cannot take the focus yet, a later render does
  // it.
  screen->passwordFocusDue_ = true;
  screen->focusPasswordIfDue();
}

// Splits wanting the focus from giving it. Callers set passwordFocusDue_, and this method acts
// only when the screen is visible, the login is the router's current page and the field is
// showing. If one of these fails, the flag stays set and the next render tries again, so the focus
// is not taken from a page lying above the login.
void UserLoginScreen::focusPasswordIfDue(bool selectText) {
  if (!passwordFocusDue_ || !isVisible() || !context_.router ||
      context_.router->current().route->name != routes::userLogin)
    return;
  // Looked up by name at each call because the slot may have replaced the form; the name must
  // match the one set in buildFields().
  auto* password = findChild<AppTextField*>(QStringLiteral("userLogin.password"));
  if (!password || !password->isVisible()) return;
  passwordFocusDue_ = false;
  // With this reason QLineEdit leaves the selection alone, whereas focus by Tab would select the
  // text; so selectText alone decides below.
  password->editor()->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(password->editor()); line && selectText) line->selectAll();
}

// Takes the platform services from the context, else the global ones. Without package information
// the version line is emptied, so that no bare prefix is shown; a record without an e-mail address
// leaves just the prefix in the other line.
void UserLoginScreen::renderAccountView(const Tenant& tenant) {
  platform::PlatformServices* services = context_.services ? context_.services : platform::services();
  platform::PackageInfo* package = services ? services->packageInfo() : nullptr;
  versionLine_->setText(package ? strings::accountVersionPrefix + package->version() + QStringLiteral(" (") +
                                      package->buildNumber() + QLatin1Char(')')
                                : QString());
  emailLine_->setText(strings::accountLoggedInAs + tenant.email.value_or(QString()));
}

// Works through the states in a fixed order, each of which ends the method: user list not there,
// list empty, remembered user not there. Only then does the form show, and each step relies on the
// ones before it.
void UserLoginScreen::renderLogin() {
  const state::AsyncValue<QStringList> users = watcher_.watch(userListProvider);
  const state::AsyncValue<std::optional<QString>> lastUser = watcher_.watch(lastUserProvider);
  state::ProviderContainer* container = context_.container;
  if (!status_->showAsyncState(context_, users, {.name = QStringLiteral("users"), .onRetry = [container] {
                                                   container->invalidate(userListProvider);
                                                 }})) {
    // Still loading: the slot shows that, and there is nothing to decide.
    if (!users.hasError()) return;
    if (const std::optional<bool> signInAgain = gate_.signInAgainDue(users.error()); signInAgain && *signInAgain) {
      QPointer<UserLoginScreen> self(this);
      // Queued for the same reason as in renderTenantEffects(): this still runs inside render().
      QMetaObject::invokeMethod(
          this,
          [self] {
            if (!self) return;
            // Turns the screen to the bare logo before the navigation, so the failed list is not
            // seen while the clinic sign-in opens.
            self->leaving_ = true;
            self->render();
            if (self->context_.ui.navigator) self->context_.ui.navigator->goNamed(routes::accountLogin);
          },
          Qt::QueuedConnection);
    }
    return;
  }
  // Must come before the form is built, because chosenUser() takes the first name when the
  // remembered one is not in the list.
  if (users.value().isEmpty()) {
    // A clinic without users has nobody to log in: say so, and let the list be asked again.
    status_->show(QStringLiteral("noUsers"), [this, container] {
      return new ServerErrorMessage(context_, strings::loginUsersNotLoaded,
                                    {.onRetry = [container] { container->invalidate(userListProvider); }});
    });
    return;
  }
  if (!status_->showAsyncState(context_, lastUser, {.name = QStringLiteral("lastUser"), .onRetry = [container] {
                                                      container->invalidate(lastUserProvider);
                                                    }}))
    return;
  const QStringList& names = users.value();
  const QString form = QStringLiteral("form");
  // A form already on screen is updated in place, as building it anew would lose the typed
  // password. This happens often: choosing a user changes lastUserProvider, which is watched here
  // and causes another render. Only the list of names is replaced; chosenUser() is used for a new
  // form alone.
  if (status_->shownKey() == form) {
    AppDropdownField::Items items;
    for (const QString& n : names) items.push_back({n, n});
    users_->setItems(items);
  } else {
    // The builder refers to locals of this method, so it may run only during this call. It also
    // sets users_ and passwordHelp_, and the line after this block uses the latter.
    status_->show(form, [&] { return buildFields(names, UserLoginGate::chosenUser(names, lastUser.value())); });
  }
  // Hidden after no or one failed attempt, shown from the second on. submit() counts each error
  // reported to it, whatever its cause.
  passwordHelp_->setVisible(failedAttempts_ >= 2);
}

// Builds the form for the slot and notes the two widgets that later renders change. Widths come
// from the window at this moment and are not adjusted afterwards: a window 560 wide gives 224 for
// the user field, 112 for the password and 280 for the caption.
QWidget* UserLoginScreen::buildFields(const QStringList& names, const QString& chosen) {
  auto* fields = new QWidget;
  fields->setObjectName(QStringLiteral("userLogin.fields"));
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const int windowWidth = window() ? window()->width() : width();

  AppDropdownField::Items items;
  for (const QString& n : names) items.push_back({n, n});
  state::ProviderContainer* container = context_.container;
  auto* users = new AppDropdownField(form_,
                                     {.name = QStringLiteral("username"),
                                      .items = items,
                                      .initialValue = chosen,
                                      .label = strings::loginUserLabel,
                                      .labelBeside = true,
                                      .boldLabel = true,
                                      .alignment = RowAlignment::center,
                                      .width = windowWidth * 0.4,
                                      .onChanged =
                                          [container](const FieldValue& value) {
                                            // Stored as soon as the choice changes, not at the
                                            // login. PasswordResetScreen reads the same provider,
                                            // so the help offers a reset for the user chosen here
                                            // even if no login was tried.
                                            spawn(container->notifier(lastUserProvider).set(value.toString()));
                                          }},
                                     fields);
  users->setObjectName(QStringLiteral("userLogin.username"));
  column->addWidget(users, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);

  auto* passwordRow = new QHBoxLayout;
  passwordRow->addStretch();
  passwordRow->addSpacing(theme::sizes::login::passwordRowIndent);
  auto* password = new AppTextField(form_,
                                    {.name = QStringLiteral("password"),
                                     .label = strings::loginPasswordLabel,
                                     .boldLabel = true,
                                     .obscureText = true,
                                     .autofocus = true,
                                     .width = windowWidth * 0.2,
                                     .validator = [](const FieldValue& value) -> std::optional<QString> {
                                       // Only an empty entry is refused here; the length rules
                                       // apply to new passwords, and the service judges the rest.
                                       if (value.toString().isEmpty()) return strings::loginPasswordRequired;
                                       return std::nullopt;
                                     },
                                     .onSubmitted = [this](const QString&) { submit(); }},
                                    fields);
  password->setObjectName(QStringLiteral("userLogin.password"));
  password->editor()->setAccessibleName(strings::loginPasswordLabel);
  passwordRow->addWidget(password);
  passwordRow->addSpacing(theme::space::xl);
  auto* submitButton =
      new AppButton(ButtonType::primary, {.text = strings::loginSubmit, .onPressed = [this] { submit(); }}, fields);
  submitButton->setObjectName(QStringLiteral("userLogin.submit"));
  submitButton->setAccessibleName(strings::loginSubmit);
  // Keeps the button level with the input when a message below the input makes the field taller.
  passwordRow->addWidget(submitButton, 0, Qt::AlignTop);
  passwordRow->addStretch();
  column->addLayout(passwordRow);
  column->addSpacing(theme::space::lMinus);

  auto* help = new AppButton(ButtonType::secondary,
                             {.text = strings::loginPasswordHelp, .onPressed = [this] { openPasswordHelp(); }}, fields);
  help->setObjectName(QStringLiteral("userLogin.passwordHelp"));
  help->setAccessibleName(strings::loginPasswordHelp);
  column->addWidget(help, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::xl);
  auto* caption = AppText::caption(strings::loginCaption, {.textAlign = Qt::AlignHCenter}, fields);
  caption->setObjectName(QStringLiteral("userLogin.caption"));
  caption->setFixedWidth(windowWidth / 2);
  QSizePolicy wrapping(QSizePolicy::Fixed, QSizePolicy::Preferred);
  // The width is fixed and the height follows from it: the layout asks how tall the wrapped text
  // is at that width.
  wrapping.setHeightForWidth(true);
  caption->setSizePolicy(wrapping);
  // In a row of its own: an aligned item of a column would not take the height its lines need.
  auto* captionRow = new QHBoxLayout;
  captionRow->addStretch();
  captionRow->addWidget(caption);
  captionRow->addStretch();
  column->addLayout(captionRow);
  column->addStretch();

  // Valid only while the slot shows this form; each new build replaces both pointers.
  users_ = users;
  passwordHelp_ = help;
  return fields;
}

// The flag changes first, since both the window's shape and render() depend on it.
void UserLoginScreen::toggleAccountView() {
  accountView_ = !accountView_;
  // Back on the form, the keys go to the password again (the hidden form had lost the focus).
  if (!accountView_) passwordFocusDue_ = true;
  configureSmallScreenInfoWindow(accountView_);
  render();
}

// Clears the current toast and opens the reset page after helpDelay. The callback works on its own
// copy of the context, and the context's clock goes before the global one.
void UserLoginScreen::openPasswordHelp() {
  if (context_.ui.toasts) context_.ui.toasts->hideCurrent();
  Clock* clock = context_.clock ? context_.clock : &vx::clock();
  const ScreenContext context = context_;
  clock->schedule(helpDelay, this, [context] {
    if (context.ui.navigator) context.ui.navigator->pushNamed(routes::passwordReset);
  });
}

// Checks the form, then runs the login as a spawned task, so it returns before the reply is there.
// Button and Enter key both lead here.
void UserLoginScreen::submit() {
  if (!form_->saveAndValidate()) return;
  const QString username = form_->value(QStringLiteral("username")).toString();
  const QString password = form_->value(QStringLiteral("password")).toString();
  QPointer<UserLoginScreen> self(this);
  // Values are passed as parameters and not captured, because the lambda object is gone while its
  // coroutine still waits.
  spawn([](ScreenContext context, QPointer<UserLoginScreen> self, FormKey form, QString username,
           QString password) -> QCoro::Task<> {
    FormFieldErrors errors(form);
    auto validation = providers::externalValidation(
        context.ui, &errors, [self, username, password] { return runLogin(self, username, password); },
        {.onError =
             [self](std::exception_ptr) {
               if (!self) return;
               // Counted before render(), which compares the number to show the password help.
               ++self->failedAttempts_;
               self->render();
             },
         .persistDialogError = true});
    co_await std::move(validation);
    // A refused login leaves the form as typed; the keys go back to the password for another try,
    // its text selected so that the next one replaces it.
    if (self && !self->leaving_) {
      // Also reached after a reply without a token. That is no exception, so it is not counted as
      // a failed attempt, but the password gets the focus all the same.
      self->passwordFocusDue_ = true;
      self->focusPasswordIfDue(true);
    }
  }(context_, self, form_, username, password));
}

// Waits for the service and passes the reply on. An exception from logIn() goes through to
// externalValidation(), and handOver() is then not reached.
QCoro::Task<> UserLoginScreen::runLogin(QPointer<UserLoginScreen> screen, QString username, QString password) {
  auto login = providers::logIn(std::move(username), std::move(password));
  const AuthResponse response = co_await std::move(login);
  auto next = handOver(screen, response);
  co_await std::move(next);
}

// Takes the reply to the next page: checks the token, hides the form, clears the state of the
// former login, then goes to the password change or to the main window. It may stop at several
// points, because the screen can vanish during the wait or the window change.
QCoro::Task<> UserLoginScreen::handOver(QPointer<UserLoginScreen> screen, AuthResponse response) {
  if (!screen) co_return;
  // No token means no login: the screen stays as it is, with an error for 4 seconds.
  if (response.token.isEmpty()) {
    if (screen->context_.ui.toasts) screen->context_.ui.toasts->showError(strings::loginInvalidCode, 4);
    co_return;
  }
  // Puts the logo in place of the form, so nothing more can be typed or sent while the next page
  // opens.
  screen->leaving_ = true;
  screen->render();
  if (!screen->isVisible()) co_return;
  // Copied because the screen may be deleted during the steps below, which still need the
  // container and the navigator.
  const ScreenContext context = screen->context_;
  // Done before the branch, so that both the password change and the main window start from reset
  // state.
  providers::resetPerLoginState(*context.container);
  QPointer<AppRouter> router(context.router);
  if (response.changePassword) {
    // The window keeps its login shape and nobody is logged in until the new password is set.
    if (context.ui.navigator) context.ui.navigator->pushNamed(routes::passwordChange);
    co_return;
  }
  configureNormalSizeWindow(*context.container);
  // Reshaping the window may have closed or hidden the screen; without it, neither the page nor
  // the logged-in state changes.
  if (!screen || !screen->isVisible()) co_return;
  if (router && context.ui.navigator) context.ui.navigator->goNamed(routes::patientSearch);
  // Set last, as in changeAndFinish(), after the window and the page were seen to. The help button
  // of this screen depends on it, being hidden while a user is logged in.
  setLoggedIn(true);
}

}  // namespace vx::views
