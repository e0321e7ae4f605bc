/*
 * Turns a stored delta text into a widget that shows it, choosing between painted, selectable,
 * plain and report views. QuillDeltaRenderer parses the text into a QTextDocument, reads the
 * operations back from that document and builds one child view from them; text that fails to parse
 * is kept as it came and shown as plain text. deltaLines cuts the operations into lines of styled
 * spans, which the selectable view writes into its own document. Parsing must come before the view
 * is built, since the views are made from the parsed members. A change of search terms rebuilds
 * the view without parsing again.
 */
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "data_layer/models/report_preset.h"
#include "rich_text/delta_document_codec.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"
#include "rich_text/rich_clipboard.h"
#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"
#include "views/shared/search/record_search.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/text/record_search_highlight.h"
#include "views/shared/theme/theme.h"

namespace vx::views::quill {

namespace {

using print::PrintTextStyle;

// Attributes that belong to a whole line. A key missing from this list is treated as inline and
// ends up on the spans, so a new line-level attribute has to be added here.
constexpr std::array<const char*, 8> blockKeys{"header", "list",   "blockquote", "code-block",
                                               "align",  "indent", "direction",  "line-height"};
constexpr int lineHeightPercent = 110;

bool isBlockKey(const std::string& key) {
  for (const char* k : blockKeys)
    if (key == k) return true;
  return false;
}

// Keeps what applies to the characters: {"bold": true, "list": "bullet"} becomes {"bold": true}.
// Anything but an object gives an empty object, so callers can use the result unchecked.
Json inlineOf(const Json& attributes) {
  Json out = Json::object();
  if (!attributes.is_object()) return out;
  for (auto it = attributes.begin(); it != attributes.end(); ++it)
    if (!isBlockKey(it.key())) out[it.key()] = it.value();
  return out;
}

// A style of the renderer as the character format of a screen text: sizes in logical pixels.
QTextCharFormat screenFormat(const PrintTextStyle& style) {
  QFont font = theme::font(style.size.value_or(12), style.weight.value_or(400));
  if (style.family) font.setFamily(*style.family);
  font.setItalic(style.fontStyle == print::PrintFontStyle::italic);
  const auto decoration = style.decoration.value_or(print::PrintTextDecoration::none);
  // One decoration value stands for two font flags: underlineLineThrough sets both underline and
  // strike-out, while the single values set one each.
  const bool both = decoration == print::PrintTextDecoration::underlineLineThrough;
  font.setUnderline(both || decoration == print::PrintTextDecoration::underline);
  font.setStrikeOut(both || decoration == print::PrintTextDecoration::lineThrough);
  QTextCharFormat format;
  // FontPropertiesAll writes every font property into the format, also those left at their
  // defaults, so the document's default font does not show through.
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  if (style.color) format.setForeground(*style.color);
  if (style.backgroundColor) format.setBackground(*style.backgroundColor);
  if (style.decorationColor) format.setUnderlineColor(*style.decorationColor);
  return format;
}

QTextBlockFormat screenBlockFormat() {
  QTextBlockFormat format;
  format.setLineHeight(lineHeightPercent, QTextBlockFormat::ProportionalHeight);
  return format;
}

// Inserts `text` in `format`, the stretches [start, end) of `marks` on the search highlight.
void insertMarked(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                  const QList<std::pair<int, int>>& marks) {
  // `marks` must be in ascending order and must not overlap, because `at` only moves forward. With
  // "abcdef" and the mark [2, 4), "ab" goes in plain, "cd" marked and "ef" plain; with no marks
  // the last line inserts the whole text.
  QTextCharFormat marked = format;
  marked.setBackground(deltaSearchHighlightColor);
  int at = 0;
  for (const auto& [start, end] : marks) {
    if (start > at) cursor.insertText(text.mid(at, start - at), format);
    cursor.insertText(text.mid(start, end - start), marked);
    at = end;
  }
  if (at < text.size()) cursor.insertText(text.mid(at), format);
}

QList<std::pair<int, int>> marksOf(const QString& text, const QStringList& terms) {
  QList<std::pair<int, int>> out;
  if (terms.isEmpty()) return out;
  // The ranges found by the search are not QString indexes, so both ends are mapped through this
  // table to UTF-16 positions before insertMarked cuts the text with them. The table is read at
  // `range.end` too, so a match that reaches the end of the text needs an entry past the last
  // character.
  const std::vector<int> offsets = utf16Offsets(text);
  for (const MatchRange& range : RecordSearch::matchRanges(text, terms))
    out << std::pair{offsets[size_t(range.start)], offsets[size_t(range.end)]};
  return out;
}

TextStyle kitStyleOf(const PrintTextStyle& style) {
  return TextStyle{.fontSize = style.size, .fontWeight = style.weight, .color = style.color};
}

}  // namespace

// Collects spans in `pending` until a line end arrives, which closes the line and gives it its
// block attributes. Spans from several operations can share a line: "a", then a bold "b", then
// "\n" make one line of two spans. Input that is not an array gives no lines, and operations
// without a usable insert are skipped.
std::vector<DeltaLine> deltaLines(const Json& operations) {
  std::vector<DeltaLine> lines;
  DeltaLine pending;
  // Closes the pending line, even an empty one, so that blank lines survive. The fresh DeltaLine
  // is needed because `pending` has just been moved from.
  const auto endLine = [&](const Json& block) {
    pending.blockAttributes = block.is_object() ? block : Json::object();
    lines.push_back(std::move(pending));
    pending = DeltaLine{};
  };
  if (!operations.is_array()) return lines;
  for (const Json& op : operations) {
    if (!op.is_object() || !op.contains("insert")) continue;
    const Json attributes =
        op.contains("attributes") && op["attributes"].is_object() ? op["attributes"] : Json::object();
    const Json& insert = op["insert"];
    if (insert.is_object()) {
      // An embedded object becomes a line end: text before it is closed off as a line carrying the
      // object's attributes, and no span is made for the object itself.
      endLine(attributes);
      continue;
    }
    if (!insert.is_string()) continue;
    QString text = QString::fromStdString(insert.get<std::string>());
    // Line and paragraph separators count as line ends as well, so one split on '\n' below finds
    // them all.
    text.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
    if (text == u"\n") {
      endLine(attributes);
      continue;
    }
    // The spans get the inline attributes only, while a line end below is handed the full set.
    const Json inlineAttributes = inlineOf(attributes);
    const QStringList pieces = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].isEmpty()) pending.spans.push_back({pieces[i], inlineAttributes});
      // There is one line end between each two pieces, and the last one in the text carries the
      // attributes. "a\nb\n" splits into "a", "b" and "": "a" closes with an empty object, "b"
      // with the attributes, and the empty last piece adds nothing.
      if (i + 1 < pieces.size()) endLine(i + 2 == pieces.size() ? attributes : Json::object());
    }
  }
  // Text after the last line end still forms a line, without block attributes. When nothing is
  // pending no line is added, so a closing "\n" does not produce an extra empty one.
  if (!pending.spans.empty()) endLine(Json::object());
  return lines;
}

