/*
 * Shows a QuillController's document in a text editor with a toolbar, and turns keys, clicks,
 * menus and dialogs into calls on the controller. attach() binds the canvas to a controller and
 * followDocument() to its current document; from then on the selection runs both ways through
 * syncFromEditor() and syncToEditor(), with syncing_ keeping one from setting off the other.
 * Formatting goes to the controller for a selection and to the editor's typing format for a caret.
 * Copy and cut from the keyboard, the context menu and the Edit menu meet in
 * _handleClipboardCopy(). An editable canvas is also registered for the Edit menu.
 */
#include "views/shared/quill_editor/widgets/quill_canvas.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "platform/clipboard.h"
#include "utils/constants/colors.h"
#include "utils/sqlite/logger.h"
#include "rich_text/delta_document_codec.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"
#include "rich_text/rich_clipboard.h"
#include "views/shared/quill_editor/widgets/active_quill_canvas_registry.h"
#include "views/shared/quill_editor/widgets/quill_strings.h"
#include "views/shared/quill_editor/widgets/quill_style.h"
#include "views/shared/quill_editor/widgets/quill_toolbar.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views::quill {
namespace {

bool isClipboardKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste) ||
         key->matches(QKeySequence::SelectAll);
}

// Null and false are off, everything else is on, so a link's address counts as a set "link"
// attribute.
bool truthy(const Json& attributes, const char* key) {
  const auto it = attributes.find(key);
  return it != attributes.end() && !it->is_null() && *it != false;
}

// A finished task for the Edit menu's callbacks when their canvas is gone, so the caller still has
// something to await.
QCoro::Task<> nothing() { co_return; }

}  // namespace

QSizeF UnsupportedEmbedBuilder::intrinsicSize(QTextDocument*, int, const QTextFormat&) {
  return {double(QuillStyle::embedWidth), double(QuillStyle::embedHeight)};
}

void UnsupportedEmbedBuilder::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                         const QTextFormat&) {
  // The layout goes on drawing the text with this painter, so pen and brush must come back as they
  // were.
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(quillEmbedColor);
  painter->drawRect(rect);
  painter->restore();
}

// The editor view ------------------------------------------------------------------------------

QuillEditorView::QuillEditorView(QuillCanvas* canvas) : QTextEdit(canvas), canvas_(canvas) {
  setObjectName(QStringLiteral("quillCanvas.editor"));
  setAccessibleName(strings::noteText);
  QuillStyle::appStyle(*this);
  setViewportMargins(QuillStyle::editorPadding);
  setAcceptRichText(false);
  setTabChangesFocus(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool QuillEditorView::event(QEvent* event) {
  // The clipboard keys are the editor's own, before any shortcut of the window.
  if (event->type() == QEvent::ShortcutOverride && canvas_->_selectionEnabled() &&
      isClipboardKey(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt send the key on as a key press, which keyPressEvent()
    // handles, instead of firing a shortcut that uses the same keys.
    event->accept();
    return true;
  }
  return QTextEdit::event(event);
}

// The clipboard keys are taken before QTextEdit, whose own copy and paste would bypass the
// controller's delta and paste hooks. When selection is off they go to the base class like other
// keys.
void QuillEditorView::keyPressEvent(QKeyEvent* event) {
  if (canvas_->_selectionEnabled()) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
      canvas_->_handleClipboardCopy(event->matches(QKeySequence::Cut), QuillCanvas::CopyCause::keyboard);
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      canvas_->pasteFromClipboard();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
      canvas_->selectAllText();
      event->accept();
      return;
    }
  }
  QTextEdit::keyPressEvent(event);
}

void QuillEditorView::mousePressEvent(QMouseEvent* event) {
  // A right click on a link asks what to do with it; a left click only places the caret.
  if (event->button() == Qt::RightButton) {
    // cursorForPosition() gives the nearest gap between characters. For a character from x 40 to
    // 50 with gaps 4 and 5, a pointer at 47 gives gap 5, whose x lies right of it, so the
    // character is 4; at 43 it gives gap 4, which is right already.
    const int offset = cursorForPosition(event->position().toPoint()).position();
    const QRect at = cursorRect(cursorForPosition(event->position().toPoint()));
    // The position right of the pointer: the character under it.
    const int under = at.x() > event->position().x() && offset > 0 ? offset - 1 : offset;
    if (canvas_->_linkAtOffset(under)) {
      event->accept();
      canvas_->_showLinkActionPicker(under);
      return;
    }
  }
  QTextEdit::mousePressEvent(event);
}

// A right press on a link has already opened the link dialog in mousePressEvent(), so no menu
// follows. A request that did not come from the mouse has no useful pointer position, and the menu
// opens under the caret.
void QuillEditorView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() == QContextMenuEvent::Mouse) {
    const QTextCursor at = cursorForPosition(event->pos());
    const int offset = cursorRect(at).x() > event->pos().x() && at.position() > 0 ? at.position() - 1 : at.position();
    if (canvas_->_linkAtOffset(offset)) return;  // the link's own dialog answers it
  }
  if (QMenu* menu = canvas_->_buildContextMenu()) {
    const QPoint where = event->reason() == QContextMenuEvent::Mouse
                             ? event->globalPos()
                             : viewport()->mapToGlobal(cursorRect().bottomLeft());
    menu->popup(where);
  }
}

