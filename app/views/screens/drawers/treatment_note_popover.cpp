/*
 * Edits the treatment note of the patient's current plan in a side drawer and writes it only on
 * Save. Each rebuild() passes through patient and templates, then the plan, then the form; date
 * and count are refreshed every time a plan is there, the editor is filled just once. save()
 * compares the editor's serialized delta with storedText_ and either closes at once or waits for
 * the plan's notifier, then closes or stays open with an error toast. The controller, the slot and
 * the template field are shared with the base drawer.
 */
#include "views/screens/drawers/treatment_note_popover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/screens/drawers/note_template_choice.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/strings/treatment_plan_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace ps = plan_strings;
namespace space = theme::space;

namespace {

// Drops the bool so that the button can spawn a plain Task<>; save() itself has told the user
// about a failure.
QCoro::Task<> saveAndLeave(QPointer<TreatmentNotePopover> self) {
  auto saving = TreatmentNotePopover::save(self);
  co_await std::move(saving);
}

// A text of a given style, shrinking to one line.
class LineText : public TextView {
public:
  LineText(const QString& text, const TextStyle& style, QWidget* parent) : TextView(parent) {
    setTextStyle(style);
    setMaxLines(1);
    setOverflow(TextOverflow::ellipsis);
    setShown(text);
  }
  void setText(const QString& text) { setShown(text); }
};

}  // namespace

// Docks the panel at the right edge over the full height. A page 1280 wide gives x 780 and width
// 500; a page 400 wide gives x 0 and width 400, so the panel never sticks out on the left.
QRect TreatmentNotePopover::place(QSize page) {
  const int w = std::min(width, page.width());
  return QRect(page.width() - w, 0, w, page.height());
}

TreatmentNotePopover::TreatmentNotePopover(ScreenContext context, QWidget* parent)
    : NoteEditorDrawer(context, &TreatmentNotePopover::place, parent, nullptr, QStringLiteral("treatment"),
                       QStringLiteral("treatmentNote.body"), QMargins(inset, inset, inset, inset)) {
  setObjectName(QStringLiteral("treatmentNotePopover"));
  // Without this flag Qt would not paint the palette's window colour set below.
  panel()->setAutoFillBackground(true);
  QPalette palette = panel()->palette();
  palette.setColor(QPalette::Window, lighterGreyColor);
  panel()->setPalette(palette);
  // Started here, where the object is already a TreatmentNotePopover: a virtual call from the base
  // constructor would not reach this class's rebuild().
  watcher_.rebuildNow();
}

void TreatmentNotePopover::rebuild() {
  // An empty result ends this pass. The lines below dereference patientId_, so they depend on it
  // being set whenever templates come back.
  const auto templates = watchPatientAndTemplates([] {
    auto* text = AppText::h3(ps::noPlanStored, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none});
    text->setObjectName(QStringLiteral("treatmentNote.noPlan"));
    return text;
  });
  if (!templates) return;
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
  if (!slot_->showAsyncState(context(), plan, {.name = QStringLiteral("plan")})) return;
  // Must come before any use of date_ and count_, which buildForm() creates.
  showForm(*templates, [this] { return buildForm(); });
  const providers::TreatmentPlanRecord& held = *plan.valueOrNull();
  // Without a plan the form stays up with blank date and count. filled_ stays false, so a plan
  // that arrives later can still fill the editor.
  if (!held) return;
  date_->setText(held->createdAt ? DateHelper::toHuman(*held->createdAt, DateFormatterType::completeWithoutDayname)
                                 : QString());
  count_->setText(QString::number(held->pointsCount()));
  // Filled once: a later change of the plan leaves what is being typed.
  if (!filled_) {
    filled_ = true;
    // A missing note and a note without text both end up as no stored text. The editor is then
    // left as it is, and the first save is always sent, because there is nothing to compare with.
    storedText_ = held->note ? held->note->noteText : std::nullopt;
    if (storedText_) {
      // The text may be a serialized delta or plain words. Plain words never equal the serialized
      // form that save() compares, so such a note is sent on Save even if nobody edited it.
      controller_->setDelta(quill::parseDeltaOrPlain(storedText_));
      // Puts the caret at the start, so a template picked straight away goes in front of the
      // existing text.
      controller_->setSelection({0, 0});
    }
  }
}

