#pragma once

// The notes drawer ("popover/notes"): the open patient's note of today, or with the query's
// "note" that note (an archive when written on an earlier day), in the rich-text editor, with the
// clinic's patient note templates to insert at the caret and the way to the template manager.
// Save stores the editor's delta as the note's text (an empty editor deletes a stored note) and
// shows the office-visit page again from "Patient Records"; "Loading..." shows while it runs, and a
// failed save keeps the drawer and its text. Closing after any key pressed in the editor asks first.

#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/note.h"
#include "state/provider_watcher.h"
#include "utils/constants/colors.h"
#include "views/router/route_table.h"
#include "views/screens/drawers/note_editor_drawer.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppText;

namespace quill {
class QuillCanvas;
class QuillDocumentChanges;
}  // namespace quill

class NotesPopover : public NoteEditorDrawer {
  Q_OBJECT
public:
  static constexpr int bandInsetX = 20;
  static constexpr int bandInsetY = 10;
  static constexpr int editorMargin = 10;
  static constexpr int gap = 20;
  static constexpr int rowInset = 10;
  static constexpr int dropdownWidth = 220;
  static constexpr int toastSeconds = 5;
  static inline const QColor archiveBand = archiveBandColor;

  NotesPopover(ScreenContext context, const QueryParameters& query, QWidget* parent = nullptr);

  // The close icon, "Cancel" and the backdrop: asks first when there are unsaved changes.
  void requestClose();
  // Stores the editor's text; true when stored (the drawer then leaves), false when it failed
  // (an error toast; the drawer stays with its text).
  static QCoro::Task<bool> saveChanges(QPointer<NotesPopover> self);

  bool hasChanges() const { return hasChanges_; }
  bool isArchive() const { return archive_; }
  AppForm* form() const { return form_; }

private:
  void rebuild() override;
  QWidget* buildNoPatient(QWidget* parent);
  QWidget* buildForm(QWidget* parent);
  void showNote(const Note& note);

  std::optional<QString> noteId_;
  QWidget* band_ = nullptr;
  AppText* title_ = nullptr;
  AppText* date_ = nullptr;
  quill::QuillCanvas* canvas_ = nullptr;
  quill::QuillDocumentChanges* changes_ = nullptr;
  std::optional<QString> loadedKey_;
  bool hasChanges_ = false;
  bool archive_ = false;
  bool saving_ = false;
};

}  // namespace vx::views
