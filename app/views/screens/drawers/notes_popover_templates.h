#pragma once

// The note templates manager ("popover/notes/note-templates", query "type"): the clinic's
// templates of one type ("patient", "treatment" or "email") listed at the left, the chosen one's
// title and rich text at the right to edit, save or delete, or a new one to create. Every save
// and delete closes the manager. Over open dialogs (the report e-mail) it opens as a panel of the
// dialog layer instead of a route (openAboveDialogs).

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/custom_note_template.h"
#include "state/provider_watcher.h"
#include "views/shared/forms/app_form.h"
#include "views/screens/drawers/side_drawer.h"

namespace vx::views {

class AppTextField;
class StateSlot;

namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill

// The manager's content: what the drawer's panel holds, and what the dialog layer shows.
class NoteTemplatesPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr int listWidth = 170;
  static constexpr int inset = 20;
  static constexpr int dividerInset = 15;
  static constexpr int entryGap = 13;
  static constexpr int titleGap = 30;
  static constexpr int nameMaxLength = 100;
  static constexpr int toastSeconds = 5;

  // `close` takes the manager away (slid back and popped, or closed on the dialog layer).
  NoteTemplatesPanel(ScreenContext context, QString type, std::function<void()> close, QWidget* parent = nullptr);
  ~NoteTemplatesPanel() override;

  // The heading and the delete dialog's title of a type; any other type has those of "patient".
  static QString title(const QString& type);
  static QString deleteTitle(const QString& type);

  void select(qsizetype index);
  void createNew();
  // Asks, then deletes the template at that position of the list.
  void askDelete(qsizetype index);
  static QCoro::Task<> deleteTemplate(QPointer<NoteTemplatesPanel> self, qsizetype index);
  static QCoro::Task<> submitForm(QPointer<NoteTemplatesPanel> self);

  std::optional<qsizetype> selected() const { return selected_; }
  quill::QuillController* controller() const { return controller_.get(); }
  AppForm* form() const { return form_; }

private:
  void rebuild();
  void renderList(const QList<CustomNoteTemplate>& list);
  void navigateNext(bool deleted);

  ScreenContext context_;
  QString type_;
  std::function<void()> close_;
  state::ProviderWatcher watcher_;
  AppForm* form_ = nullptr;
  std::unique_ptr<quill::QuillController> controller_;
  StateSlot* listSlot_ = nullptr;
  QWidget* list_ = nullptr;
  AppTextField* name_ = nullptr;
  quill::QuillCanvas* canvas_ = nullptr;
  QList<CustomNoteTemplate> templates_;
  std::optional<qsizetype> selected_;
  bool busy_ = false;
};

class NotesPopoverTemplates : public SideDrawer {
  Q_OBJECT
public:
  static constexpr int panelWidth = 630;

  static QRect place(QSize page);

  NotesPopoverTemplates(ScreenContext context, QString type, QWidget* parent = nullptr);

  NoteTemplatesPanel* content() const { return content_; }

  // The manager of e-mail templates over the dialogs open in the window of `from`: a panel at the
  // right of the dialog layer that a tap beside it closes. Null when the window has no dialog
  // layer.
  static NoteTemplatesPanel* openAboveDialogs(const ScreenContext& context, const QWidget* from);

private:
  NoteTemplatesPanel* content_ = nullptr;
};

}  // namespace vx::views
