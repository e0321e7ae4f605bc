#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <optional>

#include "utils/json.h"

namespace vx::platform {
class Clipboard;
}

namespace vx::views::quill {

// A range of editor positions; -1 marks no selection.
struct QuillSelection {
  int start = 0;
  int end = 0;
  bool valid() const { return start >= 0 && end >= 0; }
  bool operator==(const QuillSelection&) const = default;
};

// The document an editor edits, without the editor: a QTextDocument built from a delta (undo on),
// the selection, the read-only flag and the paste pipeline. The document can be replaced by
// another one (loading a stored text does so), which `documentReplaced` announces; `changed` is
// sent for every change of the current document.
//
// Pasting runs three hooks: the paste hook first (true: done); otherwise the controller's own
// paste, which takes the clipboard's Markdown as a delta through the rich-text hook (a delta it
// gives replaces the one built), or else the plain text through the plain-text hook. Qt's own HTML
// import is never used: it reads the files that images name.
class QuillController : public QObject {
  Q_OBJECT
public:
  using PasteHook = std::function<bool(QuillController&)>;
  // Given the delta built from the clipboard and whether it came from outside the editor; a value
  // replaces that delta.
  using RichTextHook = std::function<std::optional<Json>(const Json& delta, bool fromOutside)>;
  using PlainTextHook = std::function<QString(const QString& text)>;
  struct Hooks {
    PasteHook paste;
    RichTextHook richText;
    PlainTextHook plainText;
  };

  // `clipboard` null: the platform registry's.
  explicit QuillController(Hooks hooks = {}, platform::Clipboard* clipboard = nullptr, QObject* parent = nullptr);
  ~QuillController() override;

  QTextDocument* document() const { return document_.get(); }
  // The whole document (ending in "\n"), or the positions [start, end).
  Json delta() const;
  Json sliceDelta(int start, int end) const;
  QString plainText(int start, int end) const;
  // Positions in the document, its final "\n" included.
  int length() const;

  // A new document of the delta (a whole document: see documentDelta) in place of the current one.
  void setDelta(const Json& delta);
  // Replaces `length` positions from `index` with the delta as one undo step; the selection is
  // left alone.
  void replaceText(int index, int length, const Json& delta);

  // Sets the attribute `key` to `value` (null: removes it) as one undo step: an inline key on the
  // text of [start, end), a block key (see isBlockAttribute) on every line the range touches.
  // Embedded objects keep what they are.
  void format(int start, int end, const std::string& key, const Json& value);
  // The inline attributes of the character at `offset` (an empty object outside the text).
  Json inlineAttributesAt(int offset) const;
  // The block attributes of the line that holds `offset`.
  Json blockAttributesAt(int offset) const;
  // The positions [start, end) around `offset` whose "link" is the one at `offset`; none when
  // the character there carries no link.
  std::optional<QuillSelection> linkRangeAt(int offset) const;

  QuillSelection selection() const { return selection_; }
  void setSelection(QuillSelection selection);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);

  // The paste pipeline; true when something was pasted. Nothing while read-only.
  bool paste();

  void undo();
  void redo();

  platform::Clipboard* clipboard() const;

signals:
  void changed();
  void documentReplaced(QTextDocument* document);
  void selectionChanged(vx::views::quill::QuillSelection selection);
  // The controller is being destroyed, its document still alive: views let go of it now.
  void aboutToBeDestroyed();

private:
  void adopt(std::unique_ptr<QTextDocument> document);

  Hooks hooks_;
  QPointer<platform::Clipboard> clipboard_;
  std::unique_ptr<QTextDocument> document_;
  QuillSelection selection_;
  bool readOnly_ = false;
};

// The eight attributes that format a whole line.
bool isBlockAttribute(const std::string& key);

// Replaces the selection's range with the delta and puts a collapsed selection after it.
void replaceSelectionWithDelta(QuillController& controller, const Json& delta, QuillSelection selection);

// Calls the newest callback on every change of the controller's current document, following the
// controller to a replacing document; lives as long as its owner (the view) or until destroyed.
class QuillDocumentChanges : public QObject {
  Q_OBJECT
public:
  QuillDocumentChanges(QuillController* controller, std::function<void()> callback, QObject* owner);
  // Each build hands its newest callback; a changed controller moves the subscription over.
  void update(QuillController* controller, std::function<void()> callback);

private:
  void follow(QTextDocument* document);

  QPointer<QuillController> controller_;
  std::function<void()> callback_;
  QMetaObject::Connection replaced_, changes_;
};

// The hook for a view: a subscription owned by `owner` (see QuillDocumentChanges).
QuillDocumentChanges* useQuillDocumentChanges(QuillController* controller, std::function<void()> callback,
                                              QObject* owner);

}  // namespace vx::views::quill
