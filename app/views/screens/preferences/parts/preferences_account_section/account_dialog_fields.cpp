/*
 * Builds the fields and buttons of the user dialogs and runs their server calls. addField and
 * addButtons put their widgets into the dialog's two layouts and name them after the dialog, so
 * the dialog's object name must be set first. runCall ties a call to the form, so that errors can
 * be reported against its fields.
 */
#include "views/screens/preferences/parts/preferences_account_section/account_dialog_fields.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/external_validation.h"
#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"

namespace vx::views::account_dialog {

AppTextField* addField(PreferencesDialog* dialog, AppForm* form, const FieldSpec& spec,
                       std::function<void()> onSubmit) {
  QList<FieldValidator> rules{validators::required()};
  // Only the password flag brings in the minimum length; masked merely hides the typed text. A
  // password thus needs 4 to 24 characters, any other field 1 to 24.
  if (spec.password) rules << validators::minLength(passwordMinLength);
  rules << validators::maxLength(spec.password ? passwordMaxLength : nameMaxLength);
  auto* field = new AppTextField(
      form,
      {.name = spec.name,
       .label = spec.label,
       .labelWidth = 150,
       .labelText = spec.placeholder,
       .obscureText = spec.masked,
       .validator = validators::compose(rules),
       .onSubmitted = onSubmit ? std::function<void(const QString&)>([onSubmit](const QString&) { onSubmit(); })
                               : std::function<void(const QString&)>()},
      dialog);
  // Gives names such as "createUser.username", which stay distinct between dialogs that share a
  // field name.
  field->setObjectName(dialog->objectName() + QLatin1Char('.') + spec.name);
  field->setAccessibleName(spec.label.trimmed());
  dialog->content()->addWidget(field);
  return field;
}

void addButtons(PreferencesDialog* dialog, const QString& action, bool destructive, std::function<void()> onAction) {
  // The handler holds a guarded pointer, so a press that arrives after the dialog is destroyed
  // does nothing.
  QPointer<PreferencesDialog> guarded(dialog);
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = preferences_strings::cancel,
                                .onPressed =
                                    [guarded] {
                                      if (guarded) guarded->close();
                                    }},
                               dialog);
  cancel->setObjectName(dialog->objectName() + QStringLiteral(".cancel"));
  auto* act = new AppButton(destructive ? ButtonType::destructive : ButtonType::primary,
                            {.text = action, .onPressed = std::move(onAction)}, dialog);
  act->setObjectName(dialog->objectName() + QStringLiteral(".submit"));
  dialog->buttons()->addStretch();
  dialog->buttons()->addWidget(cancel);
  dialog->buttons()->addWidget(act);
}

QCoro::Task<bool> runCall(ScreenContext context, QPointer<AppForm> form, std::function<QCoro::Task<>()> call) {
  // The task receives the address of this local, so it is awaited here. Returning it to the caller
  // instead would destroy the error sink while the call still needs it.
  FormFieldErrors errors(form);
  auto running = providers::externalValidation(context.ui, &errors, std::move(call));
  co_return co_await running;
}

}  // namespace vx::views::account_dialog
