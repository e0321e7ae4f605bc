/*
 * Builds the library editor's modal dialogs on a shared frame and carries a button press through
 * to a change in the category provider. A press reaches submit(), which validates the form and
 * starts a static coroutine; that coroutine awaits one of the free task functions under
 * externalValidation. The delete dialogs get there through confirm(), while the create and rename
 * dialog has a coroutine of its own because it needs the saved value back. Both coroutines watch
 * the dialog through a QPointer, since it may be destroyed while the change is pending, and work
 * from copies of what else they need.
 */
#include "views/screens/library/library_dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <memory>

#include "providers/external_validation.h"
#include "providers/library_categories_provider.h"
#include "utils/spawn.h"
#include "views/shared/icons/library_icons.h"
#include "views/screens/library/library_strings.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::library {
namespace {

namespace space = theme::space;
constexpr double cornerRadius = 20;
// Shared by the success toasts of confirmTask and submitTask, so both stay up equally long.
constexpr int toastSeconds = 5;
constexpr int nameFieldWidth = 200;

// The result leaves through `saved`, because the task handed to externalValidation carries no
// value. Parameters are taken by value: a coroutine keeps its own copies across a suspension,
// where a reference to a caller's local would dangle. An empty `index` means a new category, a set
// one the category at that position.
QCoro::Task<> saveCategory(state::ProviderContainer* container, QString name, std::optional<qsizetype> index,
                           std::shared_ptr<std::optional<QString>> saved) {
  auto request = container->notifier(providers::libraryCategoriesProvider).save(std::move(name), index);
  *saved = co_await std::move(request);
}

QCoro::Task<> deleteCategory(state::ProviderContainer* container, qsizetype index) {
  auto request = container->notifier(providers::libraryCategoriesProvider).destroy(index);
  co_await std::move(request);
}

// Items are addressed by id, whereas categories are addressed by their position in the list.
QCoro::Task<> deleteItem(state::ProviderContainer* container, QString itemId) {
  auto request = container->notifier(providers::libraryCategoriesProvider).deleteItem(std::move(itemId));
  co_await std::move(request);
}

// The justified warning of the delete dialogs: the warning, an empty line, the question.
QWidget* warningText(const QString& first, const QString& question) {
  // Created without a parent; adding it to the dialog's content layout makes it a child of the
  // dialog, which then owns it.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::l);
  column->addWidget(AppText::body(first, {.textAlign = Qt::AlignJustify}));
  column->addWidget(AppText::body(question, {.textAlign = Qt::AlignJustify}));
  return box;
}

// "Cancel" and the confirmation button, centred or at the right end.
QHBoxLayout* buttonRow(LibraryDialogFrame* dialog, ButtonType confirmType, const QString& confirmText,
                       const QString& confirmName, std::function<void()> confirm, bool centred) {
  auto* row = new QHBoxLayout;
  row->setSpacing(space::m);
  // This stretch pushes the buttons to the right end. With `centred` an equal one follows them, so
  // the free space is split evenly on both sides.
  row->addStretch(1);
  // The raw `dialog` pointer in the handler holds because the button is a child of the dialog and
  // goes with it.
  auto* cancel = new AppButton(ButtonType::secondary,
                               {.text = strings::cancel, .onPressed = [dialog] { dialog->closeDialog(); }}, dialog);
  // Reads the dialog's object name, so the row can be built only after the frame's constructor has
  // set it. The category delete dialog gets "librarySectionDelete.cancel".
  cancel->setObjectName(dialog->objectName() + QStringLiteral(".cancel"));
  row->addWidget(cancel);
  auto* ok = new AppButton(confirmType, {.text = confirmText, .onPressed = std::move(confirm)}, dialog);
  ok->setObjectName(confirmName);
  row->addWidget(ok);
  if (centred) row->addStretch(1);
  return row;
}

}  // namespace

// Builds the part the dialogs have in common; a subclass then fills content() from its own
// constructor. `name` is also the prefix of the child object names: "librarySectionForm" gives
// "librarySectionForm.heading" and "librarySectionForm.close".
LibraryDialogFrame::LibraryDialogFrame(const ScreenContext& context, const QString& name, const QString& heading,
                                       int width, QWidget* parent)
    : QWidget(parent), context_(context), form_(new AppForm(this)) {
  installKitAccessibility();
  setObjectName(name);
  setAccessibleName(heading);
  // Fixing the width here lets sizeHint() rely on width() when it works out the height.
  setFixedWidth(width);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(space::xl, space::xl, space::xl, space::xl);
  column->setSpacing(space::m);
  auto* title = new QHBoxLayout;
  auto* headingText = AppText::h2(heading, {.caseType = AppTextCaseType::none});
  headingText->setObjectName(name + QStringLiteral(".heading"));
  // The stretch gives the heading the spare width, which keeps the cross at the right end, and at
  // the top when the heading wraps.
  title->addWidget(headingText, 1);
  auto* closeButton = new LibraryIconButton(
      LibraryGlyph::cross, name + QStringLiteral(".close"), strings::close, [this] { closeDialog(); }, this, 20);
  closeButton->setColor(slateColor);
  title->addWidget(closeButton, 0, Qt::AlignTop);
  column->addLayout(title);
  // Nested in the frame's own layout, so a widget added to it later becomes a child of the dialog.
  content_ = new QVBoxLayout;
  content_->setSpacing(space::m);
  column->addLayout(content_);
}

