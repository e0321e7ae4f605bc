/*
 * Shows the note templates of one type in a list beside a title field and a rich text editor, and
 * saves or deletes them through the provider of that type. The provider's list is copied into
 * templates_, and selection, saving and deletion all name a template by its position in that list.
 * select() and createNew() load the form and the editor; submitForm() reads both back and saves
 * under selected_, or without a position for a new template. Saving and deleting are coroutines
 * that may outlive the panel, so they hold it through a QPointer and share busy_ to keep one from
 * starting while the other runs. The same panel sits either in a side drawer or in the dialog
 * layer, and the close callback it is given hides that difference from it.
 */
#include "views/screens/drawers/notes_popover_templates.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/custom_note_templates_provider.h"
#include "providers/external_validation.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/drawer_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ds = drawer_strings;

namespace {

// Only the types with texts of their own are named here; title() and deleteTitle() fall through to
// the patient texts for the rest.
const QString emailType = QStringLiteral("email");
const QString treatmentType = QStringLiteral("treatment");

// An empty editor's document: one line break (a template is never stored as null).
Json emptyDocument() { return Json::array({Json{{"insert", "\n"}}}); }

// The strings and the position are taken by value so that they live in the coroutine's own frame
// while the save is awaited. The container is a bare pointer and has to outlive the call. An empty
// position comes from createNew(), a set one from select().
QCoro::Task<> saveTemplate(state::ProviderContainer* container, QString type, QString name, QString text,
                           std::optional<qsizetype> position) {
  auto saving = container->notifier(providers::customNoteTemplatesProvider(type)).save(name, text, position);
  co_await std::move(saving);
}

}  // namespace

