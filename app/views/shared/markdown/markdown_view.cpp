/*
 * Turns Markdown into a QTextDocument and lets a plain widget measure and paint it. rebuild() is
 * the one place that fills the document: it runs the text through withEmoji, parses it, then sets
 * the alignment and margins of each block. The constructor calls it, and event() calls it again
 * when the text scale or the parent changes. The size methods and paintEvent share that document
 * and each set its text width first, because the previous call may have left another one.
 */
#include "views/shared/markdown/markdown_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "views/shared/theme/scale_of.h"

namespace vx::views {
namespace {

constexpr double blockSpacing = 8;

// The short codes the application's help texts and alerts use most.
const QHash<QString, QString>& emojiTable() {
  // Built on the first call and shared from then on.
  static const QHash<QString, QString> table = [] {
    const std::pair<const char*, const char*> pairs[] = {
        {"smile", "\U0001F604"},
        {"smiley", "\U0001F603"},
        {"grinning", "\U0001F600"},
        {"wink", "\U0001F609"},
        {"blush", "\U0001F60A"},
        {"slightly_smiling_face", "\U0001F642"},
        {"thinking", "\U0001F914"},
        {"worried", "\U0001F61F"},
        {"cry", "\U0001F622"},
        {"tada", "\U0001F389"},
        {"+1", "\U0001F44D"},
        {"thumbsup", "\U0001F44D"},
        {"-1", "\U0001F44E"},
        {"thumbsdown", "\U0001F44E"},
        {"clap", "\U0001F44F"},
        {"wave", "\U0001F44B"},
        {"point_right", "\U0001F449"},
        {"point_left", "\U0001F448"},
        {"point_up", "\u261D\uFE0F"},
        {"point_down", "\U0001F447"},
        {"heart", "\u2764\uFE0F"},
        {"star", "\u2B50"},
        {"sparkles", "\u2728"},
        {"fire", "\U0001F525"},
        {"bulb", "\U0001F4A1"},
        {"warning", "\u26A0\uFE0F"},
        {"no_entry", "\u26D4"},
        {"no_entry_sign", "\U0001F6AB"},
        {"x", "\u274C"},
        {"heavy_check_mark", "\u2714\uFE0F"},
        {"white_check_mark", "\u2705"},
        {"ballot_box_with_check", "\u2611\uFE0F"},
        {"exclamation", "\u2757"},
        {"heavy_exclamation_mark", "\u2757"},
        {"question", "\u2753"},
        {"information_source", "\u2139\uFE0F"},
        {"lock", "\U0001F512"},
        {"unlock", "\U0001F513"},
        {"key", "\U0001F511"},
        {"bell", "\U0001F514"},
        {"mag", "\U0001F50D"},
        {"link", "\U0001F517"},
        {"memo", "\U0001F4DD"},
        {"pencil2", "\u270F\uFE0F"},
        {"email", "\U0001F4E7"},
        {"envelope", "\u2709\uFE0F"},
        {"calendar", "\U0001F4C6"},
        {"clock3", "\U0001F552"},
        {"hourglass", "\u231B"},
        {"gear", "\u2699\uFE0F"},
        {"wrench", "\U0001F527"},
        {"battery", "\U0001F50B"},
        {"computer", "\U0001F4BB"},
        {"printer", "\U0001F5A8\uFE0F"},
        {"floppy_disk", "\U0001F4BE"},
        {"page_facing_up", "\U0001F4C4"},
        {"chart_with_upwards_trend", "\U0001F4C8"},
        {"bar_chart", "\U0001F4CA"},
        {"pushpin", "\U0001F4CC"},
        {"arrow_right", "\u27A1\uFE0F"},
        {"arrow_left", "\u2B05\uFE0F"},
        {"arrow_up", "\u2B06\uFE0F"},
        {"arrow_down", "\u2B07\uFE0F"},
        {"red_circle", "\U0001F534"},
        {"large_blue_circle", "\U0001F535"},
        {"green_heart", "\U0001F49A"},
        {"hospital", "\U0001F3E5"},
        {"pill", "\U0001F48A"},
        {"syringe", "\U0001F489"},
    };
    QHash<QString, QString> out;
    // The emoji literals are read as UTF-8, so the compiler must also encode narrow strings as
    // UTF-8.
    for (const auto& [name, emoji] : pairs) out.insert(QString::fromLatin1(name), QString::fromUtf8(emoji));
    return out;
  }();
  return table;
}

}  // namespace

// Copies the text between known codes and puts the emoji in their place. In "Hi :tada: :nope:" the
// first match spans 3 to 9, so "Hi " and the emoji go out and `last` becomes 9; the unknown second
// match changes nothing, and " :nope:" follows as the tail.
QString withEmoji(const QString& text) {
  static const QRegularExpression shortCode(QStringLiteral(":([a-z0-9_+-]+):"));
  QString out;
  qsizetype last = 0;
  for (auto it = shortCode.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const auto found = emojiTable().constFind(m.captured(1));
    // `last` stays put, so the unknown code is copied with the next piece of plain text.
    if (found == emojiTable().constEnd()) continue;
    out += QStringView(text).mid(last, m.capturedStart() - last);
    out += *found;
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

MarkdownView::MarkdownView(const QString& markdown, QWidget* parent, double scale, Qt::Alignment alignment,
                           TextStyle base)
    : QWidget(parent),
      markdown_(markdown),
      scale_(scale),
      alignment_(alignment),
      base_(std::move(base)),
      document_(std::make_unique<QTextDocument>()) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // QTextDocument has a margin of its own by default, which would shift the text and add to every
  // measured size.
  document_->setDocumentMargin(0);
  rebuild();
}

MarkdownView::~MarkdownView() = default;

QString MarkdownView::plainText() const { return document_->toPlainText(); }

// The two scales multiply: a text scale of 1.2 and a `scale` of 1.5 give a factor of 1.8.
QFont MarkdownView::drawnFont() const { return base_.font(theme::designScaleOf(this).textScale() * scale_); }

void MarkdownView::rebuild() {
  document_->setDefaultFont(drawnFont());
  // This replaces the whole content and its formats, so the block formats below have to be set
  // again after each parse.
  document_->setMarkdown(withEmoji(markdown_), QTextDocument::MarkdownDialectGitHub);
  QTextCursor cursor(document_.get());
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    cursor.setPosition(block.position());
    // setBlockFormat replaces the format as a whole, so the change starts from the block's own one
    // to keep things such as its heading level.
    QTextBlockFormat format = block.blockFormat();
    format.setAlignment(alignment_ & Qt::AlignHorizontal_Mask);
    // 8 px between blocks; the items of one list stay together.
    const QTextBlock next = block.next();
    // Lists are compared by identity, so an item followed by one of a nested list does get the
    // gap.
    const bool sameList = block.textList() && next.isValid() && next.textList() == block.textList();
    format.setTopMargin(0);
    // The gap comes from the bottom margin alone. Three items and a closing paragraph get 0, 0, 8
    // and 0; the last block has none, so the measured height ends with the text.
    format.setBottomMargin(next.isValid() && !sameList ? blockSpacing : 0);
    cursor.setBlockFormat(format);
  }
  setAccessibleName(plainText());
  // The new text or font may change the size hints, so the parent's layout has to ask again.
  updateGeometry();
  update();
}

bool MarkdownView::event(QEvent* event) {
  // The scale is looked up from this widget's place in the tree, so a new parent can mean another
  // font.
  if (event->type() == theme::textScaleChangeEvent() || event->type() == QEvent::ParentChange) rebuild();
  return QWidget::event(event);
}

QSize MarkdownView::sizeHint() const {
  // A width of -1 turns wrapping off, which gives the size of the text with its lines unbroken.
  document_->setTextWidth(-1);
  const QSizeF natural = document_->size();
  // Rounded up, since a width cut from 120.3 to 120 would make the longest line wrap.
  return QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
}

QSize MarkdownView::minimumSizeHint() const {
  // As narrow as its longest word.
  const QFontMetricsF metrics(drawnFont());
  double widest = 0;
  for (const QString& word : plainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  // Its height comes from heightForWidth; the least it needs is its unwrapped height.
  const QSize natural = sizeHint();
  // The unwrapped width is the upper limit: a widest word of 84 with a natural width of 60 gives
  // 60. Empty text has no words and gives a width of 0.
  return QSize(std::min(int(std::ceil(widest)), natural.width()), natural.height());
}

int MarkdownView::heightForWidth(int width) const {
  // At least 1, because a negative width could be taken as "do not wrap".
  document_->setTextWidth(std::max(width, 1));
  return int(std::ceil(document_->size().height()));
}

void MarkdownView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A layout may have asked heightForWidth or sizeHint since the last paint, so the wrap width is
  // set back to the real one.
  document_->setTextWidth(width());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // Text without a colour of its own is drawn in the palette's Text colour, so this is how the
  // base style's colour gets in.
  context.palette.setColor(QPalette::Text, base_.resolvedColor());
  context.clip = QRectF(rect());
  document_->documentLayout()->draw(&p, context);
}

}  // namespace vx::views
