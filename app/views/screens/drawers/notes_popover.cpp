/*
 * Shows one note of the open patient in the rich-text editor, and saves it or leaves it. rebuild()
 * goes through patient, templates and note in turn, stopping at the first that is not there, and
 * showNote() then fills the form. Key presses and document changes both set hasChanges_, which
 * makes requestClose() ask before leaving. Saving is a coroutine that can outlast the drawer, so
 * it holds a QPointer and looks at it again after waiting.
 */
#include "views/screens/drawers/notes_popover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <date/date.h>

#include "data_layer/exceptions/network_exception.h"
#include "providers/background_calls.h"
#include "providers/current_note_provider.h"
#include "providers/current_section_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/route_names.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "rich_text/quill_tools.h"
#include "views/screens/drawers/drawer_strings.h"
#include "views/screens/drawers/note_template_choice.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace ds = drawer_strings;

namespace {

// Stands for a note that has no id yet and was not asked for by id.
const QString newNoteKey = QStringLiteral("new");

// Whether a note written at `created` counts as an archive today: its local day is before today's.
bool writtenBeforeToday(const std::optional<Timestamp>& created) {
  if (!created) return false;
  // Whole local days are compared, not elapsed time: a note written at 23:50 is an archive at
  // 00:10, twenty minutes later, while one from 00:10 is still today's at 23:50.
  const auto day = date::floor<date::days>(created->toLocal());
  const auto today = date::floor<date::days>(Timestamp::nowUtc().toLocal());
  return today > day;
}

// Drops the result, since saveChanges() shows the toast and closes the drawer itself.
QCoro::Task<> saveAndLeave(QPointer<NotesPopover> self) {
  auto saving = NotesPopover::saveChanges(self);
  co_await std::move(saving);
}

}  // namespace

NotesPopover::NotesPopover(ScreenContext context, const QueryParameters& query, QWidget* parent)
    : NoteEditorDrawer(
          context, &SideDrawer::standardPlace, parent, [this] { requestClose(); }, QStringLiteral("patient"),
          QStringLiteral("notesPopover.body"), QMargins(0, 0, 0, 0)),
      noteId_(queryValue(query, QStringLiteral("note"))) {
  setObjectName(QStringLiteral("notesPopover"));
  // Called here and not in the base constructor, where the virtual rebuild() of this class could
  // not be reached yet.
  watcher_.rebuildNow();
}

void NotesPopover::rebuild() {
  const auto templates = watchPatientAndTemplates([this] { return buildNoPatient(slot_); });
  if (!templates) return;
  // patientId_ is set whenever templates came back, so it can be dereferenced here.
  const auto note = watcher_.watch(providers::currentNoteProvider(*patientId_, noteId_));
  if (!slot_->showAsyncState(context(), note, {.name = QStringLiteral("note")})) return;
  // Before showNote(), which uses the band, title and date widgets that buildForm() creates.
  showForm(*templates, [this] { return buildForm(slot_); });
  if (const providers::NoteRecord& held = *note.valueOrNull()) showNote(*held);
}

QWidget* NotesPopover::buildNoPatient(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->addStretch();
  auto* text = AppText::h2(ds::noPatient, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, view);
  text->setObjectName(QStringLiteral("notesPopover.noPatient"));
  column->addWidget(text);
  column->addSpacing(gap);
  auto* select =
      new AppButton(ButtonType::primary, {.text = ds::selectPatient, .onPressed = [this] { closePopover(); }}, view);
  select->setObjectName(QStringLiteral("notesPopover.selectPatient"));
  column->addWidget(select, 0, Qt::AlignHCenter);
  column->addStretch();
  return view;
}