// Widgets are built once here; later changes of the list only refill listSlot_. The watcher's
// callback runs rebuild(), which needs listSlot_, so the first run waits for the end of the
// constructor. The close callback may be empty, and each use checks for that.
NoteTemplatesPanel::NoteTemplatesPanel(ScreenContext context, QString type, std::function<void()> close,
                                       QWidget* parent)
    : QWidget(parent),
      context_(context),
      type_(std::move(type)),
      close_(std::move(close)),
      watcher_(*context.container, this, [this] { rebuild(); }),
      form_(new AppForm(this)),
      controller_(quill::createAppQuillController(nullptr, nullptr)) {
  setObjectName(QStringLiteral("noteTemplates"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, inset, 0, inset);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(inset, 0, inset, 0);
  header->setSpacing(0);
  auto* heading = AppText::h2(title(type_), {.caseType = AppTextCaseType::none}, this);
  heading->setObjectName(QStringLiteral("noteTemplates.title"));
  header->addWidget(heading);
  header->addSpacing(titleGap);
  auto* create =
      new AppButton(ButtonType::secondary, {.text = ds::createNewTemplate, .onPressed = [this] { createNew(); }}, this);
  create->setObjectName(QStringLiteral("noteTemplates.create"));
  header->addWidget(create);
  header->addStretch();
  auto* closeIcon = new DrawerCloseButton(slateColor, this);
  closeIcon->setObjectName(QStringLiteral("noteTemplates.close"));
  closeIcon->setAccessibleName(ds::close);
  connect(closeIcon, &QAbstractButton::clicked, this, [this] {
    if (close_) close_();
  });
  header->addWidget(closeIcon);
  column->addLayout(header);

  auto* dividerRow = new QHBoxLayout;
  dividerRow->setContentsMargins(dividerInset, 0, dividerInset, 0);
  dividerRow->addWidget(theme::rule(secondaryColor, this));
  column->addLayout(dividerRow);
  column->addSpacing(dividerInset);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(inset, 0, inset, 0);
  body->setSpacing(0);
  listSlot_ = new StateSlot(this);
  listSlot_->setObjectName(QStringLiteral("noteTemplates.list"));
  listSlot_->setFixedWidth(listWidth);
  body->addWidget(listSlot_);
  body->addSpacing(inset);
  auto* editing = new QVBoxLayout;
  editing->setSpacing(0);
  // The field registers under "name", the key submitForm() uses to read the value. The validators
  // refuse an empty title and one above 100 characters before anything is sent.
  name_ = new AppTextField(
      form_,
      {.name = QStringLiteral("name"),
       .label = ds::templateTitleLabel,
       .validator = validators::compose({validators::required(), validators::maxLength(nameMaxLength)})},
      this);
  name_->setObjectName(QStringLiteral("noteTemplates.name"));
  name_->editor()->setAccessibleName(ds::templateTitleLabel);
  editing->addWidget(name_);
  editing->addSpacing(theme::space::m);
  // The canvas gets a bare pointer to the controller that the panel owns, which is why the
  // destructor has to remove the canvas first.
  canvas_ = new quill::QuillCanvas({.placeholder = ds::templatePlaceholder, .controller = controller_.get()}, this);
  canvas_->setObjectName(QStringLiteral("noteTemplates.editor"));
  canvas_->editor()->setAccessibleName(ds::templateEditorName);
  editing->addWidget(canvas_, 1);
  body->addLayout(editing, 1);
  column->addLayout(body, 1);
  column->addSpacing(inset);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(inset, 0, inset, 0);
  buttons->addStretch();
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = ds::cancel,
                                .onPressed =
                                    [this] {
                                      if (close_) close_();
                                    }},
                               this);
  cancel->setObjectName(QStringLiteral("noteTemplates.cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(inset);
  // submitForm() is a coroutine that can still be running after the panel is gone, so it gets a
  // QPointer instead of this.
  QPointer<NoteTemplatesPanel> self(this);
  auto* save =
      new AppButton(ButtonType::primary, {.text = ds::save, .onPressed = [self] { spawn(submitForm(self)); }}, this);
  save->setObjectName(QStringLiteral("noteTemplates.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  // Has to stay last: rebuild() dereferences listSlot_, which is null until the layout above is
  // built.
  watcher_.rebuildNow();
}

// Members are destroyed before QWidget deletes its child widgets. Left to the parent, the canvas
// would outlive controller_ and hold a dangling pointer, so it is deleted by hand while the
// controller still exists.
NoteTemplatesPanel::~NoteTemplatesPanel() {
  // The editor lets go of the controller before it goes.
  delete canvas_;
}

QString NoteTemplatesPanel::title(const QString& type) {
  if (type == emailType) return ds::emailTemplatesTitle;
  if (type == treatmentType) return ds::treatmentTemplatesTitle;
  return ds::patientTemplatesTitle;
}

QString NoteTemplatesPanel::deleteTitle(const QString& type) {
  if (type == emailType) return ds::deleteEmailTemplate;
  if (type == treatmentType) return ds::deleteTreatmentTemplate;
  return ds::deletePatientTemplate;
}

// Watching the provider here makes a new list run this method again. When showAsyncState() returns
// false there is no list to show, so the method stops with templates_ and the rows untouched; the
// dereference of valueOrNull() further down relies on that check.
void NoteTemplatesPanel::rebuild() {
  const auto list = watcher_.watch(providers::customNoteTemplatesProvider(type_));
  if (!listSlot_->showAsyncState(context_, list)) return;
  // The builder is where list_ gets its value, so this call must come before renderList(), which
  // uses list_ unchecked.
  listSlot_->showData([this] {
    auto* scroll = new QScrollArea(listSlot_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    list_ = new QWidget;
    // A layout constructed with a widget installs itself on it; renderList() fetches it again
    // through list_->layout() and relies on it being a QVBoxLayout.
    new QVBoxLayout(list_);
    scroll->setWidget(list_);
    return scroll;
  });
  templates_ = *list.valueOrNull();
  renderList(templates_);
}

// Throws away all rows and builds them again, for a new list as well as for a changed selection.
// Each row's buttons capture their position by value, so the rows must be rebuilt whenever
// templates_ changes, or a click would reach the wrong template.
void NoteTemplatesPanel::renderList(const QList<CustomNoteTemplate>& list) {
  auto* layout = static_cast<QVBoxLayout*>(list_->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    // select() gets here from the clicked signal of one of these rows. Deleting the row at once
    // would destroy the button while it is still emitting, so deletion waits for the event loop.
    // Spacing items have no widget and only the item itself is freed.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString name = list[i].name.value_or(QString());
    auto* row = new QWidget(list_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* entry = new DrawerRowButton(row);
    entry->setObjectName(QStringLiteral("noteTemplates.entry"));
    entry->setAccessibleName(name);
    entry->setCursor(Qt::PointingHandCursor);
    auto* entryLayout = new QHBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    auto* text = AppText::h3(name,
                             {.fontWeight = selected_ == i ? 500 : 400,
                              .overflow = TextOverflow::ellipsis,
                              .caseType = AppTextCaseType::none},
                             entry);
    text->setObjectName(QStringLiteral("noteTemplates.entryName"));
    entryLayout->addWidget(text);
    connect(entry, &QAbstractButton::clicked, this, [this, i] { select(i); });
    line->addWidget(entry, 1);
    auto* remove = new DrawerCloseButton(slateColor, row);
    remove->setObjectName(QStringLiteral("noteTemplates.remove"));
    remove->setAccessibleName(ds::removeTemplate + name);
    connect(remove, &QAbstractButton::clicked, this, [this, i] { askDelete(i); });
    line->addWidget(remove);
    layout->addWidget(row);
    layout->addSpacing(entryGap);
    layout->addWidget(theme::rule(secondaryColor, list_));
    layout->addSpacing(entryGap);
  }
  layout->addStretch();
}

// Loads the template at this position into the title field and the editor, replacing what was
// typed there without asking. An index outside the list is ignored and the current selection
// stays.
void NoteTemplatesPanel::select(qsizetype index) {
  if (index < 0 || index >= templates_.size()) return;
  selected_ = index;
  const CustomNoteTemplate& chosen = templates_[index];
  if (FormFieldState* field = name_->fieldState()) field->change(chosen.name.value_or(QString()));
  // A text that is no delta shows as plain text, never the previous template's body.
  controller_->setDelta(quill::parseDeltaOrPlain(chosen.templateText));
  // Puts the cursor at the start with nothing selected, since a position from the previous text
  // may not exist in the new one.
  controller_->setSelection({0, 0});
  // The list itself is unchanged; the rows are redrawn to move the heavier font to the new
  // selection.
  renderList(templates_);
}

// Clearing selected_ is what turns the next save into a new template: submitForm() then passes no
// position. Without it, the emptied form would be saved over the template chosen before.
void NoteTemplatesPanel::createNew() {
  selected_.reset();
  if (FormFieldState* field = name_->fieldState()) field->change(QString());
  controller_->setDelta(emptyDocument());
  controller_->setSelection({0, 0});
  renderList(templates_);
}

// The position is fixed when the question is asked and handed to deleteTemplate() on confirmation.
// The alert may outlast the panel, so its callback holds a QPointer. The name is escaped so that
// characters such as * in it are not read as markdown.
void NoteTemplatesPanel::askDelete(qsizetype index) {
  if (index < 0 || index >= templates_.size()) return;
  const QString name = templates_[index].name.value_or(QString());
  QPointer<NoteTemplatesPanel> self(this);
  showAppAlert(this, ds::deleteQuestionStart + escapeMarkdown(name) + ds::deleteQuestionEnd, deleteTitle(type_),
               {.barrierDismissible = false,
                .caseType = AppTextCaseType::none,
                .confirmButtonText = ds::yesRemoveIt,
                .confirmButtonType = ButtonType::destructive,
                .onConfirm = [self, index] { spawn(deleteTemplate(self, index)); }});
}

// Static, with the panel as a QPointer, because the panel may be destroyed during the await. What
// is needed afterwards is copied out first, and self is tested again before each later use of the
// panel. A second call, or one during a save, ends at once through busy_.
QCoro::Task<> NoteTemplatesPanel::deleteTemplate(QPointer<NoteTemplatesPanel> self, qsizetype index) {
  if (!self || self->busy_) co_return;
  self->busy_ = true;
  const providers::UiPorts ui = self->context_.ui;
  state::ProviderContainer* container = self->context_.container;
  const QString type = self->type_;
  if (ui.loading) ui.loading->show(ds::loadingText);
  // The exception is kept instead of handled in the catch block, so that success and failure both
  // pass through the same steps that dismiss the loading display and clear busy_.
  std::exception_ptr failure;
  try {
    auto removal = container->notifier(providers::customNoteTemplatesProvider(type)).destroy(index);
    co_await std::move(removal);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the check of self: the loading display must go away even when the panel was
  // closed in the meantime.
  if (ui.loading) ui.loading->dismiss();
  if (!self) co_return;
  self->busy_ = false;
  if (failure) {
    // The list stays as it was and the manager open.
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[NotesPopoverTemplates] Deleting the template failed: ") + reason);
    if (self && self->context_.ui.toasts)
      self->context_.ui.toasts->showError(ds::templateDeleteFailed + reason, toastSeconds);
    co_return;
  }
  self->navigateNext(true);
}

// Validates the form, then saves title and text together. busy_ is set only after validation
// passes, so a refused form can be corrected and sent again. When the save does not succeed the
// panel stays open with its input, and busy_ is cleared for another try.
QCoro::Task<> NoteTemplatesPanel::submitForm(QPointer<NoteTemplatesPanel> self) {
  if (!self || self->busy_) co_return;
  if (!self->form_->saveAndValidate()) co_return;
  self->busy_ = true;
  const QString name = self->form_->value(QStringLiteral("name")).toString();
  // The text is stored as the JSON of the delta, the form that select() parses when the template
  // is opened again.
  const QString text = QString::fromStdString(self->controller_->delta().dump());
  // Lives in the coroutine's frame and is passed on by address, so it stays valid until the
  // awaited task has finished.
  FormFieldErrors errors(self->form_);
  // Captures copies and not the panel, so the save can run to its end after the panel has closed.
  // The position is the one selected at this moment; a later click in the list does not redirect
  // the save.
  std::function<QCoro::Task<>()> save = [container = self->context_.container, type = self->type_, name, text,
                                         position = self->selected_] {
    return saveTemplate(container, type, name, text, position);
  };
  auto running =
      providers::externalValidation(self->context_.ui, &errors, std::move(save), {.persistDialogError = true});
  const bool saved = co_await std::move(running);
  if (!self) co_return;
  self->busy_ = false;
  if (saved) self->navigateNext(false);
}

// The message comes before closing because close_ may take the panel away, after which its members
// must not be touched.
void NoteTemplatesPanel::navigateNext(bool deleted) {
  if (context_.ui.toasts)
    context_.ui.toasts->showTips(deleted ? ds::templateDeleted : ds::templateUpdated, toastSeconds);
  if (close_) close_();
}

// Keeps the panel at the right edge and inside a narrow page. A page 1000 wide gives width 630 at
// x 370; one 500 wide gives width 500 at x 0. The height stops at 0 instead of going negative on a
// very low page.
QRect NotesPopoverTemplates::place(QSize page) {
  const int width = std::min(panelWidth, page.width());
  return QRect(page.width() - width, panelTop, width, std::max(0, page.height() - panelTop - panelBottomInset));
}

NotesPopoverTemplates::NotesPopoverTemplates(ScreenContext context, QString type, QWidget* parent)
    : SideDrawer(context, &NotesPopoverTemplates::place, parent) {
  setObjectName(QStringLiteral("notesPopoverTemplates"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<NotesPopoverTemplates> self(this);
  // The panel knows nothing of the drawer; it closes it through this callback, which does nothing
  // once the drawer is gone.
  content_ = new NoteTemplatesPanel(
      context, std::move(type),
      [self] {
        if (self) self->closePopover();
      },
      panel());
  column->addWidget(content_);
}

// Prefers the modal host of the window that holds the given widget and falls back to the context's
// own. With neither, nothing is created and the result is null.
NoteTemplatesPanel* NotesPopoverTemplates::openAboveDialogs(const ScreenContext& context, const QWidget* from) {
  ModalHost* host = from ? modalHostOf(from) : nullptr;
  if (!host) host = context.dialogs;
  if (!host) return nullptr;
  // The close callback needs the panel's address, which does not exist until the constructor
  // returns. The shared pointer is captured empty and filled right after. Both pointers are
  // guarded, so closing after the panel or the host is gone does nothing.
  auto guard = std::make_shared<QPointer<NoteTemplatesPanel>>();
  QPointer<ModalHost> hostGuard(host);
  auto* panel = new NoteTemplatesPanel(context, emailType, [guard, hostGuard] {
    if (hostGuard && *guard) hostGuard->close(*guard);
  });
  *guard = panel;
  host->open(panel, {.barrierColor = ShellDrawer::scrimColor,
                     .barrierDismissible = true,
                     .placement = rightPanelPlacement(panelWidth, panelTop, panelBottomInset)});
  return panel;
}

}  // namespace vx::views
