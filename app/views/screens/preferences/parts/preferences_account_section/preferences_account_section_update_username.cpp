#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_update_username.h"

#include <QVBoxLayout>
#include <memory>

#include "data_layer/models/user.h"
#include "providers/last_user_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/user_list_provider.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/preferences_account_section/account_dialog_fields.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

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
  if (!form_->saveAndValidate()) return;
  spawn(rename(QPointer<PreferencesAccountSectionUpdateUsername>(this), context_, username_, currentUsername_,
               form_->value(QStringLiteral("username")).toString()));
}

namespace {

// False when the service knows no user of the old name.
QCoro::Task<> renameUser(std::shared_ptr<bool> found, QString username, QString newName) {
  User probe;
  auto fetching = probe.fetchByName(username);
  User user = co_await fetching;
  *found = user.id.has_value();
  if (!*found) co_return;
  user.username = newName;
  // The stored password stays as it is.
  user.encryptPassword = std::nullopt;
  user.password = std::nullopt;
  user.passwordConfirmation = std::nullopt;
  auto updating = user.update();
  co_await updating;
}

}  // namespace

QCoro::Task<> PreferencesAccountSectionUpdateUsername::rename(QPointer<PreferencesAccountSectionUpdateUsername> self,
                                                              ScreenContext context, QString username,
                                                              QString currentUsername, QString newName) {
  auto found = std::make_shared<bool>(false);
  auto call = [found, username, newName] { return renameUser(found, username, newName); };
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  if (!co_await running) co_return;
  if (!*found) {
    if (self)
      if (FormFieldState* field = self->form_->field(QStringLiteral("username"))) field->invalidate(ps::userNotFound);
    co_return;
  }
  if (currentUsername == username) {
    auto remember = context.container->notifier(providers::lastUserProvider).set(newName);
    co_await remember;
  }
  context.container->notifier(providers::officeVisitNeedsRefreshProvider).set(true);
  context.container->invalidate(providers::userListProvider);
  if (!self) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::userRenamed.arg(username, newName), 5);
  self->close();
}

}  // namespace vx::views
