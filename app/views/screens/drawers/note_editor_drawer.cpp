/*
 * Supplies what the note drawers share: a state slot in the panel, a rich-text controller and a
 * template drop-down. A subclass's rebuild() first calls watchPatientAndTemplates(), which shows
 * the no-patient, loading or error view itself and returns nothing in those cases, and then
 * showForm() once there are templates to offer.
 */
#include "views/screens/drawers/note_editor_drawer.h"

#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/custom_note_templates_provider.h"
#include "state/provider_container.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/screens/drawers/note_template_choice.h"

namespace vx::views {

NoteEditorDrawer::NoteEditorDrawer(ScreenContext context, Placement placement, QWidget* parent,
                                   std::function<void()> onBackdrop, QString templateKind, const QString& slotName,
                                   QMargins margins)
    : SideDrawer(context, placement, parent, std::move(onBackdrop)),
      watcher_(*context.container, this, [this] { rebuild(); }),
      form_(new AppForm(this)),
      controller_(quill::createAppQuillController(nullptr, nullptr)),
      templateKind_(std::move(templateKind)) {
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(margins);
  slot_ = new StateSlot(panel());
  slot_->setObjectName(slotName);
  column->addWidget(slot_, 1);
}

// Child widgets would otherwise be deleted by the QObject base, after the member controller_ is
// already destroyed.
NoteEditorDrawer::~NoteEditorDrawer() {
  // The editor lets go of the controller before it goes.
  delete slot_;
  slot_ = nullptr;
}

std::optional<QList<CustomNoteTemplate>> NoteEditorDrawer::watchPatientAndTemplates(
    const std::function<QWidget*()>& buildNoPatient) {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  // Cleared as well when the patient goes, so a subclass never keeps the id of an earlier one.
  patientId_ = patient ? patient->id : std::nullopt;
  if (!patientId_) {
    slot_->show(QStringLiteral("no-patient"), buildNoPatient);
    return std::nullopt;
  }
  const auto templates = watcher_.watch(providers::customNoteTemplatesProvider(templateKind_));
  if (!slot_->showAsyncState(context(), templates, {.name = QStringLiteral("templates")})) return std::nullopt;
  return *templates.valueOrNull();
}

// The slot comes first: `buildForm` has to call addTemplatesField(), which sets the templates_
// used below.
void NoteEditorDrawer::showForm(const QList<CustomNoteTemplate>& templates,
                                const std::function<QWidget*()>& buildForm) {
  slot_->showData(buildForm);
  // The list and the drop-down's items change together, because a choice is a position in this
  // list.
  templateList_ = templates;
  templates_->setItems(noteTemplateChoices(templateList_));
}

AppDropdownField* NoteEditorDrawer::addTemplatesField(const QString& name, int width, QWidget* parent) {
  templates_ = new AppDropdownField(
      form_,
      {.name = name,
       .width = width,
       .onChanged =
           [this](const FieldValue& choice) { insertNoteTemplate(*controller_, templateList_, choice, templates_); }},
      parent);
  return templates_;
}

}  // namespace vx::views
