/*
 * Shows the wizard step that creates the first user: a spinner at first, then a form with a
 * username and a password typed twice. submit validates the form and starts create, a coroutine
 * that saves the user through the wizard's controller, marks the setup completed and goes to the
 * login screen. The widget can disappear while the coroutine waits, so create holds it by QPointer
 * and checks it again after each wait. The service's answer travels in a shared optional that
 * stays empty when no answer came.
 */
#include "views/screens/setup_wizard/setup_first_user.h"

#include <QFrame>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "providers/external_validation.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
#include "utils/after_frame.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/setup_wizard/setup_wizard_controller.h"
#include "views/screens/setup_wizard/setup_wizard_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {
namespace {

// Each name serves as the field's key in the form and as the end of its object name, so submit and
// field() find the inputs by the same constants.
const QString usernameField = QStringLiteral("username");
const QString passwordField = QStringLiteral("password");
const QString confirmationField = QStringLiteral("password_confirmation");

// The save: creates the user through the wizard's controller and keeps the service's answer; with
// the wizard gone nothing is sent.
QCoro::Task<> createUser(std::shared_ptr<std::optional<bool>> created, QPointer<SetupWizardController> controller,
                         QString username, QString password) {
  // Leaves the optional empty, which create tells apart from an answer of false.
  if (!controller) co_return;
  auto creating = controller->createFirstUser(std::move(username), std::move(password));
  *created = co_await creating;
}

}  // namespace

