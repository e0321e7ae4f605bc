#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <cmath>
#include <memory>

#include "utils/constants/colors.h"
#include "views/shared/quill_editor/delta_helpers.h"
#include "views/shared/text/app_text_style.h"

namespace vx::views::quill {

namespace {

constexpr std::array<const char*, 8> blockKeys{"header", "list",   "blockquote", "code-block",
                                               "align",  "indent", "direction",  "line-height"};
const QColor linkColor = progressBarColor;
const QColor codeBackground = QColor::fromRgba(0xFFEEEEEE);

bool isBlockKey(const std::string& key) {
  for (const char* k : blockKeys)
    if (key == k) return true;
  return false;
}

Json inlineOf(const Json& attributes) {
  Json out = Json::object();
  if (!attributes.is_object()) return out;
  for (auto it = attributes.begin(); it != attributes.end(); ++it)
    if (!isBlockKey(it.key())) out[it.key()] = it.value();
  return out;
}

// The size and weight a line gives its text by its "header" block attribute, on the screen's
// type scale over the h2 body text: 1 is the kit's h1 size in bold, above the body text; 2 is the
// body size in bold; 3 the body size; any other line the base size and normal weight.
struct LineStyle {
  double size;
  QFont::Weight weight;
};
LineStyle lineStyleOf(const Json& block, const TextStyle& base) {
  const auto it = block.find("header");
  const int level = it != block.end() && it->is_number_integer() ? it->get<int>() : 0;
  switch (level) {
    case 1: return {AppTextStyle::h1().resolvedFontSize(), QFont::Bold};
    case 2: return {base.resolvedFontSize(), QFont::Bold};
    default: return {base.resolvedFontSize(), QFont::Normal};
  }
}

// A span's format over its line's style: the line's size and weight hold unless the span sets a
// "size" or "bold" of its own, so a heading keeps its heading size and weight.
QTextCharFormat spanFormat(const Json& attributes, const TextStyle& base, const LineStyle& line) {
  QTextCharFormat format;
  const double size = attributes.contains("size") ? deltaSpanSize(attributes, base.resolvedFontSize()) : line.size;
  QFont font = base.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  const auto bold = attributes.find("bold");
  font.setWeight(bold != attributes.end() && bold->is_boolean() ? (bold->get<bool>() ? QFont::Bold : QFont::Normal)
                                                                : line.weight);
  font.setItalic(deltaFlag(attributes, "italic"));
  const bool code = deltaFlag(attributes, "code");
  if (const auto family = attributes.contains("font") ? sanitizeQuillFontFamily(attributes["font"]) : std::nullopt)
    font.setFamily(*family);
  else if (code) font.setFamily(QStringLiteral("monospace"));
  const QString link = attributes.contains("link") && attributes["link"].is_string()
                           ? QString::fromStdString(attributes["link"].get<std::string>())
                           : QString();
  font.setUnderline(deltaFlag(attributes, "underline") || !link.isEmpty());
  font.setStrikeOut(deltaFlag(attributes, "strike"));
  format.setFont(font);
  if (!link.isEmpty()) {
    format.setForeground(linkColor);
    format.setAnchor(true);
    format.setAnchorHref(link);
  } else if (const auto color = attributes.contains("color") ? deltaColor(attributes["color"]) : std::nullopt) {
    format.setForeground(*color);
  } else {
    format.setForeground(base.resolvedColor());
  }
  if (code) format.setBackground(codeBackground);
  else if (const auto bg = attributes.contains("background") ? deltaBackground(attributes["background"]) : std::nullopt)
    format.setBackground(*bg);
  return format;
}

}  // namespace

std::vector<DeltaLine> deltaLines(const Json& operations) {
  std::vector<DeltaLine> lines;
  DeltaLine pending;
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
      endLine(attributes);
      continue;
    }
    if (!insert.is_string()) continue;
    QString text = QString::fromStdString(insert.get<std::string>());
    text.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
    if (text == u"\n") {
      endLine(attributes);
      continue;
    }
    const Json inlineAttributes = inlineOf(attributes);
    const QStringList pieces = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].isEmpty()) pending.spans.push_back({pieces[i], inlineAttributes});
      if (i + 1 < pieces.size()) endLine(i + 2 == pieces.size() ? attributes : Json::object());
    }
  }
  if (!pending.spans.empty()) endLine(Json::object());
  return lines;
}