// Without a dialog layer the frame removes itself. deleteLater() instead of a direct delete lets
// the click handler of the child button that called this return first. Closing does not look at
// running_ and does not stop a change already under way.
void LibraryDialogFrame::closeDialog() {
  if (context_.dialogs) context_.dialogs->close(this);
  else deleteLater();
}

// Wrapped text makes the height depend on the width, so a layout that supports this is asked for
// its height at the current width, margins included. Otherwise its plain size hint supplies the
// height.
QSize LibraryDialogFrame::sizeHint() const {
  const int height =
      layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
  return {width(), height};
}

// Fills just the rounded shape; the corners outside the curve are left unpainted.
void LibraryDialogFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  p.fillPath(path, Qt::white);
}

void LibraryDialogFrame::confirm(std::function<QCoro::Task<>()> change, QString toast, std::function<void()> after) {
  if (running_) return;
  // Set before spawn(), because a QCoro task runs at once up to its first suspension and
  // confirmTask clears the flag when the change ends. Set afterwards, it could stay true after a
  // change that finished immediately, and the dialog would ignore further presses.
  running_ = true;
  spawn(confirmTask(this, context_, std::move(change), std::move(toast), std::move(after)));
}

// Static, with the dialog passed as a QPointer, so the code after the wait can tell whether the
// dialog still exists. The context, the toast text and `after` belong to the coroutine and do not
// depend on the dialog's lifetime.
QCoro::Task<> LibraryDialogFrame::confirmTask(QPointer<LibraryDialogFrame> self, ScreenContext context,
                                              std::function<QCoro::Task<>()> change, QString toast,
                                              std::function<void()> after) {
  // Lives in the coroutine frame, so the pointer given to externalValidation stays valid for the
  // whole wait.
  FormFieldErrors errors(self ? self->form() : nullptr);
  auto run = providers::externalValidation(context.ui, &errors, std::move(change), {.persistDialogError = true});
  const bool ok = co_await std::move(run);
  // If the dialog was destroyed meanwhile, the task ends here without toast or `after`, even when
  // the change went through.
  if (!self) co_return;
  // Cleared before the result is looked at, so that after a failure the dialog stays open and its
  // button works again.
  self->running_ = false;
  if (!ok) co_return;
  self->closeDialog();
  if (context.ui.toasts) context.ui.toasts->showTips(toast, toastSeconds);
  if (after) after();
}

void openLibraryDialog(const ScreenContext& context, LibraryDialogFrame* dialog) {
  if (context.dialogs) context.dialogs->open(dialog, ModalOptions{.barrierDismissible = false});
}

// The index decides the mode: when set, the dialog edits that category and the heading carries its
// old name; when empty, it creates one. `name` prefills the field in both modes.
LibrarySectionFormPopover::LibrarySectionFormPopover(const ScreenContext& context,
                                                     std::optional<qsizetype> categoryIndex,
                                                     std::optional<QString> name,
                                                     std::function<void(const QString&)> onSaved, QWidget* parent)
    : LibraryDialogFrame(context, QStringLiteral("librarySectionForm"),
                         categoryIndex ? strings::editLibraryPrefix + name.value_or(QString()) : strings::createLibrary,
                         width, parent),
      categoryIndex_(categoryIndex),
      onSaved_(std::move(onSaved)) {
  // Submitting the field and pressing Save both end in submit(). The validators demand a name and
  // limit it to maxNameLength, 128.
  name_ = new AppTextField(
      form(),
      {.name = QStringLiteral("name"),
       .initialValue = name,
       .label = strings::libraryName,
       .width = nameFieldWidth,
       .validator = validators::compose({validators::required(), validators::maxLength(maxNameLength)}),
       .onSubmitted = [this](const QString&) { submit(); }},
      this);
  name_->lineEdit()->setPlaceholderText(strings::enterHere);
  content()->addWidget(name_);
  content()->addLayout(buttonRow(
      this, ButtonType::primary, strings::dialogSave, QStringLiteral("librarySectionForm.save"), [this] { submit(); },
      false));
}

