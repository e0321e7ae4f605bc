#pragma once

// The treatment note drawer ("popover/treatment-note"), opened while treating: today's plan's date
// and needle count above the rich-text editor of its treatment note, the clinic's treatment note
// templates to insert at the caret, and Save. Save writes a changed note and waits for it: stored,
// the toast shows and the drawer closes; failed, the drawer stays with its text and shows why.
// Closing never asks and never saves.

#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/custom_note_template.h"
#include "state/provider_watcher.h"
#include "views/screens/drawers/note_editor_drawer.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppText;

namespace quill {
class QuillCanvas;
}  // namespace quill

class TreatmentNotePopover : public NoteEditorDrawer {
  Q_OBJECT
public:
  static constexpr int width = 500;
  static constexpr int inset = 20;
  static constexpr int dropdownWidth = 160;
  static constexpr int countSize = 30;
  static constexpr int toastSeconds = 5;

  static QRect place(QSize page);

  TreatmentNotePopover(ScreenContext context, QWidget* parent = nullptr);

  // Saves a changed text and closes; true when the drawer closed (nothing to save, or saved).
  static QCoro::Task<bool> save(QPointer<TreatmentNotePopover> self);

  bool saving() const { return saving_; }

private:
  void rebuild() override;
  QWidget* buildForm();

  AppText* date_ = nullptr;
  AppText* count_ = nullptr;
  quill::QuillCanvas* canvas_ = nullptr;
  // The note's text when the editor was filled; a save sends only a text that differs.
  std::optional<QString> storedText_;
  bool filled_ = false;
  bool saving_ = false;
};

}  // namespace vx::views
