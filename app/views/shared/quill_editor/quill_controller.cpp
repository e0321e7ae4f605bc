/*
 * Holds an editor's document and its selection, and carries out edits, pastes and undo on them. A
 * delta is loaded into a fresh QTextDocument that adopt() puts in place of the old one, so a
 * listener must move over on documentReplaced, as QuillDocumentChanges does for a plain callback.
 * A paste turns the clipboard's content into a delta, and replaceSelectionWithDelta() swaps it in
 * with one replaceText() and sets the caret behind it.
 */
#include "views/shared/quill_editor/quill_controller.h"

#include <QTextCursor>
#include <algorithm>

#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "views/shared/quill_editor/delta_document_codec.h"
#include "views/shared/quill_editor/delta_helpers.h"
#include "views/shared/quill_editor/quill_tools.h"

namespace vx::views::quill {
namespace {

// Markdown is read into a document that loads nothing: an image it names stays an empty object.
class ResourceFreeDocument final : public QTextDocument {
public:
  using QTextDocument::QTextDocument;

protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

std::unique_ptr<QTextDocument> newDocument(const Json& delta) {
  auto document = std::make_unique<ResourceFreeDocument>();
  DeltaDocumentCodec::load(*document, delta);
  document->setUndoRedoEnabled(true);
  return document;
}

}  // namespace

QuillController::QuillController(Hooks hooks, platform::Clipboard* clipboard, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), clipboard_(clipboard) {
  adopt(newDocument(documentDelta(Json::array())));
}

QuillController::~QuillController() = default;

Json QuillController::delta() const { return DeltaDocumentCodec::toDelta(*document_); }

Json QuillController::sliceDelta(int start, int end) const {
  return DeltaDocumentCodec::toDelta(*document_, start, end);
}

QString QuillController::plainText(int start, int end) const {
  QTextCursor cursor(document_.get());
  cursor.setPosition(std::clamp(start, 0, length() - 1));
  cursor.setPosition(std::clamp(end, 0, length() - 1), QTextCursor::KeepAnchor);
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

// Counts the paragraph separator that ends the document: "Hello" gives 6, and its last caret
// position is 5.
int QuillController::length() const { return document_->characterCount(); }

// Anything but a non-empty array loads as an empty document. The selection only shrinks: {10, 12}
// becomes {3, 3} when the new length() is 4.
void QuillController::setDelta(const Json& delta) {
  adopt(newDocument(delta.is_array() && !delta.empty() ? documentDelta(delta) : documentDelta(Json::array())));
  setSelection({std::min(selection_.start, length() - 1), std::min(selection_.end, length() - 1)});
}

// The old document lives until this returns, so listeners of documentReplaced can let go of it
// first. The new one was filled before contentsChanged is connected, so its loading emits no
// `changed`.
void QuillController::adopt(std::unique_ptr<QTextDocument> document) {
  std::unique_ptr<QTextDocument> old = std::move(document_);
  document_ = std::move(document);
  connect(document_.get(), &QTextDocument::contentsChanged, this, &QuillController::changed);
  if (old) {
    old->disconnect(this);
    emit documentReplaced(document_.get());
  }
}

// One edit block makes the removal and the insertion a single undo step. With length() 6,
// replaceText(3, 10, ...) removes 3 to 5; a negative length removes nothing.
void QuillController::replaceText(int index, int length, const Json& delta) {
  const int last = this->length() - 1;
  index = std::clamp(index, 0, last);
  QTextCursor cursor(document_.get());
  cursor.beginEditBlock();
  cursor.setPosition(index);
  cursor.setPosition(std::clamp(index + std::max(length, 0), 0, last), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  DeltaDocumentCodec::insert(cursor, delta);
  cursor.endEditBlock();
}

void QuillController::setSelection(QuillSelection selection) {
  // An unchanged selection emits nothing, which ends the round trip between the controller and a
  // view that writes its cursor back.
  if (selection == selection_) return;
  selection_ = selection;
  emit selectionChanged(selection_);
}

void QuillController::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

platform::Clipboard* QuillController::clipboard() const {
  if (clipboard_) return clipboard_;
  const platform::PlatformServices* registry = platform::services();
  return registry ? registry->clipboard() : nullptr;
}

bool QuillController::paste() {
  if (readOnly_) return false;
  // The hook can take over the whole paste. It gets the controller itself, so read-only is tested
  // again after it.
  if (hooks_.paste && hooks_.paste(*this)) return true;
  platform::Clipboard* board = clipboard();
  if (readOnly_ || !selection_.valid() || !board) return false;
  if (const QString markdown = board->markdown(); !markdown.isEmpty()) {
    ResourceFreeDocument read;
    read.setMarkdown(markdown);
    Json delta = DeltaDocumentCodec::toDelta(read);
    if (hooks_.richText)
      if (std::optional<Json> replacement = hooks_.richText(delta, true)) delta = std::move(*replacement);
    // Markdown that gives no characters ends the paste here; the plain text is not tried.
    if (deltaCharLength(delta) == 0) return false;
    replaceSelectionWithDelta(*this, delta, selection_);
    return true;
  }
  QString text = normalizeClipboardPlainText(board->text());
  if (hooks_.plainText) text = hooks_.plainText(text);
  if (text.isEmpty()) return false;
  replaceSelectionWithDelta(*this, Json::array({Json{{"insert", text.toStdString()}}}), selection_);
  return true;
}

void QuillController::undo() { document_->undo(); }
void QuillController::redo() { document_->redo(); }

// Works for a backward selection too: {7, 3} with a delta of 5 characters replaces 3 to 7 and
// leaves the caret at 8.
void replaceSelectionWithDelta(QuillController& controller, const Json& delta, QuillSelection selection) {
  const int start = std::min(selection.start, selection.end);
  const int end = std::max(selection.start, selection.end);
  controller.replaceText(start, end - start, delta);
  const int caret = start + deltaCharLength(delta);
  controller.setSelection({caret, caret});
}

QuillDocumentChanges::QuillDocumentChanges(QuillController* controller, std::function<void()> callback, QObject* owner)
    : QObject(owner) {
  update(controller, std::move(callback));
}

void QuillDocumentChanges::update(QuillController* controller, std::function<void()> callback) {
  callback_ = std::move(callback);
  // With the same controller only the callback changes; the connections stay, as the lambda reads
  // callback_ on each call.
  if (controller == controller_) return;
  disconnect(replaced_);
  disconnect(changes_);
  controller_ = controller;
  if (!controller) return;
  replaced_ = connect(controller, &QuillController::documentReplaced, this, &QuillDocumentChanges::follow);
  follow(controller->document());
}

// Moves to the new document without running the callback, so a replacement alone does not count as
// a change.
void QuillDocumentChanges::follow(QTextDocument* document) {
  disconnect(changes_);
  changes_ = connect(document, &QTextDocument::contentsChanged, this, [this] {
    if (callback_) callback_();
  });
}

QuillDocumentChanges* useQuillDocumentChanges(QuillController* controller, std::function<void()> callback,
                                              QObject* owner) {
  return new QuillDocumentChanges(controller, std::move(callback), owner);
}

}  // namespace vx::views::quill
