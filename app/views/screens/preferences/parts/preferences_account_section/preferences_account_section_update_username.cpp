/*
 * Asks for a new name and renames the user given at construction. submit() validates the form and
 * starts the rename() coroutine with the old name, the logged-in user's name and the new one. As
 * in the delete dialog, a call can succeed without a change, so the stored UserChange is checked
 * before the dialog closes. A refused rename is shown at the field, where the name can be
 * corrected and sent again.
 */
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_update_username.h"

#include <QVBoxLayout>
#include <memory>

#include "providers/user_actions.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/preferences_account_section/account_dialog_fields.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

// The upper case is for the heading alone; username_ keeps the name as it was given, and that
// spelling is the one sent with the call.
PreferencesAccountSectionUpdateUsername::PreferencesAccountSectionUpdateUsername(const ScreenContext& context,
                                                                                 QString username,
                                                                                 QString currentUsername,
                                                                                 QWidget* parent)
    : PreferencesDialog(QStringLiteral("updateUsername"), ps::updateUserHeading + username.toUpper(), false, 400,
                        parent),
      context_(context),
      username_(std::move(username)),
      currentUsername_(std::move(currentUsername)),
      form_(new AppForm(this)) {
  content()->addWidget(AppText::body(ps::updateUsernameText, {}, this));
  const auto submitNow = [this] { submit(); };
  account_dialog::addField(this, form_, {QStringLiteral("username"), ps::usernameLabel, ps::enterNewUsername},
                           submitNow);
  account_dialog::addButtons(this, ps::changeUsername, false, submitNow);
}

void PreferencesAccountSectionUpdateUsername::submit() {
  // A failed check ends here, before any call is started.
  if (!form_->saveAndValidate()) return;
  spawn(rename(QPointer<PreferencesAccountSectionUpdateUsername>(this), context_, username_, currentUsername_,
               form_->value(QStringLiteral("username")).toString()));
}

QCoro::Task<> PreferencesAccountSectionUpdateUsername::rename(QPointer<PreferencesAccountSectionUpdateUsername> self,
                                                              ScreenContext context, QString username,
                                                              QString currentUsername, QString newName) {
  // Held jointly with the call, which writes it through storeOutcome. Starting from notFound means
  // that only an explicit done counts as success.
  auto outcome = std::make_shared<providers::UserChange>(providers::UserChange::notFound);
  state::ProviderContainer* container = context.container;
  // Everything is captured by value, so the call needs nothing from the dialog. The container is
  // captured as a bare pointer and must outlive the call.
  auto call = [outcome, container, username, currentUsername, newName] {
    return account_dialog::storeOutcome(providers::renameUser(*container, username, currentUsername, newName), outcome);
  };
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  // When the call fails, outcome was not filled in, so it is not read.
  if (!co_await running) co_return;
  // Each result other than done gets the same message, so a new UserChange value would also be
  // shown as a user not found.
  if (*outcome != providers::UserChange::done) {
    if (self)
      if (FormFieldState* field = self->form_->field(QStringLiteral("username"))) field->invalidate(ps::userNotFound);
    co_return;
  }
  if (!self) co_return;
  // Names both the old and the new name, and runs while the dialog's context_ can still be
  // reached.
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::userRenamed.arg(username, newName), 5);
  self->close();
}

}  // namespace vx::views
