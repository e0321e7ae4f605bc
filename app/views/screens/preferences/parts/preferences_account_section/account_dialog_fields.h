#pragma once

// What the user dialogs of the account section share: their text fields, the length rules of
// user names and passwords, and the run of a dialog's server call behind the loading view.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppTextField;
class PreferencesDialog;

namespace account_dialog {

inline constexpr int nameMaxLength = 24;
inline constexpr int passwordMinLength = 4;
inline constexpr int passwordMaxLength = 24;

struct FieldSpec {
  QString name;
  QString label;
  QString placeholder;
  bool masked = false;
  bool password = false;  // at least 4 characters
};

// A dialog's field: required, at most 24 characters (passwords at least 4), checked on submit;
// Enter submits when `onSubmit` is given.
AppTextField* addField(PreferencesDialog* dialog, AppForm* form, const FieldSpec& spec, std::function<void()> onSubmit);
// "Cancel" (secondary) and the dialog's action button.
void addButtons(PreferencesDialog* dialog, const QString& action, bool destructive, std::function<void()> onAction);

// Runs `call` inside externalValidation with the dialog's form; true when it succeeded.
QCoro::Task<bool> runCall(ScreenContext context, QPointer<AppForm> form, std::function<QCoro::Task<>()> call);

// A dialog's call whose action answers a value: the value is kept in `into` once it arrives.
template <class T>
QCoro::Task<> storeOutcome(QCoro::Task<T> action, std::shared_ptr<T> into) {
  *into = co_await std::move(action);
}

}  // namespace account_dialog
}  // namespace vx::views