// --- painted view

DeltaPaintedView::DeltaPaintedView(pdf::NodePtr node, QWidget* parent) : QWidget(parent), node_(std::move(node)) {
  setObjectName(QStringLiteral("quillDeltaRenderer.painted"));
  setAttribute(Qt::WA_TranslucentBackground);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Lays the node out at this width with unbounded height and rounds up, so a fraction of a pixel is
// not cut off at the bottom. The width is at least 1, also for a widget that has no size yet.
int DeltaPaintedView::heightForWidth(int width) const {
  return int(std::ceil(node_->layout(pdf::Room{double(std::max(1, width)), pdf::unbounded}).height()));
}

QSize DeltaPaintedView::sizeHint() const {
  // Before the first layout the widget may have no width; 600 then stands in, so the hint
  // describes a readable column.
  const int width = this->width() > 0 ? this->width() : 600;
  return {width, heightForWidth(width)};
}

// The height comes from heightForWidth at the width the layout gives; laid out at no width at all
// the column would stand one letter a line.
QSize DeltaPaintedView::minimumSizeHint() const { return {0, 0}; }

void DeltaPaintedView::paintEvent(QPaintEvent*) {
  // Painting takes no width, so the node is laid out again at the current one first:
  // heightForWidth may have been asked about another width since the last paint.
  node_->layout(pdf::Room{double(std::max(1, width())), pdf::unbounded});
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  node_->paint(painter, QPointF(0, 0), pdf::PaintContext{false, nullptr});
}

// --- selectable views

SelectableRichText::SelectableRichText(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("quillDeltaRenderer.selectable"));
  // Clicks on links are left to the anchorClicked signal; the browser must not try to load the
  // target into itself.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  document()->setDocumentMargin(0);
  // The cached heights hold for one content only, so any edit of the document drops them,
  // including the inserts made by the subclasses' constructors.
  connect(document(), &QTextDocument::contentsChanged, this, [this] { heights_.clear(); });
  connect(this, &QTextEdit::selectionChanged, this, [this] {
    const QTextCursor cursor = textCursor();
    selectionStart_ = cursor.selectionStart();
    selectionEnd_ = cursor.selectionEnd();
  });
}

