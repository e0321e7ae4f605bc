/*
 * Runs the two password screens, which both send their request through
 * providers::externalValidation() with a FormFieldErrors bound to their form. What follows a
 * successful reply lives in the free coroutines changeAndFinish() and requestReset(), which hold
 * the screen only by QPointer, as it may be closed during the wait. The change screen is built
 * once in its constructor, while the reset screen builds its content anew for each remembered
 * user.
 */
#include "views/screens/account/password_screens.h"

#include <QPointer>
#include <QVBoxLayout>

#include "providers/account_actions.h"
#include "providers/external_validation.h"
#include "providers/last_user_provider.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_page.h"
#include "views/screens/account/account_strings.h"
#include "views/screens/account/account_widgets.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {
namespace {

QString lengthMessage(const char* prefix, int length) {
  return QString::fromLatin1(prefix) + QString::number(length) + QLatin1Char('.');
}

// Tests the rules in order and returns the first message that applies, or nothing for a valid
// entry. Both bounds are allowed: 7 characters fail, 8 and 255 pass, 256 fail. Each field is
// judged alone; whether the two entries agree is not looked at here.
FieldValidator passwordRules() {
  const int low = PasswordChangeScreen::minLength;
  const int high = PasswordChangeScreen::maxLength;
  return [low, high](const FieldValue& value) -> std::optional<QString> {
    const QString text = value.toString();
    if (text.isEmpty()) return QStringLiteral("This field cannot be empty.");
    if (text.size() < low) return lengthMessage("Value must have a length greater than or equal to ", low);
    if (text.size() > high) return lengthMessage("Value must have a length less than or equal to ", high);
    return std::nullopt;
  };
}

// Takes everything by value, as it runs on after the caller has returned. A refusal leaves by
// exception at the first co_await, so the window, the page and the logged-in state stay as they
// were.
QCoro::Task<> changeAndFinish(QPointer<QWidget> screen, ScreenContext context, QString password, QString confirmation) {
  auto change = providers::changePassword(std::move(password), std::move(confirmation));
  co_await std::move(change);
  // If the user left the screen during the request, the password is changed but nobody is taken
  // into the main window.
  if (!screen || !screen->isVisible()) co_return;
  configureNormalSizeWindow(*context.container);
  // Asked again because reshaping the window may have closed or hidden the screen.
  if (!screen || !screen->isVisible()) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(strings::changeDone, 10);
  if (context.ui.navigator) context.ui.navigator->pushNamed(routes::patientSearch);
  // Comes last, so that the login counts as complete only once the window has its normal shape and
  // the next page was asked for.
  setLoggedIn(true);
}

// The screen's form has no fields: externalValidation toasts any field error of the reply.
QCoro::Task<> requestReset(QPointer<QWidget> screen, ScreenContext context, QString username) {
  auto request = providers::requestPasswordReset(std::move(username));
  const QString message = co_await std::move(request);
  // Only a deleted screen stops the rest here; a hidden one still gives the message and opens the
  // login, unlike in changeAndFinish().
  if (!screen) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(message, int(PasswordResetScreen::messageTime.count()));
  if (context.ui.navigator) context.ui.navigator->pushNamed(routes::userLogin);
}

}  // namespace

PasswordChangeScreen::PasswordChangeScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), form_(new AppForm(this)) {
  setObjectName(QStringLiteral("passwordChange"));
  account::makeWhitePage(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::ml);
  column->setSpacing(0);
  column->addWidget(new Logo(logoHeight, this), 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);
  column->addWidget(
      AppText::h3(strings::changeTitle, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this));
  column->addSpacing(theme::space::m);
  // Gives 280, a constant, where the user login derives its widths from the actual window.
  const double fieldWidth = 560 / 2.0;
  // Captures the constructor's locals by reference and so must not be kept beyond it; the
  // onSubmitted callback it hands out captures only `this`.
  auto field = [&](const QString& name, const QString& label) {
    auto* f = new AppTextField(form_,
                               {.name = name,
                                .labelText = label,
                                .obscureText = true,
                                .autofocus = name == QLatin1String("password"),
                                .maxLength = maxLength,
                                .width = fieldWidth,
                                .validator = passwordRules(),
                                .onSubmitted = [this](const QString&) { submit(); }},
                               this);
    f->setObjectName(QStringLiteral("passwordChange.") + name);
    f->editor()->setAccessibleName(label);
    column->addWidget(f, 0, Qt::AlignHCenter);
  };
  // submit() reads the entries under these field names, so both places must change together.
  field(QStringLiteral("password"), strings::changeNewPassword);
  // The gaps below the fields give way first when both fields show a two-line message in the
  // 324-high window.
  column->addSpacerItem(new QSpacerItem(0, theme::space::m, QSizePolicy::Minimum, QSizePolicy::Preferred));
  field(QStringLiteral("password_confirmation"), strings::changeConfirmPassword);
  column->addSpacerItem(new QSpacerItem(0, theme::space::xl, QSizePolicy::Minimum, QSizePolicy::Preferred));
  auto* change =
      new AppButton(ButtonType::primary, {.text = strings::changeSubmit, .onPressed = [this] { submit(); }}, this);
  change->setObjectName(QStringLiteral("passwordChange.submit"));
  change->setAccessibleName(strings::changeSubmit);
  column->addWidget(change, 0, Qt::AlignHCenter);
  column->addSpacerItem(new QSpacerItem(0, theme::space::m, QSizePolicy::Minimum, QSizePolicy::Preferred));
  column->addWidget(AppText::caption(strings::changeNote, {.textAlign = Qt::AlignHCenter}, this));
  // Takes the height left over, which keeps the column at the top when no messages are shown.
  column->addStretch();
  // Filled by addTopRightControls() before makeCloseButton() reads it: since C++17 the object a
  // method is called on is evaluated before the arguments.
  QWidget* controls = nullptr;
  account::addTopRightControls(this, controls)
      ->addWidget(account::makeCloseButton(context_, QStringLiteral("passwordChange.close"), controls));
}