void QuillEditorView::paintEvent(QPaintEvent* event) {
  QTextEdit::paintEvent(event);
  // List markers in the indent before each list line: "1." and on for numbered lines (counting
  // again after any other line), a bullet for the others.
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(QuillStyle::textFont());
  p.setPen(QuillStyle::textColor());
  const QPointF scroll(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  const QFontMetricsF metrics(p.font());
  // The last number given at each indent. Indents 0, 1, 1, 0, 1 give 1., 1., 2., 2., 1.: a line
  // drops the counters deeper than its own, so a nested list starts afresh under each new parent.
  std::map<int, int> counters;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const Json attributes = DeltaDocumentCodec::blockAttributes(block);
    const QString kind = attributes.contains("list") && attributes["list"].is_string()
                             ? QString::fromStdString(attributes["list"].get<std::string>())
                             : QString();
    const int indent = block.blockFormat().indent();
    if (kind != u"ordered") {
      // A bullet or a plain line ends the numbering at all indents.
      counters.clear();
      if (kind.isEmpty()) continue;
    } else {
      for (auto it = counters.upper_bound(indent); it != counters.end();) it = counters.erase(it);
      ++counters[indent];
    }
    QTextLayout* layout = block.layout();
    // A block not laid out yet is skipped only after it was counted, so the numbers below it stay
    // right.
    if (!layout || layout->lineCount() == 0) continue;
    const QTextLine line = layout->lineAt(0);
    const QPointF origin = layout->position() + scroll;
    const double right = origin.x() + line.x() - QuillStyle::listMarkerGap;
    const double baseline = origin.y() + line.y() + line.ascent();
    // Blocks above the viewport must be walked for their count; the first one below it ends the
    // walk.
    if (baseline - line.ascent() > viewport()->height()) break;
    if (kind == u"ordered") {
      const QString number = QString::number(counters[indent]) + u'.';
      p.drawText(QPointF(right - metrics.horizontalAdvance(number), baseline), number);
    } else {
      const double r = metrics.height() * 0.12;
      p.setBrush(QuillStyle::textColor());
      p.drawEllipse(QPointF(right - r * 2, baseline - metrics.xHeight() / 2), r, r);
    }
  }
}

bool QuillEditorView::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void QuillEditorView::insertFromMimeData(const QMimeData* source) {
  // Dropped text comes in as plain text; rich content only through the clipboard's own paths.
  QuillController* controller = canvas_->controller();
  if (!controller || controller->readOnly()) return;
  const QString text = normalizeClipboardPlainText(source->text());
  if (text.isEmpty()) return;
  // Goes through the controller and not the base class, so the caret lands behind the text as
  // after a paste.
  replaceSelectionWithDelta(*controller, Json::array({Json{{"insert", text.toStdString()}}}), controller->selection());
}