// Measures a clone, because setting the text width on the shown document would lay it out again
// while the layout system is merely asking. Results are kept per width.
int SelectableRichText::heightForWidth(int width) const {
  if (const auto it = heights_.constFind(width); it != heights_.cend()) return *it;
  std::unique_ptr<QTextDocument> clone(document()->clone());
  clone->setTextWidth(width);
  const int height = int(std::ceil(clone->size().height()));
  // Keeps the cache small while a window is being dragged: once 16 widths are stored, the next new
  // one empties it first.
  if (heights_.size() >= 16) heights_.clear();
  heights_.insert(width, height);
  return height;
}

QSize SelectableRichText::sizeHint() const {
  return {QTextBrowser::sizeHint().width(), heightForWidth(width() > 0 ? width() : 600)};
}

bool SelectableRichText::event(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) heights_.clear();
  // The keyboard's copy is ours, also where a menu's shortcut has the same keys.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    // Accepting the override makes Qt deliver the keys as an ordinary key press, which
    // keyPressEvent then turns into copySelection.
    event->accept();
    return true;
  }
  return QTextBrowser::event(event);
}

void SelectableRichText::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    // With nothing selected the clipboard stays as it is, but the key is still accepted and goes
    // no further.
    if (selectionEnd_ > selectionStart_) copySelection(selectionStart_, selectionEnd_);
    event->accept();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void SelectableRichText::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  // With the scroll bars off, text beyond the widget's height would be out of reach, so the
  // minimum height follows the wrapped text. It is set only when it differs, because each change
  // starts another layout pass.
  const int wanted = heightForWidth(width());
  if (minimumHeight() != wanted) setMinimumHeight(wanted);
}

// Writes one block per delta line into the widget's own document. `parsed` is held by reference
// and read again on each copy, so it must outlive this view.
SelectableDeltaView::SelectableDeltaView(const QTextDocument& parsed, const Json& operations,
                                         const PrintTextStyle& base, const QStringList& terms, QWidget* parent)
    : SelectableRichText(parent), parsed_(parsed) {
  const DeltaStyleHelper helper(base, DeltaRenderMode::screen, terms, true);
  QTextCursor cursor(document());
  // A new document already has one block, so the first line is written into it and only later
  // lines insert their own. Without this call the first line would lack the line height.
  cursor.setBlockFormat(screenBlockFormat());
  bool first = true;
  for (const DeltaLine& line : deltaLines(operations)) {
    if (!first) cursor.insertBlock(screenBlockFormat());
    first = false;
    if (line.spans.empty()) continue;
    const PrintTextStyle lineStyle =
        DeltaBlockStyle::from(line.blockAttributes, base, DeltaRenderMode::screen).lineStyle(base);
    cursor.setBlockCharFormat(screenFormat(lineStyle));
    for (const DeltaSpan& span : line.spans) {
      const DeltaStyledSpan built = helper.buildSpan(span.text, span.attributes);
      if (built.text.isEmpty()) continue;
      // The span's style is laid over the line's, so a span in a header keeps the header's values
      // wherever it sets none itself.
      QTextCharFormat format = screenFormat(lineStyle.merged(built.style));
      if (built.opensLink) {
        format.setAnchor(true);
        format.setAnchorHref(built.link);
      }
      insertMarked(cursor, built.text, format, built.highlights);
    }
  }
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { launchQuillLink(url.toString()); });
}