// Creates the widgets that rebuild() writes to. Date and count start blank, because the form can
// be shown before a plan is known.
QWidget* TreatmentNotePopover::buildForm() {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* title = new LineText(ps::treatmentPoints, AppTextStyle::titleLegacy({.fontSize = 18}), view);
  title->setObjectName(QStringLiteral("treatmentNote.title"));
  titles->addWidget(title);
  date_ = AppText::h3(QString(), {.caseType = AppTextCaseType::none}, view);
  date_->setObjectName(QStringLiteral("treatmentNote.date"));
  titles->addWidget(date_);
  auto* countRow = new QHBoxLayout;
  countRow->setSpacing(0);
  count_ = AppText::h1(QString(), {.caseType = AppTextCaseType::none}, view);
  count_->setObjectName(QStringLiteral("treatmentNote.count"));
  countRow->addWidget(count_);
  countRow->addSpacing(space::s);
  countRow->addWidget(AppText::h3(ps::points, {.caseType = AppTextCaseType::none}, view), 0, Qt::AlignBottom);
  countRow->addStretch();
  titles->addLayout(countRow);
  header->addLayout(titles, 1);
  auto* close = new DrawerCloseButton(slateColor, view);
  close->setObjectName(QStringLiteral("treatmentNote.close"));
  close->setAccessibleName(ps::close);
  connect(close, &QAbstractButton::clicked, this, &TreatmentNotePopover::closePopover);
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  column->addSpacing(space::s);

  canvas_ = new quill::QuillCanvas({.controller = controller_.get()}, view);
  canvas_->setObjectName(QStringLiteral("treatmentNote.editor"));
  canvas_->editor()->setAccessibleName(ps::noteEditorName);
  column->addWidget(canvas_, 1);
  column->addSpacing(space::xl);

  auto* templateRow = new QHBoxLayout;
  templateRow->setSpacing(0);
  auto* picker = new QVBoxLayout;
  picker->setSpacing(0);
  picker->addWidget(AppText::h3(ps::txTemplates, {.fontWeight = 600, .caseType = AppTextCaseType::none}, view));
  picker->addSpacing(space::s);
  // Creates templates_, so the lines that name it and add it to the layout have to follow.
  addTemplatesField(QStringLiteral("treatment_note_template"), dropdownWidth, view);
  templates_->setObjectName(QStringLiteral("treatmentNote.templates"));
  templates_->button()->setAccessibleName(ps::noteTemplateName);
  picker->addWidget(templates_);
  templateRow->addLayout(picker);
  templateRow->addStretch();
  auto* manage =
      new AppButton(ButtonType::secondary,
                    {.text = ps::manageTemplates,
                     .onPressed =
                         [this] {
                           // Without a navigator the button does nothing.
                           if (context().ui.navigator)
                             context().ui.navigator->pushNamed(routes::noteTemplates,
                                                               {{QStringLiteral("type"), QStringLiteral("treatment")}});
                         }},
                    view);
  manage->setObjectName(QStringLiteral("treatmentNote.manageTemplates"));
  templateRow->addWidget(manage, 0, Qt::AlignBottom);
  column->addLayout(templateRow);
  column->addSpacing(space::xxxl);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = new AppButton(ButtonType::text, {.text = ps::cancel, .onPressed = [this] { closePopover(); }}, view);
  cancel->setObjectName(QStringLiteral("treatmentNote.cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(space::xl);
  // The save may still be waiting when the drawer is deleted, so the coroutine gets a guarded
  // pointer and not `this`.
  QPointer<TreatmentNotePopover> self(this);
  auto* save =
      new AppButton(ButtonType::primary, {.text = ps::save, .onPressed = [self] { spawn(saveAndLeave(self)); }}, view);
  save->setObjectName(QStringLiteral("treatmentNote.save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  return view;
}

// Refuses without a message when the drawer is gone or closing, when a save is already running, or
// when no patient is known.
QCoro::Task<bool> TreatmentNotePopover::save(QPointer<TreatmentNotePopover> self) {
  if (!self || self->saving_ || self->closing() || !self->patientId_) co_return false;
  // The document's delta, also when empty: the single line break, never none.
  const QString text = QString::fromStdString(self->controller_->delta().dump());
  // An exact comparison of strings: a stored delta that differs only in spacing or key order
  // counts as changed and is written again.
  if (self->storedText_ && *self->storedText_ == text) {
    self->closePopover();
    co_return true;
  }
  // Held in locals, as `self` may turn null during the wait below.
  state::ProviderContainer* container = self->context().container;
  const QString patientId = *self->patientId_;
  self->saving_ = true;
  // The exception is carried out of the handler so that the test for a deleted drawer and the
  // reset of saving_ are written once for both outcomes.
  std::exception_ptr failure;
  try {
    auto saving = container->notifier(providers::currentTreatmentPlanProvider(patientId)).setTreatmentNote(text);
    co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  // With the drawer gone there is nothing left to update or show, but the caller still learns
  // whether the note was stored.
  if (!self) co_return !failure;
  // Reset ahead of both outcomes; after a failure the drawer stays open and Save has to work
  // again.
  self->saving_ = false;
  if (failure) {
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[TreatmentNotePopover] Saving the treatment note failed: ") + reason);
    if (self && self->context().ui.toasts) self->context().ui.toasts->showError(ps::noteSaveFailed + reason, 4);
    co_return false;
  }
  // From here on the saved text is the one to compare with, so saving the same text again would
  // send nothing.
  self->storedText_ = text;
  if (self && self->context().ui.toasts) self->context().ui.toasts->showTips(ps::noteUpdated, toastSeconds);
  self->closePopover();
  co_return true;
}

}  // namespace vx::views
