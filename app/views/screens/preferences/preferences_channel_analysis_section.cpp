/*
 * Lets the user edit the text stored for a pair of channel and imbalance. The two dropdowns set
 * channel_ and sign_, select turns the pair into index_, and fillForm loads that entry into the
 * editor's controller. Saving and restoring go through the provider's notifier by index, in
 * coroutines that report the outcome as a toast. A newly delivered list comes back through
 * rebuild, which renews the dropdown's items and refills the editor.
 */
#include "views/screens/preferences/preferences_channel_analysis_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/meridian_information_provider.h"
#include "state/provider_error.h"
#include "utils/constants/colors.h"
#include "utils/json.h"
#include "utils/spawn.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;

PreferencesChannelAnalysisSection::PreferencesChannelAnalysisSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent),
      controller_(quill::createAppQuillController()),
      form_(new AppForm(this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* column = sectionColumn(this);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("channelAnalysisSection.slot"));
  column->addWidget(slot_, 1);
  // Comes last because rebuild needs slot_, and through buildContent also form_ and controller_.
  watcher_.rebuildNow();
}

PreferencesChannelAnalysisSection::~PreferencesChannelAnalysisSection() {
  // The editor lets go of the controller before it goes.
  delete canvas_;
}

// Runs for each change of the list. Loading and error states end the pass early, so the items and
// the editor are only touched when there is data.
void PreferencesChannelAnalysisSection::rebuild() {
  const auto list = watcher_.watch(providers::meridianInformationProvider);
  if (!slot_->showAsyncState(context_, list, {.error = [](const std::exception_ptr& error) -> QWidget* {
                               auto* text = AppText::body(
                                   ps::errorPrefix + state::errorText(state::unwrapProviderError(error)), {}, nullptr);
                               text->setObjectName(QStringLiteral("channelAnalysisSection.error"));
                               return text;
                             }}))
    return;
  AppDropdownField::Items items;
  for (const auto& [abbreviation, shown] :
       context_.container->notifier(providers::meridianInformationProvider).getMeridians())
    items.append({abbreviation, shown});
  slot_->showData([this, items] { return buildContent(items); });
  // Needed besides the builder's argument: content that already exists would otherwise keep the
  // items of an earlier list.
  channels_->setItems(items);
  // A dropdown without a value gets channel_ back if the new items contain it; if none matches, it
  // stays empty.
  if (!channels_->fieldState()->hasValue())
    for (const auto& [value, shown] : items)
      if (value.toString() == channel_) channels_->fieldState()->change(value);
  // Every list delivered (the first, a saved or a restored text) shows in the editor.
  QPointer<PreferencesChannelAnalysisSection> self(this);
  // Queued, so the editor is filled from the event loop after this pass has ended, with the list
  // as it is by then.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) self->fillForm();
      },
      Qt::QueuedConnection);
}