// Builds only the fixed parts and an empty, hidden container for the inputs. The inputs wait for
// becomeReady, because their width depends on the window's size.
SetupFirstUser::SetupFirstUser(const ScreenContext& context, SetupWizardController* controller, QWidget* parent)
    : QWidget(parent), context_(context), controller_(controller), form_(new AppForm(this)) {
  setObjectName(QStringLiteral("setupFirstUser"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, theme::space::xxxl, 0, theme::space::xl);
  column->setSpacing(0);
  auto* logo = new Logo(60, this);
  logo->setObjectName(QStringLiteral("setupFirstUser.logo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::lMinus);
  auto* intro = AppText::body(strings::firstUserIntro, {.textAlign = Qt::AlignHCenter}, this);
  intro->setObjectName(QStringLiteral("setupFirstUser.intro"));
  auto* introRow = new QVBoxLayout;
  introRow->setContentsMargins(theme::space::xxxl, 0, theme::space::xxxl, 0);
  introRow->addWidget(intro);
  column->addLayout(introRow);
  column->addSpacing(theme::space::xl);
  spinner_ = new LoadIndicator(std::nullopt, this);
  spinner_->setObjectName(QStringLiteral("setupFirstUser.loading"));
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  fields_ = new QWidget(this);
  fields_->setObjectName(QStringLiteral("setupFirstUser.fields"));
  fields_->hide();
  column->addWidget(fields_, 0, Qt::AlignHCenter);
  column->addStretch();
  // After the first frame on screen: the window takes the form's size (which also closes the toasts).
  afterFirstPaint(
      this, [this] { becomeReady(); }, [this] { return window()->isVisible(); });
}

// Finds an input by its object name, "password" giving "setupFirstUser.password". Until
// buildFields has run there is nothing to find and the result is null.
AppTextField* SetupFirstUser::field(const QString& name) const {
  return fields_->findChild<AppTextField*>(QStringLiteral("setupFirstUser.") + name);
}

// The window is configured first because buildFields reads its width. Has to run only once, since
// buildFields gives fields_ its layout and adds the inputs each time.
void SetupFirstUser::becomeReady() {
  configureFirstUserSizeWindow();
  ready_ = true;
  buildFields();
  spinner_->hide();
  fields_->show();
}

void SetupFirstUser::buildFields() {
  // Half the window's width, read once, so a later resize does not change it. The rule under the
  // username takes whole pixels: a width of 400.5 gives a rule of 400.
  const double width = theme::designScaleOf(this).window().width() / 2.0;
  auto* column = new QVBoxLayout(fields_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Drops the text it is handed, since submit reads the values from the form; Enter in any input
  // thus does the same as the button.
  const auto submitOnEnter = [this](const QString&) { submit(); };

  auto* username = new AppTextField(form_,
                                    {.name = usernameField,
                                     .labelText = strings::firstUserUsername,
                                     .autofocus = true,
                                     .width = width,
                                     .validator = validators::required(),
                                     .onSubmitted = submitOnEnter},
                                    fields_);
  username->setObjectName(QStringLiteral("setupFirstUser.") + usernameField);
  username->setAccessibleName(strings::firstUserUsername);
  column->addWidget(username, 0, Qt::AlignHCenter);
  auto* rule = new QFrame(fields_);
  rule->setObjectName(QStringLiteral("setupFirstUser.rule"));
  rule->setFixedSize(int(width), theme::hairline);
  // Without this the rule would not paint the grey set as its Window color below.
  rule->setAutoFillBackground(true);
  QPalette grey = rule->palette();
  grey.setColor(QPalette::Window, lighterGreyColor);
  rule->setPalette(grey);
  column->addWidget(rule, 0, Qt::AlignHCenter);

  // Both password inputs get the same length limits and are obscured; whether they match is left
  // to submit.
  for (const auto& [name, label] : {std::pair{passwordField, strings::firstUserPassword},
                                    std::pair{confirmationField, strings::firstUserConfirmation}}) {
    column->addSpacing(theme::space::m);
    auto* password = new AppTextField(
        form_,
        {.name = name,
         .labelText = label,
         .obscureText = true,
         .maxLength = passwordMaxLength,
         .width = width,
         .validator = validators::compose({validators::required(), validators::minLength(passwordMinLength),
                                           validators::maxLength(passwordMaxLength)}),
         .onSubmitted = submitOnEnter},
        fields_);
    password->setObjectName(QStringLiteral("setupFirstUser.") + name);
    password->setAccessibleName(label);
    column->addWidget(password, 0, Qt::AlignHCenter);
  }
  column->addSpacing(theme::space::xl);
  create_ = new AppButton(ButtonType::primary, {.text = strings::firstUserCreate, .onPressed = [this] { submit(); }},
                          fields_);
  create_->setObjectName(QStringLiteral("setupFirstUser.create"));
  column->addWidget(create_, 0, Qt::AlignHCenter);
}

void SetupFirstUser::submit() {
  // Comes before the values are read, so what follows works on saved input that passed the
  // validators.
  if (!form_->saveAndValidate()) return;
  const QString username = form_->value(usernameField).toString();
  const QString password = form_->value(passwordField).toString();
  // An exact comparison: "Secret" and "secret" differ, and the method ends with a toast and sends
  // nothing.
  if (password != form_->value(confirmationField).toString()) {
    if (context_.ui.toasts) context_.ui.toasts->showError(strings::firstUserPasswordsDiffer, 4);
    return;
  }
  spawn(create(QPointer<SetupFirstUser>(this), username, password));
}

// Takes its arguments by value, because references could dangle once the coroutine is suspended
// and submit has returned.
QCoro::Task<> SetupFirstUser::create(QPointer<SetupFirstUser> self, QString username, QString password) {
  // Copied before the first wait, so the later steps do not have to reach into a widget that may
  // be gone.
  const ScreenContext context = self->context_;
  // Has three states: empty for no answer, false for a user not created, true for success. It is
  // shared because createUser writes it and this coroutine reads it afterwards.
  auto created = std::make_shared<std::optional<bool>>();
  auto save = [created, controller = self->controller_, username, password] {
    return createUser(created, controller, username, password);
  };
  FormFieldErrors errors(self->form_);
  auto saving = providers::externalValidation(context.ui, &errors, save, {.persistDialogError = true});
  co_await saving;
  // Stops quietly when the screen was destroyed or hidden in the meantime, or when no answer was
  // stored. The has_value test also has to precede the **created below, which reads the optional's
  // value.
  if (!self || !self->isVisible() || !created->has_value()) co_return;
  if (!**created) {
    if (context.ui.toasts) context.ui.toasts->showError(strings::firstUserFailed, 4);
    co_return;
  }
  // Reached only after a confirmed creation, so that the user list is not kept from before the new
  // user.
  context.container->invalidate(providers::userListProvider);
  auto marking = context.container->notifier(providers::tenantInfoProvider).markSetupCompleted();
  co_await marking;
  // The second wait needs its own check. When the screen has gone by now, the user exists and the
  // marking has been awaited; only the toast and the move to the login are left out.
  if (!self || !self->isVisible()) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(strings::firstUserCreated, 10);
  if (context.ui.navigator) context.ui.navigator->goNamed(routes::userLogin);
}

}  // namespace vx::views
