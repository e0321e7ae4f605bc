#pragma once

// The frame of the drawers that edit one note in the rich-text editor (the notes drawer and the
// treatment note drawer): a state slot filling the panel, the editor's controller, and the
// clinic's note templates of one kind, offered in a drop-down that inserts the chosen one at the
// caret.

#include <QList>
#include <QMargins>
#include <functional>
#include <memory>
#include <optional>

#include "data_layer/models/custom_note_template.h"
#include "state/provider_watcher.h"
#include "views/shared/forms/app_form.h"
#include "views/screens/drawers/side_drawer.h"

namespace vx::views {

class AppDropdownField;
class StateSlot;

namespace quill {
class QuillController;
}  // namespace quill

class NoteEditorDrawer : public SideDrawer {
  Q_OBJECT
public:
  ~NoteEditorDrawer() override;

  quill::QuillController* controller() const { return controller_.get(); }

protected:
  // `templateKind`: the templates offered ("patient", "treatment"). The slot, named `slotName`,
  // fills the panel inside `margins`. The drawer calls watcher_.rebuildNow() once built.
  NoteEditorDrawer(ScreenContext context, Placement placement, QWidget* parent, std::function<void()> onBackdrop,
                   QString templateKind, const QString& slotName, QMargins margins);

  // Shows the drawer's state; run on every change of what it watches.
  virtual void rebuild() = 0;

  // The open patient (into patientId_) and the templates: the templates once both are there,
  // none while the slot shows `buildNoPatient`'s view or the templates' loading or error.
  std::optional<QList<CustomNoteTemplate>> watchPatientAndTemplates(const std::function<QWidget*()>& buildNoPatient);
  // Shows the form (built by `buildForm` when not shown yet) with `templates` to choose from.
  void showForm(const QList<CustomNoteTemplate>& templates, const std::function<QWidget*()>& buildForm);
  // The templates' drop-down of the form, named `name` in form_, inserting the chosen template.
  AppDropdownField* addTemplatesField(const QString& name, int width, QWidget* parent);

  state::ProviderWatcher watcher_;
  AppForm* form_ = nullptr;
  std::unique_ptr<quill::QuillController> controller_;
  StateSlot* slot_ = nullptr;
  AppDropdownField* templates_ = nullptr;
  std::optional<QString> patientId_;

private:
  QString templateKind_;
  QList<CustomNoteTemplate> templateList_;
};

}  // namespace vx::views