QWidget* NotesPopover::buildForm(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  band_ = new QWidget(view);
  band_->setObjectName(QStringLiteral("notesPopover.band"));
  // Without this the band would not paint the palette colour that showNote() gives it.
  band_->setAutoFillBackground(true);
  auto* bandRow = new QHBoxLayout(band_);
  bandRow->setContentsMargins(bandInsetX, bandInsetY, bandInsetX, bandInsetY);
  title_ = AppText::h1(ds::notesTitle, {.caseType = AppTextCaseType::none}, band_);
  title_->setObjectName(QStringLiteral("notesPopover.title"));
  // Stretches of 1, 2 and 1 for title, date and close icon keep the date around the middle of the
  // band.
  bandRow->addWidget(title_, 1);
  date_ = AppText::body(QString(), {.textAlign = Qt::AlignCenter}, band_);
  date_->setObjectName(QStringLiteral("notesPopover.date"));
  bandRow->addWidget(date_, 2);
  auto* close = new DrawerCloseButton(slateColor, band_);
  close->setObjectName(QStringLiteral("notesPopover.close"));
  close->setAccessibleName(ds::close);
  connect(close, &QAbstractButton::clicked, this, &NotesPopover::requestClose);
  bandRow->addWidget(close, 1, Qt::AlignRight);
  column->addWidget(band_);

  canvas_ = new quill::QuillCanvas({.placeholder = ds::notesPlaceholder,
                                    .controller = controller_.get(),
                                    // Every key while the editor has the focus counts, also those that change nothing.
                                    .onKeyEvent = [this](const QKeyEvent&) { hasChanges_ = true; },
                                    .margin = QMargins(editorMargin, 0, editorMargin, 0)},
                                   view);
  canvas_->setObjectName(QStringLiteral("notesPopover.editor"));
  canvas_->editor()->setAccessibleName(ds::noteEditorName);
  column->addWidget(canvas_, 1);
  column->addSpacing(gap);

  auto* templateRow = new QHBoxLayout;
  templateRow->setContentsMargins(rowInset, 0, rowInset, 0);
  templateRow->setSpacing(0);
  auto* label = AppText::h3(ds::notesTemplatesLabel, {.fontWeight = 600, .caseType = AppTextCaseType::none}, view);
  templateRow->addWidget(label);
  templateRow->addSpacing(rowInset);
  // Sets templates_, which the next lines and showForm() use.
  addTemplatesField(QStringLiteral("note_template"), dropdownWidth, view);
  templates_->setObjectName(QStringLiteral("notesPopover.templates"));
  templates_->button()->setAccessibleName(ds::noteTemplateName);
  templateRow->addWidget(templates_);
  templateRow->addStretch();
  auto* manage =
      new AppButton(ButtonType::secondary,
                    {.text = ds::manageTemplates,
                     .onPressed =
                         [this] {
                           if (context().ui.navigator)
                             context().ui.navigator->pushNamed(routes::noteTemplates,
                                                               {{QStringLiteral("type"), QStringLiteral("patient")}});
                         }},
                    view);
  manage->setObjectName(QStringLiteral("notesPopover.manageTemplates"));
  templateRow->addWidget(manage);
  column->addLayout(templateRow);
  column->addSpacing(gap);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(rowInset, 0, rowInset, 0);
  buttons->addStretch();
  auto* cancel =
      new AppButton(ButtonType::secondary, {.text = ds::cancel, .onPressed = [this] { requestClose(); }}, view);
  cancel->setObjectName(QStringLiteral("notesPopover.cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(gap);
  // The save may still be running when the drawer is gone, so the button passes a guarded pointer
  // and not `this`.
  QPointer<NotesPopover> self(this);
  auto* save =
      new AppButton(ButtonType::primary, {.text = ds::save, .onPressed = [self] { spawn(saveAndLeave(self)); }}, view);
  save->setObjectName(QStringLiteral("notesPopover.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  return view;
}

// Runs on every rebuild that has a note, so the band, title and date are always refreshed, while
// the editor's text is replaced only when the reload check allows it.
void NotesPopover::showNote(const Note& note) {
  archive_ = writtenBeforeToday(note.createdAt);
  QPalette palette = band_->palette();
  palette.setColor(QPalette::Window, archive_ ? archiveBand : QColor(Qt::white));
  band_->setPalette(palette);
  title_->setText(archive_ ? ds::notesArchiveTitle : ds::notesTitle);
  date_->setText(
      DateHelper::toHuman(note.createdAt.value_or(Timestamp::nowUtc()), DateFormatterType::completeWithoutDayname));

  // The note's own id comes first, then the id from the query, then "new".
  const QString key = note.id.value_or(noteId_.value_or(newNoteKey));
  if (quill::shouldReloadQuillDocument(key, hasChanges_, loadedKey_.value_or(QString()))) {
    loadedKey_ = key;
    if (note.noteText) {
      // An older note kept as plain text shows as that text, so that saving keeps it.
      delete changes_;
      // The change listener is removed before the text is loaded, so that loading does not count
      // as an edit; it is created again below.
      changes_ = nullptr;
      controller_->setDelta(quill::parseDeltaOrPlain(note.noteText));
      controller_->setSelection({0, 0});
    }
  }
  // Made on the first showing and after each reload; otherwise the existing listener stays, so
  // there is one at a time.
  if (!changes_)
    changes_ = quill::useQuillDocumentChanges(
        controller_.get(), [this] { hasChanges_ = true; }, this);
}

// Does nothing while the drawer is already closing, so a second click on the backdrop or the icon
// raises no second alert.
void NotesPopover::requestClose() {
  if (closing()) return;
  if (!hasChanges_) {
    closePopover();
    return;
  }
  QPointer<NotesPopover> self(this);
  // The first callback leaves without saving, the second saves and then leaves. Both can run after
  // the drawer is gone, hence the guarded pointer.
  showUnsavedChangesAlert(
      this,
      [self] {
        if (self) self->closePopover();
      },
      [self] { spawn(saveAndLeave(self)); });
}

QCoro::Task<bool> NotesPopover::saveChanges(QPointer<NotesPopover> self) {
  // Also false, without a toast, when nothing was attempted: the drawer is gone or closing, a save
  // is already running, or no patient is open.
  if (!self || self->saving_ || self->closing() || !self->patientId_) co_return false;
  // These are copied out of the drawer before the wait, during which it may be destroyed.
  state::ProviderContainer* container = self->context().container;
  const QString patientId = *self->patientId_;
  const std::optional<QString> noteId = self->noteId_;
  // An empty editor stores no text: a stored note is deleted, a new one is not created.
  std::optional<QString> text;
  // An empty Quill document still holds its closing newline and has length 1; a single typed
  // letter makes it 2.
  if (self->controller_->length() > 1) text = QString::fromStdString(self->controller_->delta().dump());
  // Turns away a second press of "Save" until this one has finished.
  self->saving_ = true;
  const providers::UiPorts ui = self->context().ui;
  if (ui.loading) ui.loading->show(ds::loadingText);
  std::exception_ptr failure;
  bool unconfirmed = false;
  try {
    auto saving = container->notifier(providers::currentNoteProvider(patientId, noteId)).setText(text);
    co_await std::move(saving);
  } catch (const data::UnconfirmedSaveException&) {
    // Caught ahead of the general case to remember that the outcome is unknown. Both handlers only
    // keep the exception, so that the clean-up below runs after success and failure alike.
    failure = std::current_exception();
    unconfirmed = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the check of `self`, or the loading display would stay up when the drawer went
  // away during the save.
  if (ui.loading) ui.loading->dismiss();
  // Without a drawer there is nothing left to update, but the caller still learns whether the note
  // was stored.
  if (!self) co_return !failure;
  // Lets the user try again after a failure.
  self->saving_ = false;
  if (failure) {
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[NotesPopover] Saving the note failed: ") + reason);
    // A save whose answer was lost may have been stored: its own text says so, not "could not be saved".
    if (self && self->context().ui.toasts)
      self->context().ui.toasts->showError(unconfirmed ? reason : ds::noteSaveFailed + reason, toastSeconds);
    co_return false;
  }
  if (self && self->context().ui.toasts) self->context().ui.toasts->showTips(ds::noteUpdated, toastSeconds);
  // From the patient records the office-visit page takes the drawer's place, and its refresh is
  // raised before that; from any other section the drawer just closes.
  if (container->read(providers::currentSectionProvider) == section::patientRecords) {
    providers::raiseOfficeVisitRefresh(*container);
    self->closeReplacedBy(routes::officeVisit);
  } else {
    self->closePopover();
  }
  co_return true;
}

}  // namespace vx::views