// The canvas ------------------------------------------------------------------------------------

QuillCanvas::QuillCanvas(QuillCanvasParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("quillCanvas"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The embed builder and the widgets must exist before attach(), which registers the one and
  // fills the other. The delta comes after it, since it is loaded into the controller.
  embedBuilder_ = new UnsupportedEmbedBuilder(this);
  buildUi();
  attach(params_.controller);
  if (controller_) controller_->setReadOnly(params_.readOnly);
  _applyDeltaIfPresent();
  // Installed on the application, so eventFilter() sees the events of other widgets too and has to
  // pick out the editor's.
  qApp->installEventFilter(this);
  _syncPlatformMenuRegistration();
}

QuillCanvas::~QuillCanvas() {
  qApp->removeEventFilter(this);
  if (menuHandle_) menuHandle_->unregister();
  menuHandle_.reset();
  // The document is the controller's: the view lets go of it before it goes.
  attach(nullptr);
}

void QuillCanvas::buildUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  toolbar_ = new QuillToolbar(this);
  toolbarLine_ = new QWidget(this);
  toolbarLine_->setObjectName(QStringLiteral("quillCanvas.toolbarLine"));
  toolbarLine_->setFixedHeight(QuillStyle::frameWidth);
  toolbarLine_->setAutoFillBackground(true);
  QPalette line = toolbarLine_->palette();
  line.setColor(QPalette::Window, quillCanvasBorderColor);
  toolbarLine_->setPalette(line);
  editor_ = new QuillEditorView(this);
  layout->addWidget(toolbar_);
  layout->addWidget(toolbarLine_);
  layout->addWidget(editor_, 1);

  // A click may take the focus from the text; this gives it back after the format is applied. The
  // link button leaves it out, as its dialog's callback does the same.
  auto done = [this] { refocusEditor(); };
  connect(toolbar_->boldButton, &QToolButton::clicked, this, [this, done] { toggleInline("bold"), done(); });
  connect(toolbar_->italicButton, &QToolButton::clicked, this, [this, done] { toggleInline("italic"), done(); });
  connect(toolbar_->underlineButton, &QToolButton::clicked, this, [this, done] { toggleInline("underline"), done(); });
  connect(toolbar_->strikeButton, &QToolButton::clicked, this, [this, done] { toggleInline("strike"), done(); });
  connect(toolbar_->numberedListButton, &QToolButton::clicked, this, [this, done] { toggleList("ordered"), done(); });
  connect(toolbar_->bulletedListButton, &QToolButton::clicked, this, [this, done] { toggleList("bullet"), done(); });
  connect(toolbar_->linkButton, &QToolButton::clicked, this, [this] { openLinkDialog(); });
  // The menus open without a loop of their own; a choice (or closing them) gives the focus back.
  connect(toolbar_->sizeButton, &QToolButton::clicked, this, [this] {
    toolbar_->sizeMenu->popup(toolbar_->sizeButton->mapToGlobal(toolbar_->sizeButton->rect().bottomLeft()));
  });
  connect(toolbar_->colorButton, &QToolButton::clicked, this, [this] {
    toolbar_->colorMenu->popup(toolbar_->colorButton->mapToGlobal(toolbar_->colorButton->rect().bottomLeft()));
  });
  connect(toolbar_->sizeMenu, &QMenu::triggered, this, [this](QAction* a) { setSize(a->data().toDouble()); });
  connect(toolbar_->colorMenu, &QMenu::triggered, this, [this](QAction* a) {
    setColor(a->data().value<QColor>());
    toolbar_->colorButton->setSwatch(a->data().value<QColor>());
  });
  for (QMenu* menu : {static_cast<QMenu*>(toolbar_->sizeMenu), static_cast<QMenu*>(toolbar_->colorMenu)})
    connect(menu, &QMenu::aboutToHide, this, done);
  applyModes();
}

void QuillCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).marginsRemoved(params_.margin.toMarginsF()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(quillCanvasBorderColor, QuillStyle::frameWidth));
  p.setBrush(Qt::white);
  p.drawRoundedRect(frame, QuillStyle::frameRadius, QuillStyle::frameRadius);
}

void QuillCanvas::applyModes() {
  // Room for the frame that paintEvent() draws on the canvas itself; without it the children would
  // cover the line.
  const int inset = QuillStyle::frameWidth;
  layout()->setContentsMargins(params_.margin + QMargins(inset, inset, inset, inset));
  toolbar_->setVisible(editable());
  toolbarLine_->setVisible(editable());
  editor_->setPlaceholderText(params_.placeholder);
  // setReadOnly() sets interaction flags of its own, so the flags below have to come after it.
  editor_->setReadOnly(!editable());
  if (editable()) {
    editor_->setTextInteractionFlags(Qt::TextEditorInteraction);
  } else if (params_.selectableWhenReadOnly) {
    editor_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  } else {
    editor_->setTextInteractionFlags(Qt::NoTextInteraction);
  }
  editor_->setFocusPolicy(_selectionEnabled() ? Qt::StrongFocus : Qt::NoFocus);
  editor_->setContextMenuPolicy(_selectionEnabled() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  editor_->viewport()->setCursor(_selectionEnabled() ? Qt::IBeamCursor : Qt::ArrowCursor);
  // A changed focus policy does not take away focus the editor already has.
  if (!_selectionEnabled()) editor_->clearFocus();
}

bool QuillCanvas::_selectionEnabled() const { return editable() || params_.selectableWhenReadOnly; }

// The former controller's connections go first, so a canvas listens to one controller at a time.
// Null is allowed and leaves the canvas without one.
void QuillCanvas::attach(QuillController* controller) {
  disconnect(replaced_);
  disconnect(selection_);
  disconnect(changed_);
  disconnect(destroyed_);
  controller_ = controller;
  if (!controller) {
    // An empty document of the editor's own, so it no longer points at the controller's. Being the
    // editor's child, it is deleted by the next setDocument().
    editor_->setDocument(new QTextDocument(editor_));
    return;
  }
  replaced_ = connect(controller, &QuillController::documentReplaced, this, &QuillCanvas::followDocument);
  selection_ = connect(controller, &QuillController::selectionChanged, this, &QuillCanvas::syncToEditor);
  changed_ = connect(controller, &QuillController::changed, this, &QuillCanvas::updateToolbarState);
  destroyed_ = connect(controller, &QuillController::aboutToBeDestroyed, this, [this] { attach(nullptr); });
  followDocument(controller->document());
}

void QuillCanvas::followDocument(QTextDocument* document) {
  document->setDocumentMargin(0);
  document->setDefaultFont(QuillStyle::textFont());
  // setDocument() puts the cursor at 0. Without the guard syncFromEditor() could write that into
  // the controller and lose its selection, which is restored at the end.
  syncing_ = true;
  editor_->setDocument(document);
  // The handler belongs to the document's layout, so each new document needs it again.
  document->documentLayout()->registerHandler(DeltaDocumentCodec::embedObjectType, embedBuilder_);
  syncing_ = false;
  // This runs for each document while the editor stays the same; a unique connection keeps the
  // handlers from piling up.
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &QuillCanvas::syncFromEditor, Qt::UniqueConnection);
  connect(editor_, &QTextEdit::selectionChanged, this, &QuillCanvas::syncFromEditor, Qt::UniqueConnection);
  if (controller_) syncToEditor(controller_->selection());
}