// Starts both dropdowns from channel_ and sign_, so newly built content shows the current choice.
// The controller is owned by the section and only lent to the canvas.
QWidget* PreferencesChannelAnalysisSection::buildContent(const AppDropdownField::Items& channels) {
  auto* root = new QWidget;
  root->setObjectName(QStringLiteral("channelAnalysisSection.content"));
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new PreferenceSectionTitle(ps::customizeInformation, true, root));
  column->addSpacing(theme::space::s);
  column->addWidget(AppText::body(ps::channelAnalysisIntro, {}, root));
  column->addSpacing(theme::space::lMinus);
  auto* pickers = new QHBoxLayout;
  pickers->setSpacing(theme::space::xxxxl);
  channels_ = new AppDropdownField(form_,
                                   {.name = QStringLiteral("channel"),
                                    .items = channels,
                                    .initialValue = channel_,
                                    .label = ps::channelLabel,
                                    .width = 180,
                                    .onChanged =
                                        [this](const FieldValue& value) {
                                          // A cleared dropdown reports an invalid value, which is
                                          // ignored: channel_ and index_ keep the last real
                                          // choice. The imbalance dropdown does the same.
                                          if (value.isValid()) chooseChannel(value.toString());
                                        }},
                                   root);
  channels_->setObjectName(QStringLiteral("channelAnalysisSection.channel"));
  pickers->addWidget(channels_);
  auto* imbalance = new AppDropdownField(
      form_,
      {.name = QStringLiteral("imbalance"),
       .items = {{QStringLiteral("+"), ps::high}, {QStringLiteral("-"), ps::low}, {QStringLiteral("X"), ps::split}},
       .initialValue = sign_,
       .label = ps::imbalanceLabel,
       .width = 180,
       .onChanged =
           [this](const FieldValue& value) {
             if (value.isValid()) chooseImbalance(value.toString());
           }},
      root);
  imbalance->setObjectName(QStringLiteral("channelAnalysisSection.imbalance"));
  pickers->addWidget(imbalance);
  pickers->addStretch();
  column->addLayout(pickers);
  column->addSpacing(theme::space::xl);
  canvas_ = new quill::QuillCanvas({.placeholder = ps::enterChannelInformation, .controller = controller_.get()}, root);
  canvas_->setObjectName(QStringLiteral("channelAnalysisSection.editor"));
  canvas_->editor()->setAccessibleName(ps::enterChannelInformation);
  column->addWidget(canvas_, 1);
  column->addSpacing(theme::space::xl);
  auto* buttons = new QHBoxLayout;
  auto* restore = new AppButton(ButtonType::destructive,
                                {.text = ps::restoreDefaults, .onPressed = [this] { askRestore(); }}, root);
  restore->setObjectName(QStringLiteral("channelAnalysisSection.restore"));
  buttons->addWidget(restore);
  buttons->addStretch();
  // `this->` is needed because the button variable is already in scope inside its own initializer
  // and hides the method of the same name.
  auto* save = new AppButton(ButtonType::primary, {.text = ps::save, .onPressed = [this] { this->save(); }}, root);
  save->setObjectName(QStringLiteral("channelAnalysisSection.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  return root;
}

void PreferencesChannelAnalysisSection::chooseChannel(const QString& abbreviation) {
  channel_ = abbreviation;
  select();
}

void PreferencesChannelAnalysisSection::chooseImbalance(const QString& sign) {
  sign_ = sign;
  select();
}

// Both dropdowns come through here because the index depends on the pair. fillForm, save and the
// restore dialog use index_ as it stands, so code that changes channel_ or sign_ must call this
// afterwards.
void PreferencesChannelAnalysisSection::select() {
  index_ = context_.container->notifier(providers::meridianInformationProvider).getIndex(channel_, sign_);
  fillForm();
}

// Replaces whatever the editor holds, including text typed but not saved. With three entries,
// indexes 0 to 2 load a text, while -1 or 3 gives the empty document.
void PreferencesChannelAnalysisSection::fillForm() {
  const auto list = context_.container->read(providers::meridianInformationProvider);
  const providers::MeridianInformationList* entries = list.valueOrNull();
  // No entry for the choice (or none loaded): an empty editor.
  const bool inside = entries && index_ >= 0 && index_ < entries->size();
  const std::optional<QString> text = inside ? (*entries)[index_].text : std::nullopt;
  // A text that is absent or no delta shows as one plain paragraph (parseDeltaOrPlain).
  controller_->setDelta(text ? quill::parseDeltaOrPlain(text) : quill::documentDelta(Json::array()));
  // A selection kept from a longer text could reach past the end of the new one, so the cursor
  // goes to the start.
  controller_->setSelection({0, 0});
}

// Uses the same range rule as fillForm, so an editor without an entry behind it writes nothing.
// Index and text are taken now; choosing another channel during the write does not redirect it.
void PreferencesChannelAnalysisSection::save() {
  const auto list = context_.container->read(providers::meridianInformationProvider);
  const providers::MeridianInformationList* entries = list.valueOrNull();
  if (!entries || index_ < 0 || index_ >= entries->size()) return;
  spawn(store(QPointer<PreferencesChannelAnalysisSection>(this), context_, index_,
              QString::fromStdString(controller_->delta().dump())));
}

// Needs the section only for the toast: if it is destroyed meanwhile, the write still runs through
// the copied context. A failure of the write becomes an error toast here and is not thrown on to
// the caller.
QCoro::Task<> PreferencesChannelAnalysisSection::store(QPointer<PreferencesChannelAnalysisSection> self,
                                                       ScreenContext context, int index, QString text) {
  std::optional<QString> failure;
  try {
    auto saving = context.container->notifier(providers::meridianInformationProvider).updateText(index, text);
    co_await saving;
  } catch (...) {
    failure = state::errorText(state::unwrapProviderError(std::current_exception()));
  }
  if (!self || !self->context_.ui.toasts) co_return;
  if (failure) self->context_.ui.toasts->showError(ps::channelSaveFailed.arg(*failure));
  else self->context_.ui.toasts->showTips(ps::channelUpdated, 5);
}

// Asks before the stored text is replaced. The callbacks hold QPointers to the dialog and the
// section, since either can be gone when a button is pressed.
void PreferencesChannelAnalysisSection::askRestore() {
  auto* dialog = new PreferencesDialog(QStringLiteral("restoreDefaults"), ps::restoreDefaults, true, 450);
  auto* text = AppText::body(ps::restoreDefaultsText, {.textAlign = Qt::AlignJustify}, dialog);
  text->setObjectName(QStringLiteral("restoreDefaults.text"));
  dialog->content()->addWidget(text);
  QPointer<PreferencesDialog> guarded(dialog);
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = ps::cancel,
                                .onPressed =
                                    [guarded] {
                                      if (guarded) guarded->close();
                                    }},
                               dialog);
  cancel->setObjectName(QStringLiteral("restoreDefaults.cancel"));
  QPointer<PreferencesChannelAnalysisSection> self(this);
  auto* confirm = new AppButton(ButtonType::primary,
                                {.text = ps::yesRestore,
                                 .onPressed =
                                     [self, guarded] {
                                       if (guarded) guarded->close();
                                       // The index is read on confirming, not when the dialog was
                                       // opened.
                                       if (self) spawn(restore(self, self->context_, self->index_));
                                     }},
                                dialog);
  confirm->setObjectName(QStringLiteral("restoreDefaults.submit"));
  dialog->buttons()->addStretch();
  dialog->buttons()->addWidget(cancel);
  dialog->buttons()->addWidget(confirm);
  PreferencesDialog::open(this, dialog);
}

// Has three outcomes: an exception gives an error toast, an empty result ends silently, and a
// restored text gives a success toast. Only the last one refills the editor, so text being typed
// survives the other two.
QCoro::Task<> PreferencesChannelAnalysisSection::restore(QPointer<PreferencesChannelAnalysisSection> self,
                                                         ScreenContext context, int index) {
  std::optional<QString> failure;
  std::optional<QString> restored;
  try {
    auto restoring = context.container->notifier(providers::meridianInformationProvider).restoreText(index);
    restored = co_await restoring;
  } catch (...) {
    failure = state::errorText(state::unwrapProviderError(std::current_exception()));
  }
  if (!self) co_return;
  if (failure) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(ps::channelRestoreFailed.arg(*failure));
    co_return;
  }
  // Nothing restored (no entry for the choice): no success to tell.
  if (!restored) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::channelRestored, 5);
  // Reads the entry from the provider again instead of using `restored`, so the text takes the
  // same path into the editor as a chosen one.
  self->fillForm();
}

}  // namespace vx::views