// Serves both the button and the Enter key in either field. An invalid form sends nothing.
void PasswordChangeScreen::submit() {
  if (!form_->saveAndValidate()) return;
  const QString password = form_->value(QStringLiteral("password")).toString();
  const QString confirmation = form_->value(QStringLiteral("password_confirmation")).toString();
  // The lambda captures nothing and gets its values as parameters, because parameters are copied
  // into the coroutine's frame. Captures would live in the lambda object, which is gone at the end
  // of this statement while the coroutine still waits.
  spawn([](ScreenContext context, QPointer<QWidget> self, FormKey form, QString password,
           QString confirmation) -> QCoro::Task<> {
    // Lives in the coroutine's frame across the wait, so the pointer passed on stays valid until
    // the validation ends.
    FormFieldErrors errors(form);
    auto validation = providers::externalValidation(
        context.ui, &errors,
        [self, context, password, confirmation] { return changeAndFinish(self, context, password, confirmation); },
        {.persistDialogError = true});
    co_await std::move(validation);
  }(context_, QPointer<QWidget>(this), form_, password, confirmation));
}

PasswordResetScreen::PasswordResetScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { render(); }),
      form_(new AppForm(this)) {
  setObjectName(QStringLiteral("passwordReset"));
  account::makeWhitePage(this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(theme::space::xxxl, theme::space::xl, theme::space::xxxl, theme::space::xl);
  slot_ = new StateSlot(this);
  page->addWidget(slot_);
  QWidget* controls = nullptr;
  account::addTopRightControls(this, controls)
      ->addWidget(account::makeCloseButton(context_, QStringLiteral("passwordReset.close"), controls));
  // The first render is started only now because render() needs slot_.
  watcher_.rebuildNow();
}

// Runs at the start and again as the watcher's callback.
void PasswordResetScreen::render() {
  const state::AsyncValue<std::optional<QString>> name = watcher_.watch(providers::lastUserProvider);
  // False means that the slot shows something else in place of the content, such as loading or a
  // failure, so the value must not be read.
  if (!slot_->showAsyncState(context_, name)) return;
  // Set before show(), because buildContent() reads it for the heading. Without a remembered user
  // it is empty and the slot's key is just "name:".
  username_ = name.value().value_or(QString());
  // Another remembered user is another page.
  slot_->show(QStringLiteral("name:") + username_, [this] { return buildContent(); });
}

// The stretch factors 2, 5 and 3 share the spare height between warning, text and buttons; the
// heading has none and keeps its own height.
QWidget* PasswordResetScreen::buildContent() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("passwordReset.content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  auto* warning = new KitIcon(KitGlyph::warningRounded, 56, warningAmberColor, content);
  warning->setObjectName(QStringLiteral("passwordReset.warning"));
  column->addWidget(warning, 2, Qt::AlignHCenter);
  auto* heading = AppText::h3(username_, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, content);
  heading->setObjectName(QStringLiteral("passwordReset.username"));
  column->addWidget(heading);
  auto* text = AppText::body(strings::resetParagraph1 + QStringLiteral("\n") + strings::resetParagraph2,
                             {.textAlign = Qt::AlignHCenter}, content);
  column->addWidget(text, 5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* keep = new AppButton(ButtonType::secondary,
                             {.text = strings::resetKeep,
                              .onPressed =
                                  [this] {
                                    // Goes back to the page below without sending anything.
                                    if (context_.router) context_.router->pop();
                                  }},
                             content);
  keep->setObjectName(QStringLiteral("passwordReset.keep"));
  keep->setAccessibleName(strings::resetKeep);
  buttons->addWidget(keep);
  buttons->addStretch();
  auto* set =
      new AppButton(ButtonType::primary, {.text = strings::resetSet, .onPressed = [this] { reset(); }}, content);
  set->setObjectName(QStringLiteral("passwordReset.set"));
  set->setAccessibleName(strings::resetSet);
  buttons->addWidget(set);
  buttons->addStretch();
  column->addLayout(buttons, 3);
  return content;
}

// Copies the name into the task, so a change of the remembered user during the request does not
// change whose password is reset. The values travel as parameters for the same reason as in
// PasswordChangeScreen::submit().
void PasswordResetScreen::reset() {
  spawn([](ScreenContext context, QPointer<QWidget> self, FormKey form, QString username) -> QCoro::Task<> {
    FormFieldErrors errors(form);
    auto validation = providers::externalValidation(
        context.ui, &errors, [self, context, username] { return requestReset(self, context, username); },
        {.persistDialogError = true});
    co_await std::move(validation);
  }(context_, QPointer<QWidget>(this), form_, username_));
}

}  // namespace vx::views
