/*
 * Asks for confirmation before a report template is removed, and carries the removal out. The
 * constructor only builds the card; pressing the destructive button goes through submit() to the
 * static coroutine remove(), which runs the provider's destroy under external validation. The
 * coroutine works on its own copies and knows the dialog just by a QPointer, so the removal, the
 * callback and the toast do not depend on the dialog staying open.
 */
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_delete.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/external_validation.h"
#include "providers/report_templates_provider.h"
#include "utils/spawn.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

constexpr int titleMaxWidth = 400;

QCoro::Task<> destroyTemplate(ScreenContext context, QString templateId) {
  auto removing = context.container->notifier(providers::reportTemplatesProvider).destroy(templateId);
  co_await removing;
}

}  // namespace

// The title reads `name` while the base is built, before the member list moves it away; from then
// on only name_ holds the text, so the body uses that.
PreferenceReportTemplateSectionDelete::PreferenceReportTemplateSectionDelete(const ScreenContext& context, QString name,
                                                                             QString templateId,
                                                                             std::function<void()> onDeleted,
                                                                             QWidget* parent)
    : PreferencesDialog(QStringLiteral("deleteReportTemplate"), ps::deleteTemplateTitle + name, true, 400, parent),
      context_(context),
      name_(std::move(name)),
      templateId_(std::move(templateId)),
      onDeleted_(std::move(onDeleted)) {
  title()->setMaximumWidth(titleMaxWidth);
  auto* text = AppText::caption(ps::deleteTemplateText.arg(name_), {.textAlign = Qt::AlignJustify}, this);
  text->setObjectName(QStringLiteral("deleteReportTemplate.text"));
  content()->addWidget(text);
  auto* cancel = new AppButton(ButtonType::secondary, {.text = ps::cancel, .onPressed = [this] { close(); }}, this);
  cancel->setObjectName(QStringLiteral("deleteReportTemplate.cancel"));
  auto* remove = new AppButton(ButtonType::destructive,
                               {.text = ps::deleteTemplateButton, .onPressed = [this] { submit(); }}, this);
  remove->setObjectName(QStringLiteral("deleteReportTemplate.submit"));
  remove->setAccessibleName(ps::deleteTemplateButton);
  buttons()->addStretch();
  buttons()->addWidget(cancel);
  buttons()->addWidget(remove);
  buttons()->addStretch();
}

void PreferenceReportTemplateSectionDelete::submit() {
  spawn(remove(QPointer<PreferenceReportTemplateSectionDelete>(this), context_, name_, templateId_, onDeleted_));
}

// The callback comes before the look at `self`: the caller learns of the deletion even if the
// dialog has gone, and a callback that destroys the dialog is caught by the check after it.
QCoro::Task<> PreferenceReportTemplateSectionDelete::remove(QPointer<PreferenceReportTemplateSectionDelete> self,
                                                            ScreenContext context, QString name, QString templateId,
                                                            std::function<void()> onDeleted) {
  auto call = [context, templateId] { return destroyTemplate(context, templateId); };
  // There is no form here to attach field errors to, hence the null. When the call does not
  // succeed the coroutine ends: no callback, no toast, and the dialog is not closed.
  auto running = providers::externalValidation(context.ui, nullptr, call, {.persistDialogError = true});
  if (!co_await running) co_return;
  if (onDeleted) onDeleted();
  const QString toast = ps::templateDeleted.arg(name);
  if (self) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(toast, 5);
    self->close();
  } else if (context.ui.toasts) {
    context.ui.toasts->showTips(toast, 5);
  }
}

}  // namespace vx::views