// Checks this class's own running_, which hides the frame's private one, since saving does not go
// through confirm(). The value is read under the key "name", which must match the field's name in
// the constructor. onSaved_ is copied, not moved, so it is still there for another try after a
// failure.
void LibrarySectionFormPopover::submit() {
  if (running_ || !form()->saveAndValidate()) return;
  running_ = true;
  spawn(submitTask(this, context_, categoryIndex_, form()->value(QStringLiteral("name")).toString(), onSaved_));
}

// Follows the steps of confirmTask, but also tells a change that ran without saving from a real
// save, and hands the saved value to `onSaved`.
QCoro::Task<> LibrarySectionFormPopover::submitTask(QPointer<LibrarySectionFormPopover> self, ScreenContext context,
                                                    std::optional<qsizetype> categoryIndex, QString name,
                                                    std::function<void(const QString&)> onSaved) {
  // Shared by this coroutine and the change: saveCategory fills it, and it stays empty if the
  // change fails or saves nothing.
  auto saved = std::make_shared<std::optional<QString>>();
  FormFieldErrors errors(self ? self->form() : nullptr);
  state::ProviderContainer* container = context.container;
  auto run = providers::externalValidation(
      context.ui, &errors,
      [container, name, categoryIndex, saved] { return saveCategory(container, name, categoryIndex, saved); },
      {.persistDialogError = true});
  const bool ok = co_await std::move(run);
  if (!self) co_return;
  self->running_ = false;
  if (!ok) co_return;
  if (!*saved) {
    // Nothing was saved (no category list, or the category is gone): no success to tell.
    if (context.ui.toasts) context.ui.toasts->showError(strings::categoryNotSaved);
    // The dialog stays open and running_ is already cleared, so the user can try again or cancel.
    co_return;
  }
  self->closeDialog();
  if (context.ui.toasts)
    context.ui.toasts->showTips(strings::categorySavedPrefix + name + QStringLiteral("' ") +
                                    (categoryIndex ? strings::updated : strings::created) + strings::successfully,
                                toastSeconds);
  // The empty case has returned above, so both dereferences hold: the first goes through the
  // shared pointer, the second through the optional.
  if (onSaved) onSaved(**saved);
}

// The base is initialised before the members, so `name` is still whole when the heading is built
// and is moved into name_ afterwards. The constructor body therefore has to read name_.
LibrarySectionDeletePopover::LibrarySectionDeletePopover(const ScreenContext& context, qsizetype categoryIndex,
                                                         QString name, QWidget* parent)
    : LibraryDialogFrame(context, QStringLiteral("librarySectionDelete"), strings::deleteCategoryHeading + name, width,
                         parent),
      categoryIndex_(categoryIndex),
      name_(std::move(name)) {
  content()->addWidget(
      warningText(strings::youHaveChosen + name_ + strings::categoryCannotBeUndone, strings::sureCategory));
  content()->addLayout(buttonRow(
      this, ButtonType::destructive, strings::dialogDelete, QStringLiteral("librarySectionDelete.delete"),
      [this] { submit(); }, true));
}

void LibrarySectionDeletePopover::submit() {
  if (!form()->validate()) return;
  // The change captures copies instead of `this`, because the dialog may be deleted before the
  // deletion finishes.
  state::ProviderContainer* container = context_.container;
  const qsizetype index = categoryIndex_;
  confirm([container, index] { return deleteCategory(container, index); },
          strings::categoryDeletedPrefix + name_ + strings::deletedSuccessfully);
}

// `onDeleted` runs last, once the dialog has been closed and the toast shown; a failed deletion
// does not call it.
LibraryItemDeletePopover::LibraryItemDeletePopover(const ScreenContext& context, QString itemId, QString title,
                                                   std::function<void()> onDeleted, QWidget* parent)
    : LibraryDialogFrame(context, QStringLiteral("libraryItemDelete"), strings::deleteItemHeading + title, width,
                         parent),
      itemId_(std::move(itemId)),
      title_(std::move(title)),
      onDeleted_(std::move(onDeleted)) {
  content()->addWidget(warningText(strings::youHaveChosen + title_ + strings::itemCannotBeUndone, strings::sureItem));
  content()->addLayout(buttonRow(
      this, ButtonType::destructive, strings::dialogDelete, QStringLiteral("libraryItemDelete.delete"),
      [this] { submit(); }, true));
}

void LibraryItemDeletePopover::submit() {
  if (!form()->validate()) return;
  state::ProviderContainer* container = context_.container;
  const QString id = itemId_;
  // onDeleted_ goes in as a copy: a failed deletion leaves the dialog open, and the next press
  // needs it again.
  confirm([container, id] { return deleteItem(container, id); },
          strings::itemDeletedPrefix + title_ + strings::deletedSuccessfully, onDeleted_);
}

}  // namespace vx::views::library