void QuillCanvas::syncFromEditor() {
  if (syncing_ || !controller_) return;
  const QTextCursor cursor = editor_->textCursor();
  syncing_ = true;
  // Anchor and position keep the direction, so start is greater than end after selecting
  // backwards. The guard stops the controller's selectionChanged from moving the cursor again.
  controller_->setSelection({cursor.anchor(), cursor.position()});
  syncing_ = false;
  updateToolbarState();
}

void QuillCanvas::syncToEditor(QuillSelection selection) {
  if (syncing_ || !selection.valid()) return;
  const int last = editor_->document()->characterCount() - 1;
  QTextCursor cursor = editor_->textCursor();
  if (cursor.anchor() == selection.start && cursor.position() == selection.end) return;
  // The clamp is needed: setDelta() announces its new document before it shortens the selection,
  // which can then still point past the end.
  cursor.setPosition(std::clamp(selection.start, 0, last));
  cursor.setPosition(std::clamp(selection.end, 0, last), QTextCursor::KeepAnchor);
  syncing_ = true;
  editor_->setTextCursor(cursor);
  syncing_ = false;
  updateToolbarState();
}

// {7, 3} becomes {3, 7}. Without a controller it is {-1, -1}, which reads as an empty selection.
QuillSelection QuillCanvas::orderedSelection() const {
  const QuillSelection s = controller_ ? controller_->selection() : QuillSelection{-1, -1};
  return {std::min(s.start, s.end), std::max(s.start, s.end)};
}

void QuillCanvas::updateToolbarState() {
  if (!controller_ || !toolbar_->isVisible()) return;
  const QuillSelection s = orderedSelection();
  // A caret shows what typing there would get: the attributes of the character before it.
  const Json attributes = s.start == s.end ? DeltaDocumentCodec::inlineAttributes(editor_->currentCharFormat())
                                           : controller_->inlineAttributesAt(s.start);
  // The line at the selection's start speaks for all of its lines, as it does in toggleList().
  const Json block = controller_->blockAttributesAt(s.start);
  toolbar_->boldButton->setChecked(truthy(attributes, "bold"));
  toolbar_->italicButton->setChecked(truthy(attributes, "italic"));
  toolbar_->underlineButton->setChecked(truthy(attributes, "underline"));
  toolbar_->strikeButton->setChecked(truthy(attributes, "strike"));
  toolbar_->linkButton->setChecked(truthy(attributes, "link"));
  toolbar_->numberedListButton->setChecked(block.value("list", Json()) == "ordered");
  toolbar_->bulletedListButton->setChecked(block.value("list", Json()) == "bullet");
  toolbar_->colorButton->setSwatch(attributes.contains("color") ? deltaColor(attributes["color"]).value_or(QColor())
                                                                : QColor());
}

void QuillCanvas::refocusEditor() {
  if (editable()) editor_->setFocus(Qt::OtherFocusReason);
}

void QuillCanvas::rebuild(QuillCanvasParams params) {
  // The delta is applied only with a new controller. A rebuild with the same one must not load it
  // again, or it would overwrite what was typed since.
  QuillController* previous = controller_;
  params_ = std::move(params);
  if (params_.controller != previous) {
    attach(params_.controller);
    if (controller_) controller_->setReadOnly(params_.readOnly);
    _applyDeltaIfPresent();
  } else if (controller_) {
    controller_->setReadOnly(params_.readOnly);
  }
  applyModes();
  _syncPlatformMenuRegistration();
}

void QuillCanvas::_applyDeltaIfPresent() {
  if (!params_.deltaJson || !controller_) return;
  const QString repaired = repairNewlines(*params_.deltaJson);
  // A parse failure or a value that is not an array throws before setDelta(), so the controller
  // keeps the document it has and the error is only logged.
  try {
    const Json decoded = Json::parse(repaired.toStdString());
    if (!decoded.is_array()) throw std::invalid_argument("a delta is a list of operations");
    const Json document = documentDelta(decoded);
    controller_->setDelta(document);
    controller_->setSelection({0, 0});
  } catch (const std::exception& error) {
    Logger::warn(strings::errorParsingDelta + QString::fromUtf8(error.what()) + strings::deltaLabel + repaired);
  }
}

