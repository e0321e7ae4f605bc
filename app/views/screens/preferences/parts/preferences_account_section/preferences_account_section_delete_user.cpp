/*
 * Asks for confirmation and then deletes the named user. The button leads through submit() to the
 * remove() coroutine, which gets two answers: whether the call ran without failing, and a
 * UserChange that says what it did. Only the value done closes the dialog.
 */
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_delete_user.h"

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

PreferencesAccountSectionDeleteUser::PreferencesAccountSectionDeleteUser(const ScreenContext& context, QString username,
                                                                         QString currentUsername, QWidget* parent)
    : PreferencesDialog(QStringLiteral("deleteUser"), ps::deleteUserTitle + username, true, 400, parent),
      context_(context),
      username_(std::move(username)),
      currentUsername_(std::move(currentUsername)),
      form_(new AppForm(this)) {
  // Reads the member username_, as the parameter has been moved from by now. The title could still
  // use the parameter because the base class is initialised before the members.
  auto* text = AppText::body(ps::deleteUserText.arg(username_), {}, this);
  text->setObjectName(QStringLiteral("deleteUser.text"));
  content()->addWidget(text);
  account_dialog::addButtons(this, ps::deleteUserOf + username_, true, [this] { submit(); });
}

void PreferencesAccountSectionDeleteUser::submit() {
  spawn(remove(QPointer<PreferencesAccountSectionDeleteUser>(this), context_, username_, currentUsername_));
}

QCoro::Task<> PreferencesAccountSectionDeleteUser::remove(QPointer<PreferencesAccountSectionDeleteUser> self,
                                                          ScreenContext context, QString username,
                                                          QString currentUsername) {
  // Shared by this coroutine and the call that fills it, so it lives as long as either needs it.
  // It starts as notFound, so a result that was never stored cannot pass for a deletion.
  auto outcome = std::make_shared<providers::UserChange>(providers::UserChange::notFound);
  state::ProviderContainer* container = context.container;
  auto call = [outcome, container, username, currentUsername] {
    return account_dialog::storeOutcome(providers::deleteUser(*container, username, currentUsername), outcome);
  };
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  // False means the call itself failed, so outcome holds no answer worth reading.
  if (!co_await running) co_return;
  // The call succeeded but deleted nothing. Here notFound gets its own message, and any other
  // value is shown as the attempt to delete oneself; the dialog stays open in both cases.
  if (*outcome != providers::UserChange::done) {
    if (self && self->context_.ui.toasts)
      self->context_.ui.toasts->showError(*outcome == providers::UserChange::notFound ? ps::userNotFound
                                                                                      : ps::cannotDeleteYourself);
    co_return;
  }
  // Past this point the user is deleted, whether or not the dialog is still there to report it.
  if (!self) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::userDeleted.arg(username), 5);
  self->close();
}

}  // namespace vx::views
