#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_delete_user.h"

#include <QVBoxLayout>
#include <memory>

#include "data_layer/models/user.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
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
  auto* text = AppText::body(ps::deleteUserText.arg(username_), {}, this);
  text->setObjectName(QStringLiteral("deleteUser.text"));
  content()->addWidget(text);
  account_dialog::addButtons(this, ps::deleteUserOf + username_, true, [this] { submit(); });
}

void PreferencesAccountSectionDeleteUser::submit() {
  spawn(remove(QPointer<PreferencesAccountSectionDeleteUser>(this), context_, username_, currentUsername_));
}

namespace {

enum class Outcome { deleted, notFound, yourself };

QCoro::Task<> deleteUser(std::shared_ptr<Outcome> outcome, QString username, QString currentUsername) {
  User probe;
  auto fetching = probe.fetchByName(username);
  User user = co_await fetching;
  if (!user.id) {
    *outcome = Outcome::notFound;
    co_return;
  }
  if (user.username.value_or(QString()) == currentUsername) {
    *outcome = Outcome::yourself;
    co_return;
  }
  auto removing = user.destroy();
  co_await removing;
  *outcome = Outcome::deleted;
}

}  // namespace

QCoro::Task<> PreferencesAccountSectionDeleteUser::remove(QPointer<PreferencesAccountSectionDeleteUser> self,
                                                          ScreenContext context, QString username,
                                                          QString currentUsername) {
  auto outcome = std::make_shared<Outcome>(Outcome::notFound);
  auto call = [outcome, username, currentUsername] { return deleteUser(outcome, username, currentUsername); };
  auto running = account_dialog::runCall(context, self ? self->form_ : nullptr, call);
  if (!co_await running) co_return;
  if (*outcome != Outcome::deleted) {
    if (self && self->context_.ui.toasts)
      self->context_.ui.toasts->showError(*outcome == Outcome::notFound ? ps::userNotFound : ps::cannotDeleteYourself);
    co_return;
  }
  context.container->invalidate(providers::userListProvider);
  context.container->invalidate(providers::tenantInfoProvider);
  if (!self) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::userDeleted.arg(username), 5);
  self->close();
}

}  // namespace vx::views