QuillDeltaRenderer::QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable, QWidget* parent)
    : QTextEdit(parent), selectable_(selectable) {
  setObjectName(QStringLiteral("quillDeltaRenderer"));
  setReadOnly(true);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     : Qt::NoTextInteraction);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  document()->setDocumentMargin(0);
  setDeltaJson(deltaJson);
}

void QuillDeltaRenderer::setDeltaJson(const std::optional<QString>& deltaJson) {
  if (rendered_ && deltaJson_ == deltaJson) return;
  rendered_ = true;
  deltaJson_ = deltaJson;
  operations_ = Json::array();
  fallback_.reset();
  if (deltaJson) {
    try {
      operations_ = documentDelta(Json::parse(repairNewlines(*deltaJson).toStdString()));
    } catch (const std::exception&) {
      operations_ = Json::array();
      fallback_ = *deltaJson;
    }
  }
  render();
}

void QuillDeltaRenderer::render() {
  const TextStyle base = AppTextStyle::h2();
  QTextDocument* doc = document();
  doc->clear();
  QTextCursor cursor(doc);
  QTextBlockFormat blockFormat;
  blockFormat.setLineHeight(110, QTextBlockFormat::ProportionalHeight);
  if (fallback_) {
    cursor.setBlockFormat(blockFormat);
    cursor.insertText(*fallback_, spanFormat(Json::object(), base, lineStyleOf(Json::object(), base)));
    updateGeometry();
    return;
  }
  const auto lines = deltaLines(operations_);
  int counter = 0;
  bool first = true;
  for (const DeltaLine& line : lines) {
    QTextBlockFormat format = blockFormat;
    const Json& block = line.blockAttributes;
    QString prefix;
    if (!selectable_) {
      const std::string align =
          block.contains("align") && block["align"].is_string() ? block["align"].get<std::string>() : "";
      format.setAlignment(align == "center"    ? Qt::AlignHCenter
                          : align == "right"   ? Qt::AlignRight
                          : align == "justify" ? Qt::AlignJustify
                                               : Qt::AlignLeft);
      format.setBottomMargin(4);
      if (line.spans.empty()) counter = 0;
      if (block.contains("list") && !line.spans.empty()) {
        if (block["list"] == "ordered") prefix = QStringLiteral("  %1. ").arg(++counter);
        else {
          counter = 0;
          prefix = QStringLiteral("  \u2022 ");
        }
      }
    }
    if (deltaFlag(block, "code-block")) format.setBackground(codeBackground);
    if (!first) cursor.insertBlock(format);
    else cursor.setBlockFormat(format);
    first = false;
    const LineStyle lineStyle = lineStyleOf(block, base);
    if (!prefix.isEmpty()) cursor.insertText(prefix, spanFormat(Json::object(), base, lineStyle));
    for (const DeltaSpan& span : line.spans) {
      if (deltaTextIsInvisible(span.text)) continue;
      cursor.insertText(span.text, spanFormat(span.attributes, base, lineStyle));
    }
  }
  updateGeometry();
}

int QuillDeltaRenderer::heightForWidth(int width) const {
  std::unique_ptr<QTextDocument> clone(document()->clone());
  clone->setTextWidth(width);
  return static_cast<int>(std::ceil(clone->size().height()));
}

QSize QuillDeltaRenderer::sizeHint() const {
  return QSize(QTextEdit::sizeHint().width(), heightForWidth(width() > 0 ? width() : 600));
}

void QuillDeltaRenderer::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  const int wanted = heightForWidth(width());
  if (minimumHeight() != wanted) setMinimumHeight(wanted);
}

}  // namespace vx::views::quill