// Inline formatting over the selection; a caret sets what typing there gets.
void QuillCanvas::formatInline(const char* key, const Json& value) {
  // For a caret all attributes are read, one is changed and the whole format is set again, so bold
  // typing stays bold when a size is chosen. A null value removes the attribute.
  const QuillSelection s = orderedSelection();
  if (s.start == s.end) {
    Json attributes = DeltaDocumentCodec::inlineAttributes(editor_->currentCharFormat());
    if (value.is_null()) attributes.erase(key);
    else attributes[key] = value;
    editor_->setCurrentCharFormat(DeltaDocumentCodec::charFormat(attributes));
  } else {
    controller_->format(s.start, s.end, key, value);
  }
  updateToolbarState();
}

void QuillCanvas::toggleInline(const char* key) {
  if (!controller_ || !editable()) return;
  // The first character decides for the whole selection: if it is bold, bold is cleared
  // throughout, even where later characters are not bold; otherwise it is set throughout.
  const QuillSelection s = orderedSelection();
  const Json attributes = s.start == s.end ? DeltaDocumentCodec::inlineAttributes(editor_->currentCharFormat())
                                           : controller_->inlineAttributesAt(s.start);
  formatInline(key, truthy(attributes, key) ? Json() : Json(true));
}

void QuillCanvas::setSize(double size) {
  if (!controller_ || !editable()) return;
  // Zero or less passes null, which takes the attribute off.
  formatInline("size", size > 0 ? Json(size) : Json());
}

// Opaque red is stored as "#FFFF0000"; an invalid colour changes nothing.
void QuillCanvas::setColor(const QColor& color) {
  if (!controller_ || !editable() || !color.isValid()) return;
  // "#AARRGGBB", alpha first, in upper case.
  formatInline("color", color.name(QColor::HexArgb).toUpper().toStdString());
}

void QuillCanvas::toggleList(const char* kind) {
  if (!controller_ || !editable()) return;
  const QuillSelection s = orderedSelection();
  // Only the same kind again takes the list off; "bullet" on a numbered line turns it into a
  // bulleted one.
  const bool on = controller_->blockAttributesAt(s.start).value("list", Json()) == kind;
  controller_->format(s.start, s.end, "list", on ? Json() : Json(kind));
  // The markers are painted by the view and are no part of the document, so a format change alone
  // need not repaint the lines whose number changed.
  editor_->viewport()->update();
  updateToolbarState();
}

void QuillCanvas::openLinkDialog() {
  if (!controller_ || !editable()) return;
  QuillSelection range = orderedSelection();
  const std::optional<QString> current = _linkUrlForSelection();
  // A caret inside a link edits the whole link and not just the spot.
  if (range.start == range.end && current)
    if (const auto around = controller_->linkRangeAt(range.start)) range = *around;
  // The answer comes later: the canvas may be gone or its mode changed by then, so both are tested
  // again, while the range is the one from the time of opening.
  QPointer<QuillCanvas> self(this);
  auto* dialog = new QuillLinkDialog(current.value_or(QString()), [self, range](std::optional<QString> link) {
    if (!self) return;
    if (link && self->controller_ && self->editable()) {
      if (range.start < range.end) {
        self->controller_->format(range.start, range.end, "link", link->toStdString());
      } else {
        // With nothing selected the address goes in as its own text.
        const Json insert =
            Json::array({Json{{"insert", link->toStdString()}, {"attributes", {{"link", link->toStdString()}}}}});
        replaceSelectionWithDelta(*self->controller_, insert, range);
      }
    }
    self->refocusEditor();
  });
  if (!openQuillDialog(this, dialog)) refocusEditor();
}

// Copy, cut and paste ---------------------------------------------------------------------------