// The selection's positions come from the shown document but are applied to the parsed one, so
// both must keep the same character positions, with one position for each line break. The copy
// thus takes its attributes from the parsed document, without search highlights.
void SelectableDeltaView::copySelection(int start, int end) {
  const QString plain = parsed_.toPlainText().mid(start, end - start);
  copyQuillDeltaSliceToClipboard(DeltaDocumentCodec::toDelta(parsed_, start, end), plain);
}

SelectablePlainText::SelectablePlainText(const QString& text, const PrintTextStyle& base, const QStringList& terms,
                                         QWidget* parent)
    : SelectableRichText(parent), text_(text) {
  QTextCursor cursor(document());
  cursor.setBlockFormat(screenBlockFormat());
  insertMarked(cursor, text, screenFormat(base), marksOf(text, terms));
}

// The clipboard gets the text as a delta of one insert without attributes, beside the plain text:
// selecting 1 to 3 in "abc" gives [{"insert": "bc"}] and "bc".
void SelectablePlainText::copySelection(int start, int end) {
  const QString part = text_.mid(start, end - start);
  copyQuillDeltaSliceToClipboard(Json::array({Json{{"insert", part.toStdString()}}}), part);
}

QWidget* highlightedPlainText(const QString& text, const QStringList&, QWidget* parent) {
  // HighlightedText reads the terms of the nearest RecordSearchHighlight itself.
  auto* view = new HighlightedText(text, kitStyleOf(deltaScreenBaseStyle()), parent);
  view->setObjectName(QStringLiteral("quillDeltaRenderer.plain"));
  return view;
}

// --- renderer

QuillDeltaRenderer::QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable, QWidget* parent)
    : QuillDeltaRenderer(deltaJson, selectable, nullptr, parent) {}

