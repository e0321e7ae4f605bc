#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QTextObjectInterface>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "rich_text/quill_controller.h"
#include "views/shared/quill_editor/widgets/quill_link_dialogs.h"

class QKeyEvent;
class QMenu;

namespace vx::views {
class QuillCanvasPlatformMenuHandle;
}

namespace vx::views::quill {

class QuillCanvas;
class QuillToolbar;

// Draws an embedded object, which the application never makes (pasted ones are removed), as a
// small grey box.
class UnsupportedEmbedBuilder : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
public:
  using QObject::QObject;
  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;
};

// What a host builds the editor with; a rebuild may give other values (see QuillCanvas::rebuild).
struct QuillCanvasParams {
  // Loaded into the controller at the start and whenever the controller is another one; none
  // leaves the controller's document alone.
  std::optional<QString> deltaJson{};
  // Shown while the document is empty.
  QString placeholder{};
  // The host's; it must outlive the editor or be replaced first.
  QuillController* controller = nullptr;
  // Told of every key press and release while this editor has the focus and is editable.
  std::function<void(const QKeyEvent&)> onKeyEvent{};
  // Outside the frame.
  QMargins margin{};
  // No toolbar, no caret, no cut, paste or link removal, no Edit-menu target.
  bool readOnly = false;
  // Read-only: whether text can still be selected and copied.
  bool selectableWhenReadOnly = false;
};

// The text area of the note editor over the controller's document: the caret, the mouse and the
// keys (copy, cut and paste take the editor's own paths), the list markers, the context menu and
// the links' right click.
class QuillEditorView : public QTextEdit {
  Q_OBJECT
public:
  explicit QuillEditorView(QuillCanvas* canvas);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  QuillCanvas* canvas_;
};

// The note editor: a white frame (1 px, radius 1) holding, while editable, the toolbar (size,
// bold, italic, underline, strike-through, colour, numbered and bulleted lists, link) over a line,
// and the editor padded 8, 3, 8, 0. Edits go into the host's controller, which the host reads
// back; the editor follows the controller's document when it is replaced. While editable it is a
// target of the Edit menu (ActiveQuillCanvasRegistry).
class QuillCanvas : public QWidget {
  Q_OBJECT
public:
  enum class CopyCause { keyboard, toolbar, menu };

  explicit QuillCanvas(QuillCanvasParams params, QWidget* parent = nullptr);
  ~QuillCanvas() override;

  // A rebuild with new parameters: with the same controller only the read-only flag is taken
  // over (a new deltaJson is not loaded; hosts reload through the controller); another controller
  // gets the read-only flag and deltaJson. The Edit-menu registration follows readOnly.
  void rebuild(QuillCanvasParams params);
  const QuillCanvasParams& params() const { return params_; }

  QuillEditorView* editor() const { return editor_; }
  // Null while read-only.
  QuillToolbar* toolbar() const { return toolbar_; }
  QuillController* controller() const { return controller_; }

  // Editable, or read-only with selectableWhenReadOnly.
  bool _selectionEnabled() const;
  bool editable() const { return !params_.readOnly; }

  // Loads deltaJson into the controller; a text that cannot be read is logged
  // ("Error parsing delta: ...") and leaves the document as it was.
  void _applyDeltaIfPresent();

  // Copies the selection (its text and the slice of its delta) to the clipboard; a cut then
  // deletes it unless the controller is read-only. With nothing selected: false, and with
  // `showFeedback` the error toast. From the context menu a copy leaves the caret at the end of
  // what was copied. With `showFeedback` the success toast. True once something was copied.
  bool _handleClipboardCopy(bool cut, CopyCause cause, bool showFeedback = false);
  // The controller's paste (its hooks), the caret brought into view; false while read-only.
  bool pasteFromClipboard();
  // The whole text without the final line end, scrolled to the top.
  void selectAllText();

  // The context menu at the selection (nullptr when selection is off): Copy, Cut and Paste (when
  // editable), Select all, and on a link "Open link", "Copy link" and, when editable,
  // "Remove link". The caller shows it; it deletes itself when closed.
  QMenu* _buildContextMenu();
  // The link the whole selection lies in (a caret: the link at it), else none.
  std::optional<QString> _linkUrlForSelection() const;
  std::optional<QString> _linkAtOffset(int offset) const;
  // The dialog titled with the link (right click on a link), then its choice applied.
  void _showLinkActionPicker(int offset);
  void _applyLinkMenuAction(std::optional<LinkMenuAction> action, const QString& link, int offset);

  // The Edit-menu commands of this editor.
  QCoro::Task<> _platformMenuCopy();
  QCoro::Task<> _platformMenuCut();
  QCoro::Task<> _platformMenuPaste();
  void _platformMenuSelectAll();
  // Registered while editable, not while read-only.
  void _syncPlatformMenuRegistration();
  bool isRegisteredForPlatformMenu() const { return menuHandle_ != nullptr; }

  // Toolbar commands over the selection (tests and the toolbar's buttons).
  void toggleInline(const char* key);
  void setSize(double size);  // 0: removes the size
  void setColor(const QColor& color);
  void toggleList(const char* kind);
  void openLinkDialog();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  friend class QuillEditorView;
  void buildUi();
  void applyModes();
  void attach(QuillController* controller);
  void followDocument(QTextDocument* document);
  void syncFromEditor();
  void syncToEditor(QuillSelection selection);
  void updateToolbarState();
  void refocusEditor();
  // An inline attribute over the selection, or for what is typed next at a caret.
  void formatInline(const char* key, const Json& value);
  QuillSelection orderedSelection() const;

  QuillCanvasParams params_;
  QPointer<QuillController> controller_;
  QuillEditorView* editor_ = nullptr;
  QuillToolbar* toolbar_ = nullptr;
  QWidget* toolbarLine_ = nullptr;
  UnsupportedEmbedBuilder* embedBuilder_ = nullptr;
  std::unique_ptr<QuillCanvasPlatformMenuHandle> menuHandle_;
  QMetaObject::Connection replaced_, selection_, changed_, destroyed_;
  bool syncing_ = false;
};

}  // namespace vx::views::quill
