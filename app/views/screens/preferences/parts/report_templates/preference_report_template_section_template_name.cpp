/*
 * Lets the user type a report template's name and saves it, as a new template or over an existing
 * one, depending on whether a template id is held. The Save button and the field's own submit both
 * reach submit(), which validates the form and starts the static coroutine save(). The notifier's
 * answer travels back through a shared optional and is handed to the submit callback before the
 * dialog closes and the toast appears. Cancelling, by button or by the close cross, runs the
 * cancel callback and closes.
 */
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_template_name.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "providers/external_validation.h"
#include "providers/report_templates_provider.h"
#include "utils/spawn.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

const QString nameField = QStringLiteral("name");

// The validated call hands back no id of its own, so the id is left in `result`, shared with
// save(), which reads it once the validation has finished.
QCoro::Task<> saveName(ScreenContext context, QString name, std::optional<QString> templateId,
                       std::shared_ptr<std::optional<QString>> result) {
  auto saving = context.container->notifier(providers::reportTemplatesProvider).saveName(name, templateId);
  *result = co_await saving;
}

}  // namespace

// The title is chosen while the base is built, before the member list moves the id away: with an
// id it ends in the current name, without one it is the create title.
PreferenceReportTemplateSectionTemplateName::PreferenceReportTemplateSectionTemplateName(
    const ScreenContext& context, std::optional<QString> name, std::optional<QString> templateId, OnSubmit onSubmit,
    std::function<void()> onCancel, QWidget* parent)
    : PreferencesDialog(QStringLiteral("reportTemplateName"),
                        templateId ? ps::editTemplateTitle + name.value_or(QString()) : ps::createTemplateTitle, true,
                        450, parent),
      context_(context),
      templateId_(std::move(templateId)),
      onSubmit_(std::move(onSubmit)),
      onCancel_(std::move(onCancel)),
      form_(new AppForm(this)) {
  auto* field = new AppTextField(
      form_,
      {.name = nameField,
       .initialValue = name,
       .label = ps::templateNameField,
       .labelText = ps::enterHere,
       .width = 200,
       .validator = validators::compose({validators::required(), validators::maxLength(nameMaxLength)}),
       .onSubmitted = [this](const QString&) { submit(); }},
      this);
  field->setObjectName(QStringLiteral("reportTemplateName.name"));
  field->setAccessibleName(ps::templateNameField);
  content()->addWidget(field, 0, Qt::AlignLeft);
  auto* cancelButton =
      new AppButton(ButtonType::secondary, {.text = ps::cancel, .onPressed = [this] { cancel(); }}, this);
  cancelButton->setObjectName(QStringLiteral("reportTemplateName.cancel"));
  auto* saveButton = new AppButton(ButtonType::primary, {.text = ps::save, .onPressed = [this] { submit(); }}, this);
  saveButton->setObjectName(QStringLiteral("reportTemplateName.submit"));
  buttons()->addStretch();
  buttons()->addWidget(cancelButton);
  buttons()->addWidget(saveButton);
}

void PreferenceReportTemplateSectionTemplateName::cancel() {
  // The callback may destroy the dialog, so close() runs only if it is still there.
  QPointer<PreferenceReportTemplateSectionTemplateName> self(this);
  if (onCancel_) onCancel_();
  if (self) close();
}

void PreferenceReportTemplateSectionTemplateName::submit() {
  if (!form_->saveAndValidate()) return;
  spawn(save(QPointer<PreferenceReportTemplateSectionTemplateName>(this), context_, form_->value(nameField).toString(),
             templateId_));
}

QCoro::Task<> PreferenceReportTemplateSectionTemplateName::save(
    QPointer<PreferenceReportTemplateSectionTemplateName> self, ScreenContext context, QString name,
    std::optional<QString> templateId) {
  auto result = std::make_shared<std::optional<QString>>();
  // Lives in this coroutine's frame, because the validation gets its address and may use it until
  // the await below returns.
  FormFieldErrors errors(self ? FormKey(self->form_) : FormKey());
  auto call = [context, name, templateId, result] { return saveName(context, name, templateId, result); };
  auto running = providers::externalValidation(context.ui, &errors, call, {.persistDialogError = true});
  if (!co_await running || !self) co_return;
  // Copied first: the callback may destroy the dialog, and the member with it, while it runs; the
  // next line then stops.
  if (const auto onSubmit = self->onSubmit_) onSubmit(*result);
  if (!self) co_return;
  self->close();
  if (self && self->context_.ui.toasts)
    self->context_.ui.toasts->showTips(ps::templateSaved.arg(name, templateId ? ps::updated : ps::created), 5);
}

}  // namespace vx::views
