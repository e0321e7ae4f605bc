/*
 * Asks for the current password and a new one typed twice, and changes the password of the user
 * given at construction. submit() validates the form and passes copies of the values to the
 * change() coroutine, which closes the dialog after a successful call. Unlike the rename and
 * delete dialogs it has no separate outcome to look at: the call either succeeds or fails.
 */
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_update_user_password.h"

#include <QVBoxLayout>

#include "providers/user_actions.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/preferences_account_section/account_dialog_fields.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

PreferencesAccountSectionUpdateUserPassword::PreferencesAccountSectionUpdateUserPassword(const ScreenContext& context,
                                                                                         QString username,
                                                                                         QWidget* parent)
    : PreferencesDialog(QStringLiteral("updatePassword"), ps::updateUserTitle + username, true, 450, parent),
      context_(context),
      username_(std::move(username)),
      form_(new AppForm(this)) {
  // Uses the member, since the username parameter was moved into it; the title was built earlier,
  // while the parameter was still whole.
  content()->addWidget(AppText::body(ps::updatePasswordText.arg(username_), {}, this));
  const auto submitNow = [this] { submit(); };
  // Masked but not flagged as a password, so the minimum of 4 characters is not applied to it. An
  // existing password of 3 characters can still be entered here, while the two new ones need at
  // least 4.
  account_dialog::addField(
      this, form_, {QStringLiteral("current_password"), ps::currentPasswordLabel, ps::enterCurrentPassword, true},
      submitNow);
  account_dialog::addField(this, form_, {QStringLiteral("password"), ps::newPasswordLabel, ps::newPassword, true, true},
                           submitNow);
  account_dialog::addField(
      this, form_, {QStringLiteral("password_confirmation"), ps::repeatPasswordLabel, ps::newPasswordAgain, true, true},
      submitNow);
  account_dialog::addButtons(this, ps::changePasswordButton, false, submitNow);
}

void PreferencesAccountSectionUpdateUserPassword::submit() {
  if (!form_->saveAndValidate()) return;
  // The order differs from the one on screen: new password, repetition, then current password. All
  // are plain QStrings, so the compiler would not notice a swap.
  spawn(change(QPointer<PreferencesAccountSectionUpdateUserPassword>(this), context_, username_,
               form_->value(QStringLiteral("password")).toString(),
               form_->value(QStringLiteral("password_confirmation")).toString(),
               form_->value(QStringLiteral("current_password")).toString()));
}

QCoro::Task<> PreferencesAccountSectionUpdateUserPassword::change(
    QPointer<PreferencesAccountSectionUpdateUserPassword> self, ScreenContext context, QString username,
    QString password, QString confirmation, QString current) {
  // The call owns copies of the strings and never touches the dialog, which may close while it
  // runs.
  auto call = [username, password, confirmation, current] {
    return providers::changeUserPassword(username, password, confirmation, current);
  };
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  // The await stands on the left so that self is tested after the wait; tested before it, the
  // pointer could become null in between.
  if (!co_await running || !self) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::passwordUpdated.arg(username), 5);
  self->close();
}

}  // namespace vx::views
