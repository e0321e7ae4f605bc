/*
 * Holds the edited text in a QTextDocument and exchanges it with callers as deltas. Changes to
 * text and formats run inside one cursor edit block each, so each is one undo step. Setting a
 * whole delta builds a new document instead, and documentReplaced tells followers to move to it.
 * Paste tries the caller's hook first, then Markdown, then plain text, and replaces the selection.
 * QuillDocumentChanges keeps one callback attached to whichever document is current.
 */
#include "rich_text/quill_controller.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "rich_text/delta_document_codec.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"

namespace vx::views::quill {
namespace {

// Markdown is read into a document that loads nothing: an image it names stays an empty object.
class ResourceFreeDocument final : public QTextDocument {
public:
  using QTextDocument::QTextDocument;

protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The editor's own line spacing, never stored: half a pixel above every line and, in lists, lines
// 1.55 high unless the line sets its own height.
QTextBlockFormat withEditorSpacing(QTextBlockFormat format, bool inList) {
  format.setTopMargin(0.5);
  format.setBottomMargin(0);
  // SingleHeight is the type of a line that sets no height of its own; 155 is in percent.
  if (inList && format.lineHeightType() == QTextBlockFormat::SingleHeight)
    format.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
  return format;
}

// Covers each block from the one holding `from` to the last that starts at or before `to`. It
// moves the given cursor, so a caller that needs the position must save it first.
void applyEditorSpacing(QTextCursor& cursor, int from, int to) {
  QTextDocument* document = cursor.document();
  for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    cursor.setPosition(block.position());
    cursor.setBlockFormat(
        withEditorSpacing(block.blockFormat(), DeltaDocumentCodec::blockAttributes(block).contains("list")));
  }
}

std::unique_ptr<QTextDocument> newDocument(const Json& delta) {
  auto document = std::make_unique<ResourceFreeDocument>();
  DeltaDocumentCodec::load(*document, delta);
  QTextCursor cursor(document.get());
  // The character count lies past the start of the last block, so the whole document is covered.
  applyEditorSpacing(cursor, 0, document->characterCount());
  document->setUndoRedoEnabled(true);
  return document;
}

}  // namespace

QuillController::QuillController(Hooks hooks, platform::Clipboard* clipboard, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), clipboard_(clipboard) {
  adopt(newDocument(documentDelta(Json::array())));
}

// Emitted while the members still exist, so a listener can still read the document.
QuillController::~QuillController() { emit aboutToBeDestroyed(); }

Json QuillController::delta() const { return DeltaDocumentCodec::toDelta(*document_); }

Json QuillController::sliceDelta(int start, int end) const {
  return DeltaDocumentCodec::toDelta(*document_, start, end);
}

QString QuillController::plainText(int start, int end) const {
  QTextCursor cursor(document_.get());
  // The character count includes the final paragraph separator, so length() - 1 is the last
  // position a cursor can take.
  cursor.setPosition(std::clamp(start, 0, length() - 1));
  cursor.setPosition(std::clamp(end, 0, length() - 1), QTextCursor::KeepAnchor);
  QString text = cursor.selectedText();
  // Qt marks paragraph breaks in selected text with U+2029 rather than a newline.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

// Is 1 for an empty document, because of the final separator.
int QuillController::length() const { return document_->characterCount(); }

// Anything but a filled array gives an empty document. The undo history goes with the old
// document.
void QuillController::setDelta(const Json& delta) {
  adopt(newDocument(delta.is_array() && !delta.empty() ? documentDelta(delta) : documentDelta(Json::array())));
  // Pulls the selection into the new text: a caret at 8 moves to 3 when the new text is "abc",
  // whose length() is 4.
  setSelection({std::min(selection_.start, length() - 1), std::min(selection_.end, length() - 1)});
}

void QuillController::adopt(std::unique_ptr<QTextDocument> document) {
  // Keeps the old document alive until the signal below has been handled, so followers can let go
  // of it before it is destroyed.
  std::unique_ptr<QTextDocument> old = std::move(document_);
  document_ = std::move(document);
  connect(document_.get(), &QTextDocument::contentsChanged, this, &QuillController::changed);
  if (old) {
    old->disconnect(this);
    // Comes after document_ is set, so slots that ask the controller see the new document. The
    // first document, adopted by the constructor, sends no signal.
    emit documentReplaced(document_.get());
  }
}

// Replaces `length` characters from index with the delta. Both ends are clamped, and a negative
// length counts as zero, which makes it a plain insertion.
void QuillController::replaceText(int index, int length, const Json& delta) {
  const int last = this->length() - 1;
  index = std::clamp(index, 0, last);
  QTextCursor cursor(document_.get());
  cursor.beginEditBlock();
  cursor.setPosition(index);
  cursor.setPosition(std::clamp(index + std::max(length, 0), 0, last), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  DeltaDocumentCodec::insert(cursor, delta);
  // Saved because applyEditorSpacing moves the cursor.
  const int end = cursor.position();
  applyEditorSpacing(cursor, index, end);
  cursor.setPosition(end);
  cursor.endEditBlock();
}

// Decides which way format() works: these keys apply to whole lines, all others to characters.
bool isBlockAttribute(const std::string& key) {
  static const char* const keys[] = {"header", "list",   "blockquote", "code-block",
                                     "align",  "indent", "direction",  "line-height"};
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

namespace {

// A null value removes the key, which is how a format is switched off.
Json withAttribute(Json attributes, const std::string& key, const Json& value) {
  if (!attributes.is_object()) attributes = Json::object();
  if (value.is_null()) attributes.erase(key);
  else attributes[key] = value;
  return attributes;
}

}  // namespace

// Accepts the ends in either order. With a line attribute an empty range still formats the caret's
// line; with an inline attribute it changes nothing.
void QuillController::format(int start, int end, const std::string& key, const Json& value) {
  const int last = length() - 1;
  const int from = std::clamp(std::min(start, end), 0, last);
  const int to = std::clamp(std::max(start, end), 0, last);
  QTextCursor cursor(document_.get());
  cursor.beginEditBlock();
  if (isBlockAttribute(key)) {
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
      cursor.setPosition(block.position());
      const Json attributes = withAttribute(DeltaDocumentCodec::blockAttributes(block), key, value);
      // setBlockFormat replaces the whole format, so a removed attribute leaves nothing behind,
      // and the editor's spacing has to be added again.
      cursor.setBlockFormat(
          withEditorSpacing(DeltaDocumentCodec::blockFormat(attributes), attributes.contains("list")));
    }
  } else {
    // Fragment by fragment, each with its own attributes plus the change.
    struct Piece {
      int start, end;
      QTextCharFormat format;
    };
    // Pieces are collected before any change, because setting a format can split or join fragments
    // and upset the iteration. Their positions stay right, as formatting does not alter the text
    // length.
    std::vector<Piece> pieces;
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Cuts the fragment to the range: a fragment over 2 to 10 and a range of 5 to 20 give 5 to
        // 10.
        const int a = std::max(fragment.position(), from);
        const int b = std::min(fragment.position() + fragment.length(), to);
        if (a < b) pieces.push_back({a, b, fragment.charFormat()});
      }
    }
    for (const Piece& piece : pieces) {
      QTextCharFormat format =
          DeltaDocumentCodec::charFormat(withAttribute(DeltaDocumentCodec::inlineAttributes(piece.format), key, value));
      // The format is rebuilt from inline attributes and then replaces the old one whole, so the
      // object type and embed data are carried over by hand.
      if (piece.format.hasProperty(DeltaDocumentCodec::embedProperty)) {
        format.setObjectType(piece.format.objectType());
        format.setProperty(DeltaDocumentCodec::embedProperty, piece.format.property(DeltaDocumentCodec::embedProperty));
      }
      cursor.setPosition(piece.start);
      cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
  cursor.endEditBlock();
}

Json QuillController::inlineAttributesAt(int offset) const {
  // The final separator has no character format, so it gives an empty object, as do offsets
  // outside the text.
  if (offset < 0 || offset >= length() - 1) return Json::object();
  const QTextBlock block = document_->findBlock(offset);
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (fragment.position() <= offset && offset < fragment.position() + fragment.length())
      return DeltaDocumentCodec::inlineAttributes(fragment.charFormat());
  }
  return Json::object();
}

Json QuillController::blockAttributesAt(int offset) const {
  const QTextBlock block = document_->findBlock(std::clamp(offset, 0, length() - 1));
  return block.isValid() ? DeltaDocumentCodec::blockAttributes(block) : Json::object();
}

// Widens from offset one character at a time while the neighbour has the same link, so a link that
// is partly bold is still one range. A paragraph separator has no fragment and stops it. For a
// link on characters 4 to 8, offset 6 gives {4, 9}, the end being exclusive.
std::optional<QuillSelection> QuillController::linkRangeAt(int offset) const {
  const Json link = inlineAttributesAt(offset).value("link", Json());
  if (!link.is_string() || link.get_ref<const std::string&>().empty()) return std::nullopt;
  int start = offset, end = offset + 1;
  while (start > 0 && inlineAttributesAt(start - 1).value("link", Json()) == link) --start;
  while (end < length() - 1 && inlineAttributesAt(end).value("link", Json()) == link) ++end;
  return QuillSelection{start, end};
}

void QuillController::setSelection(QuillSelection selection) {
  // Setting the same selection again sends no signal, so a listener that writes it back does not
  // start a loop.
  if (selection == selection_) return;
  selection_ = selection;
  emit selectionChanged(selection_);
}

// Of the methods here only paste checks this flag; replaceText, format and undo do not.
void QuillController::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

// Without a clipboard of its own the controller asks the registry on each call, and gets null when
// there is no registry.
platform::Clipboard* QuillController::clipboard() const {
  if (clipboard_) return clipboard_;
  const platform::PlatformServices* registry = platform::services();
  return registry ? registry->clipboard() : nullptr;
}

bool QuillController::paste() {
  if (readOnly_) return false;
  if (hooks_.paste && hooks_.paste(*this)) return true;
  platform::Clipboard* board = clipboard();
  // The flag is read again because the hook ran in between and may have changed it; the selection
  // and clipboard are also looked at after the hook.
  if (readOnly_ || !selection_.valid() || !board) return false;
  if (const QString markdown = board->markdown(); !markdown.isEmpty()) {
    ResourceFreeDocument read;
    read.setMarkdown(markdown);
    Json delta = DeltaDocumentCodec::toDelta(read);
    if (hooks_.richText)
      if (std::optional<Json> replacement = hooks_.richText(delta, true)) delta = std::move(*replacement);
    // Returns before the selection is touched, so Markdown without content does not delete the
    // selected text. Plain text is not tried after it.
    if (deltaCharLength(delta) == 0) return false;
    replaceSelectionWithDelta(*this, delta, selection_);
    return true;
  }
  QString text = normalizeClipboardPlainText(board->text());
  // Runs even on empty text, so the hook can supply text of its own.
  if (hooks_.plainText) text = hooks_.plainText(text);
  if (text.isEmpty()) return false;
  replaceSelectionWithDelta(*this, Json::array({Json{{"insert", text.toStdString()}}}), selection_);
  return true;
}

void QuillController::undo() { document_->undo(); }
void QuillController::redo() { document_->redo(); }

// Accepts a reversed selection and leaves the caret behind the inserted content: with 7 to 4
// selected and two characters inserted, three are replaced from 4 and the caret lands at 6.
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
  // Stored before the comparison below, so a call with the same controller swaps the callback and
  // keeps the connections. A null controller leaves the object connected to nothing.
  callback_ = std::move(callback);
  if (controller == controller_) return;
  disconnect(replaced_);
  disconnect(changes_);
  controller_ = controller;
  if (!controller) return;
  replaced_ = connect(controller, &QuillController::documentReplaced, this, &QuillDocumentChanges::follow);
  follow(controller->document());
}

void QuillDocumentChanges::follow(QTextDocument* document) {
  // Drops the connection to the previous document first, so one change runs the callback once.
  disconnect(changes_);
  // The lambda reads callback_ when it fires, so a callback set later takes effect without
  // connecting again.
  changes_ = connect(document, &QTextDocument::contentsChanged, this, [this] {
    if (callback_) callback_();
  });
}

QuillDocumentChanges* useQuillDocumentChanges(QuillController* controller, std::function<void()> callback,
                                              QObject* owner) {
  // The owner becomes the QObject parent and deletes the object with itself.
  return new QuillDocumentChanges(controller, std::move(callback), owner);
}

}  // namespace vx::views::quill
