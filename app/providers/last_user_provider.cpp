#include "providers/last_user_provider.h"

#include <utility>

#include "providers/user_list_provider.h"
#include "utils/app_preference.h"

namespace vx::providers {

QCoro::Task<std::optional<QString>> LastUser::build(state::Ref ref) {
  const state::AsyncValue<QStringList> users = ref.watch(userListProvider);
  if (const std::optional<QString> stored = AppPreference::get(prefs::username)) co_return *stored;
  // The list's own failure shows on the login; the name is then simply not known.
  if (!users.isData()) co_return std::nullopt;
  if (users.value().isEmpty()) throw NoUserNameError();
  co_return users.value().first();
}

QCoro::Task<> LastUser::set(std::optional<QString> name) {
  const state::Ref r = ref();
  if (!AppPreference::set(prefs::username, name.value_or(QString())))
    throw PreferenceError("the per-machine store did not accept preference_username_key_key");
  r.invalidateSelf();
  co_return;
}

}  // namespace vx::providers