bool QuillCanvas::_handleClipboardCopy(bool cut, CopyCause cause, bool showFeedback) {
  if (!controller_) return false;
  const QuillSelection s = orderedSelection();
  if (!controller_->selection().valid() || s.start == s.end) {
    if (showFeedback) showError(this, cut ? strings::selectTextToCut : strings::selectTextToCopy);
    return false;
  }
  const QString text = controller_->plainText(s.start, s.end);
  const Json slice = controller_->sliceDelta(s.start, s.end);
  copyQuillDeltaSliceToClipboard(slice, text, {.clipboard = controller_->clipboard()});
  // A cut deletes only after the clipboard holds what it took.
  if (cut && !controller_->readOnly()) {
    controller_->replaceText(s.start, s.end - s.start, Json::array());
    controller_->setSelection({s.start, s.start});
  }
  if (cause == CopyCause::toolbar) {
    editor_->ensureCursorVisible();
    // A copy from the context menu, which passes `toolbar`, turns a selection of 3 to 7 into a
    // caret at 7; copies by key or Edit menu keep the selection.
    if (!cut) controller_->setSelection({s.end, s.end});
  }
  if (showFeedback) showTips(this, cut ? strings::textCut : strings::textCopied);
  return true;
}

bool QuillCanvas::pasteFromClipboard() {
  if (!controller_ || controller_->readOnly()) return false;
  const bool pasted = controller_->paste();
  if (pasted) editor_->ensureCursorVisible();
  return pasted;
}

void QuillCanvas::selectAllText() {
  if (!controller_) return;
  // length() counts the closing separator, so "Hello" with 6 selects 0 to 5.
  controller_->setSelection({0, std::max(controller_->length() - 1, 0)});
  // Moving the cursor to the end scrolls there; the view goes back to the top.
  editor_->verticalScrollBar()->setValue(0);
}

// The context menu and links --------------------------------------------------------------------

QMenu* QuillCanvas::_buildContextMenu() {
  if (!_selectionEnabled() || !controller_) return nullptr;
  auto* menu = new QMenu(editor_);
  menu->setObjectName(QStringLiteral("quillCanvas.contextMenu"));
  // A new menu is made for each request and removes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QuillCanvas> self(this);
  auto add = [&](const QString& text, const char* name, std::function<void()> run) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QStringLiteral("quillCanvas.menu.") + QLatin1String(name));
    // `run` can hold a plain `this`, so the guarded pointer is tested before it is called.
    connect(a, &QAction::triggered, this, [self, run] {
      if (self) run();
    });
  };
  add(strings::copy, "copy", [this] { _handleClipboardCopy(false, CopyCause::toolbar); });
  if (editable()) {
    add(strings::cut, "cut", [this] { _handleClipboardCopy(true, CopyCause::toolbar); });
    add(strings::paste, "paste", [this] { pasteFromClipboard(); });
  }
  add(strings::selectAll, "selectAll", [this] { selectAllText(); });
  const QuillSelection s = orderedSelection();
  const std::optional<QString> link = _linkUrlForSelection();
  if (link) {
    const QString url = *link;
    const int offset = s.start;
    add(strings::openLink, "openLink", [url] { launchQuillLink(url); });
    add(strings::copyLink, "copyLink", [this, url] {
      if (platform::Clipboard* board = controller_->clipboard()) board->setText(url);
    });
    if (editable())
      add(strings::removeLink, "removeLink",
          [this, url, offset] { _applyLinkMenuAction(LinkMenuAction::remove, url, offset); });
  }
  return menu;
}

