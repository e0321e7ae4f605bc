/*
 * Collects a user name and a password typed twice, and creates the user from them. Enter in a
 * field and the action button both lead to submit(), which validates the form and starts the
 * create() coroutine with copies of the values. The dialog closes only after the call succeeds;
 * otherwise it stays open with what was typed.
 */
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_create_user.h"

#include <QVBoxLayout>

#include "providers/user_actions.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/preferences_account_section/account_dialog_fields.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

PreferencesAccountSectionCreateUser::PreferencesAccountSectionCreateUser(const ScreenContext& context, QWidget* parent)
    : PreferencesDialog(QStringLiteral("createUser"), ps::addUserHeading, false, 450, parent),
      context_(context),
      form_(new AppForm(this)) {
  content()->addWidget(AppText::body(ps::addUserText, {}, this));
  const auto submitNow = [this] { submit(); };
  account_dialog::addField(this, form_, {QStringLiteral("username"), ps::usernameLabel, ps::enterUsername}, submitNow);
  account_dialog::addField(this, form_, {QStringLiteral("password"), ps::passwordLabel, ps::enterPassword, true, true},
                           submitNow);
  account_dialog::addField(
      this, form_, {QStringLiteral("password_confirmation"), ps::repeatPasswordLabel, ps::passwordAgain, true, true},
      submitNow);
  account_dialog::addButtons(this, ps::addUser, false, submitNow);
}

void PreferencesAccountSectionCreateUser::submit() {
  // Must come before the values are read, since it saves the fields into the form as well as
  // checking them.
  if (!form_->saveAndValidate()) return;
  spawn(create(QPointer<PreferencesAccountSectionCreateUser>(this), context_,
               form_->value(QStringLiteral("username")).toString(), form_->value(QStringLiteral("password")).toString(),
               form_->value(QStringLiteral("password_confirmation")).toString()));
}

// Static, with its parameters by value: the coroutine frame owns copies of them, so it can go on
// after the dialog is destroyed. It reaches the dialog only through self.
QCoro::Task<> PreferencesAccountSectionCreateUser::create(QPointer<PreferencesAccountSectionCreateUser> self,
                                                          ScreenContext context, QString username, QString password,
                                                          QString confirmation) {
  state::ProviderContainer* container = context.container;
  auto call = [container, username, password, confirmation] {
    return providers::createUser(*container, username, password, confirmation);
  };
  // The form pointer is taken before the first suspension, and runCall guards it with a QPointer
  // of its own.
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  if (!co_await running) co_return;
  // The dialog may have gone during the wait. The user has been created by then, and just the
  // message and the closing are skipped.
  if (!self) co_return;
  // The message comes before close(), because it still reads context_ from the dialog.
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::userAdded.arg(username), 5);
  self->close();
}

}  // namespace vx::views
