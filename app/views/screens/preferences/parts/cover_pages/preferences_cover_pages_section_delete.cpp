/*
 * Asks for confirmation and then deletes a report cover page. The delete button starts a detached
 * coroutine that runs the deletion through externalValidation, while a shared flag carries back
 * whether the page was really removed. That flag decides on the toast, and the dialog closes once
 * the validated call has succeeded. The default cover page setting and the report templates are
 * brought up to date as part of the deletion.
 */
#include "views/screens/preferences/parts/cover_pages/preferences_cover_pages_section_delete.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "providers/database_preferences_provider.h"
#include "providers/external_validation.h"
#include "providers/multiple_attachments_provider.h"
#include "providers/report_templates_provider.h"
#include "utils/spawn.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

const QString coverFlag = QStringLiteral("report cover page");
const QString defaultSetting = QStringLiteral("default_cover_page_id");

// Deletes the page of `id` if the list still holds it; clears the default when it was this page.
QCoro::Task<> deleteCover(ScreenContext context, QString id, std::shared_ptr<bool> deleted) {
  auto& container = *context.container;
  const auto map = container.read(providers::databasePreferencesProvider);
  // Determined before the deletion, since awaiting it gives the settings time to change.
  const bool wasDefault =
      map.valueOrNull() && storedSetting(*map.valueOrNull(), defaultSetting).value_or(QString()) == id;
  auto removing = container.notifier(providers::multipleAttachmentsProvider(coverFlag)).destroyById(id);
  *deleted = co_await removing;
  // Without a deletion, the default setting and the templates stay untouched.
  if (!*deleted) co_return;
  if (wasDefault) {
    auto clearing = container.notifier(providers::databasePreferencesProvider).updateValue(defaultSetting, QString());
    co_await clearing;
  }
  // A template whose cover page this was shows it no longer.
  container.invalidate(providers::reportTemplatesProvider);
}

}  // namespace

// The base class is built first, so the title can still use `name` before it is moved into the
// member. In the body `name` is moved from, and `name_` must be used.
PreferencesCoverPagesSectionDelete::PreferencesCoverPagesSectionDelete(const ScreenContext& context,
                                                                       QString attachmentId, QString name,
                                                                       QWidget* parent)
    : PreferencesDialog(QStringLiteral("deleteCoverPage"), ps::deleteCoverTitle + name, true, 400, parent),
      context_(context),
      attachmentId_(std::move(attachmentId)),
      name_(std::move(name)) {
  auto* text = AppText::caption(ps::deleteCoverText.arg(name_), {}, this);
  text->setObjectName(QStringLiteral("deleteCoverPage.text"));
  content()->addWidget(text);
  QPointer<PreferencesCoverPagesSectionDelete> self(this);
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = ps::cancel,
                                .onPressed =
                                    [self] {
                                      if (self) self->close();
                                    }},
                               this);
  cancel->setObjectName(QStringLiteral("deleteCoverPage.cancel"));
  auto* remove =
      new AppButton(ButtonType::destructive, {.text = ps::deleteButton, .onPressed = [this] { submit(); }}, this);
  remove->setObjectName(QStringLiteral("deleteCoverPage.submit"));
  remove->setAccessibleName(ps::deleteCover + name_);
  buttons()->addStretch();
  buttons()->addWidget(cancel);
  buttons()->addWidget(remove);
  buttons()->addStretch();
}

// Passes copies of the id and name along with a guarded pointer, so the deletion can finish even
// if the dialog is destroyed meanwhile.
void PreferencesCoverPagesSectionDelete::submit() {
  spawn(remove(QPointer<PreferencesCoverPagesSectionDelete>(this), context_, attachmentId_, name_));
}

QCoro::Task<> PreferencesCoverPagesSectionDelete::remove(QPointer<PreferencesCoverPagesSectionDelete> self,
                                                         ScreenContext context, QString id, QString name) {
  // Shared between this coroutine and the call. It starts false, and so stays false if the call
  // never gets as far as deleting.
  auto deleted = std::make_shared<bool>(false);
  // deleteCover takes its arguments by value, so the running task holds its own copies and does
  // not depend on the lambda's captures.
  auto call = [context, id, deleted] { return deleteCover(context, id, deleted); };
  auto running = providers::externalValidation(context.ui, nullptr, call, {.persistDialogError = true});
  // When the validation answers false the dialog stays open. The second test covers a dialog
  // destroyed during the wait.
  if (!co_await running || !self) co_return;
  // The toast needs a real deletion and a toast host; closing needs neither, so a page that was
  // not deleted closes the dialog silently.
  if (*deleted && self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::coverDeleted.arg(name), 5);
  self->close();
}

}  // namespace vx::views