std::optional<QString> QuillCanvas::_linkAtOffset(int offset) const {
  if (!controller_) return std::nullopt;
  const Json attributes = controller_->inlineAttributesAt(offset);
  const auto it = attributes.find("link");
  if (it == attributes.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<QString> QuillCanvas::_linkUrlForSelection() const {
  if (!controller_) return std::nullopt;
  const QuillSelection raw = controller_->selection();
  if (!raw.valid()) return std::nullopt;
  if (raw.start == raw.end) return _linkAtOffset(raw.start);
  const QuillSelection s = orderedSelection();
  const std::optional<QString> first = _linkAtOffset(s.start);
  if (!first) return std::nullopt;
  // Every character must have the same address: a selection that runs from a link into plain text,
  // or into a link with another address, gives none.
  for (int i = s.start + 1; i < s.end; ++i)
    if (_linkAtOffset(i) != first) return std::nullopt;
  return first;
}

void QuillCanvas::_showLinkActionPicker(int offset) {
  const std::optional<QString> link = _linkAtOffset(offset);
  if (!link) return;
  QPointer<QuillCanvas> self(this);
  const QString url = *link;
  auto* dialog = new QuillLinkActionDialog(url, editable(), [self, url, offset](std::optional<LinkMenuAction> action) {
    if (self) self->_applyLinkMenuAction(action, url, offset);
  });
  openQuillDialog(this, dialog);
}

void QuillCanvas::_applyLinkMenuAction(std::optional<LinkMenuAction> action, const QString& link, int offset) {
  if (!action || !controller_) return;
  switch (*action) {
    case LinkMenuAction::launch: launchQuillLink(link); break;
    case LinkMenuAction::copy:
      if (platform::Clipboard* board = controller_->clipboard()) board->setText(link);
      break;
    case LinkMenuAction::remove:
      // Tested here because the mode can change while the dialog is open.
      if (!editable()) break;
      // The range is looked up anew from the position, so the whole link around it is cleared and
      // not just one character.
      if (const auto range = controller_->linkRangeAt(offset))
        controller_->format(range->start, range->end, "link", Json());
      break;
  }
}

// The Edit menu ---------------------------------------------------------------------------------

QCoro::Task<> QuillCanvas::_platformMenuCopy() {
  _handleClipboardCopy(false, CopyCause::menu, true);
  // Makes the function a coroutine; the two below are one through their early co_return.
  co_return;
}

QCoro::Task<> QuillCanvas::_platformMenuCut() {
  if (!editable()) co_return;
  _handleClipboardCopy(true, CopyCause::menu, true);
}

QCoro::Task<> QuillCanvas::_platformMenuPaste() {
  if (!editable()) co_return;
  pasteFromClipboard();
}

// Like selectAllText() but without the scroll back to the top.
void QuillCanvas::_platformMenuSelectAll() {
  if (!controller_) return;
  controller_->setSelection({0, std::max(controller_->length() - 1, 0)});
}

void QuillCanvas::_syncPlatformMenuRegistration() {
  // A read-only canvas leaves the registry, so the Edit menu cannot choose it.
  if (!editable()) {
    if (menuHandle_) menuHandle_->unregister();
    menuHandle_.reset();
    return;
  }
  QPointer<QuillCanvas> self(this);
  // The callbacks outlive this call and may outlive the canvas, so they go through the guarded
  // pointer.
  QuillCanvasPlatformMenuActions actions{
      .focusNode = editor_,
      .copy = [self]() -> QCoro::Task<> { return self ? self->_platformMenuCopy() : nothing(); },
      .cut = [self]() -> QCoro::Task<> { return self ? self->_platformMenuCut() : nothing(); },
      .paste = [self]() -> QCoro::Task<> { return self ? self->_platformMenuPaste() : nothing(); },
      .selectAll =
          [self] {
            if (self) self->_platformMenuSelectAll();
          },
  };
  // The registry shares the actions, so assigning to them updates the registration in place and
  // keeps its order among the editors.
  if (!menuHandle_) menuHandle_ = std::make_unique<QuillCanvasPlatformMenuHandle>(actions);
  else menuHandle_->actions() = actions;
  menuHandle_->registerCanvas();
}

// Runs before the editor handles the key, as application filters come first. It returns false
// throughout, so the callback watches and the event goes on.
bool QuillCanvas::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched == editor_ &&
      editor_->hasFocus() && editable() && params_.onKeyEvent)
    params_.onKeyEvent(*static_cast<QKeyEvent*>(event));
  return false;
}

}  // namespace vx::views::quill