QuillDeltaRenderer::QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable,
                                       std::shared_ptr<const ReportPreset> reportPreset, QWidget* parent)
    : QWidget(parent), selectable_(selectable), reportPreset_(std::move(reportPreset)) {
  setObjectName(QStringLiteral("quillDeltaRenderer"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Comes last, because building the view adds it to the layout created above.
  setDeltaJson(deltaJson);
}

QuillDeltaRenderer::~QuillDeltaRenderer() = default;

void QuillDeltaRenderer::setDeltaJson(const std::optional<QString>& deltaJson) {
  // `parsed_` lets the first call through even when no delta was given, where the two optionals
  // would already compare equal. After that an unchanged text costs nothing.
  if (parsed_ && deltaJson_ == deltaJson) return;
  deltaJson_ = deltaJson;
  // parse() destroys the document that a selectable view refers to, so the view has to be rebuilt
  // straight afterwards, with nothing using the old one in between.
  parse();
  rebuildView();
}

// Leaves one of three states: nothing (no delta, or an empty array), a document with its
// operations, or only the fallback text. All results are cleared first, so no part of an earlier
// text remains.
void QuillDeltaRenderer::parse() {
  parsed_ = true;
  ++parses_;
  operations_ = Json::array();
  document_.reset();
  fallback_.reset();
  if (!deltaJson_) return;
  try {
    const Json stored = Json::parse(repairNewlines(*deltaJson_).toStdString());
    // An empty document shows nothing (a document of one empty line shows that line).
    if (stored.is_array() && stored.empty()) return;
    const Json decoded = documentDelta(stored);
    auto document = std::make_unique<QTextDocument>();
    DeltaDocumentCodec::load(*document, decoded);
    // The operations are read back from the loaded document rather than taken from the stored
    // text, so what is drawn and what a copy slices come from the same content.
    operations_ = DeltaDocumentCodec::toDelta(*document);
    document_ = std::move(document);
  } catch (const std::exception&) {
    // A failure at any step above ends here, malformed JSON included; the raw text becomes the
    // fallback and no half-built result is kept.
    operations_ = Json::array();
    document_.reset();
    fallback_ = *deltaJson_;
  }
}

void QuillDeltaRenderer::rebuildView() {
  // Stored before the view is made, since event() compares against these terms to decide on a
  // rebuild. A report takes no search terms.
  terms_ = report() ? QStringList() : RecordSearchHighlight::termsOf(this);
  // The old view goes before `column_`, whose node it may be painting.
  delete view_;
  view_ = nullptr;
  column_.reset();
  const PrintTextStyle base = deltaBaseStyle(report() ? DeltaRenderMode::report : DeltaRenderMode::screen);
  // The operations are empty after a failed parse too, so the fallback has to be ruled out before
  // deciding that there is nothing to show.
  if (!fallback_ && operations_.empty()) {
    shown_ = Shown::nothing;
  } else if (report()) {
    shown_ = Shown::reportHost;
    view_ = new DeltaPaintedView(QuillDeltaPdfHost::node(operations_, base, fallback_), this);
  } else if (fallback_) {
    if (selectable_) {
      shown_ = Shown::selectablePlain;
      view_ = new SelectablePlainText(*fallback_, base, terms_, this);
    } else {
      shown_ = Shown::highlightedPlain;
      view_ = highlightedPlainText(*fallback_, terms_, this);
    }
  } else if (selectable_ && document_) {
    shown_ = Shown::selectableDelta;
    view_ = new SelectableDeltaView(*document_, operations_, base, terms_, this);
  } else {
    shown_ = Shown::paintedDelta;
    column_ = std::make_unique<DeltaRendererForPdf>(operations_, base, DeltaRenderMode::screen, terms_);
    view_ = new DeltaPaintedView(column_->node(), this);
  }
  if (view_) {
    syncAccessibleName();
    // Lets focus given to the renderer reach the view, so that its keyboard selection and copy
    // work. A view that takes no focus is not made the proxy.
    if (view_->focusPolicy() != Qt::NoFocus) setFocusProxy(view_);
    layout()->addWidget(view_);
  } else {
    setFocusProxy(nullptr);
  }
  updateGeometry();
}

// Null when the view is not a QTextEdit, as with a painted delta, or when nothing is shown.
QTextDocument* QuillDeltaRenderer::document() const {
  auto* text = qobject_cast<QTextEdit*>(view_);
  return text ? text->document() : nullptr;
}

Qt::TextInteractionFlags QuillDeltaRenderer::textInteractionFlags() const {
  auto* text = qobject_cast<QTextEdit*>(view_);
  return text ? text->textInteractionFlags() : Qt::NoTextInteraction;
}

// Uses the same operations and fallback as the report view on screen, so both show the same
// content. Null outside report mode.
pdf::NodePtr QuillDeltaRenderer::pdfNode() const {
  if (!report()) return nullptr;
  return QuillDeltaPdfHost::node(operations_, deltaReportBaseStyle(), fallback_);
}

void QuillDeltaRenderer::syncAccessibleName() {
  if (!view_) return;
  // The renderer's own name when it has one, else the text it shows.
  if (!accessibleName().isEmpty()) view_->setAccessibleName(accessibleName());
  else if (auto* text = qobject_cast<QTextEdit*>(view_)) view_->setAccessibleName(text->toPlainText());
  else if (fallback_) view_->setAccessibleName(*fallback_);
  // A painted delta reads as its text, as a selectable one does.
  else if (document_) view_->setAccessibleName(document_->toPlainText());
}

bool QuillDeltaRenderer::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // The name may have been set on the renderer after the view was built, so it is passed on again
  // before the widget appears.
  if (type == QEvent::Polish || type == QEvent::Show) syncAccessibleName();
  // The terms are read again whenever this view or an ancestor moves in the tree, when it is
  // shown and when the surrounding search changes them; the view is built again only when they
  // differ.
  if (!report() &&
      (type == RecordSearchHighlight::termsChangedEvent() || type == QEvent::ParentChange || type == QEvent::Show)) {
    if (RecordSearchHighlight::termsOf(this) != terms_) rebuildView();
  }
  return QWidget::event(event);
}

}  // namespace vx::views::quill
