/*
 * Decides what a paste puts into the editor and cleans what comes from other programs. The paste
 * hook offers the application's own remembered copy first, then the clipboard's HTML. When both
 * decline, the other two hooks clean the delta or text that the controller pastes itself. HTML
 * loses its clipboard header, becomes a tree, has its font weights normalised and its non-bold b
 * and strong elements unwrapped, and is then converted to a delta and sanitised. The weights must
 * come before the unwrapping, which searches for the normalised spelling.
 */
#include "rich_text/quill_paste.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "platform/clipboard.h"
#include "utils/sqlite/logger.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/html_to_delta.h"
#include "rich_text/html_tree.h"
#include "rich_text/quill_controller.h"
#include "rich_text/rich_clipboard.h"

namespace vx::views::quill {
namespace {

constexpr char externalPasteFailed[] = "External HTML paste failed, falling back to default paste: ";

bool isHeaderLine(const QString& line) {
  static const QStringList keys{"Version",     "StartHTML",      "EndHTML",      "StartFragment",
                                "EndFragment", "StartSelection", "EndSelection", "SourceURL"};
  const QString trimmed = line.trimmed();
  // The colon must follow the key at once: "StartHTML:0097" counts, "Versions: 2" does not,
  // because an "s" comes after "Version". The size test keeps the index inside the line, so a bare
  // "Version" is no header.
  for (const QString& key : keys)
    if (trimmed.size() > key.size() && trimmed.startsWith(key, Qt::CaseInsensitive) && trimmed[key.size()] == u':')
      return true;
  return false;
}

// Cuts the front only; trimmed() would also take spaces and line breaks from the end of the pasted
// text.
QString withoutLeadingSpace(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  return text.mid(i);
}

}  // namespace

std::unique_ptr<QuillController> createAppQuillController(platform::Clipboard* clipboard, QObject* parent) {
  QuillController::Hooks hooks;
  // The order matters: a rich copy made here also puts HTML on the clipboard, so asking for
  // external HTML first would paste a converted form instead of the exact delta.
  hooks.paste = [](QuillController& controller) {
    return QuillInternalClipboard::tryPasteInto(controller) || tryPasteExternalHtml(controller);
  };
  // A delta that is not from outside gets nullopt, so this hook leaves its embeds and fonts alone.
  hooks.richText = [](const Json& delta, bool fromOutside) -> std::optional<Json> {
    if (!fromOutside) return std::nullopt;
    return sanitizePastedDelta(delta);
  };
  hooks.plainText = [](const QString& text) { return _stripLeadingClipboardMetadataLines(text); };
  return std::make_unique<QuillController>(std::move(hooks), clipboard, parent);
}

bool tryPasteExternalHtml(QuillController& controller) {
  if (controller.readOnly() || !controller.selection().valid()) return false;
  try {
    const QuillSelection selection = controller.selection();
    platform::Clipboard* clipboard = controller.clipboard();
    if (!clipboard) return false;
    QString html = clipboard->html();
    if (html.isEmpty()) html = clipboard->copiedFileHtml();
    if (html.isEmpty()) return false;
    // The conversion runs before the document is touched, so an exception from it leaves the
    // document as it was.
    const std::optional<Json> delta = buildDeltaFromClipboardHtml(html);
    if (!delta) return false;
    // The delta is meant for the range read at the start. If the selection has moved since,
    // replacing that range could overwrite other text, so the paste is declined.
    if (controller.selection() != selection) return false;
    replaceSelectionWithDelta(controller, *delta, selection);
    return true;
  } catch (const std::exception& error) {
    Logger::warn(QString::fromLatin1(externalPasteFailed) + QString::fromUtf8(error.what()));
    return false;
  }
}

std::optional<Json> buildDeltaFromClipboardHtml(const QString& html) {
  HtmlDocument document = parseHtmlDocument(sanitizeClipboardHtml(html));
  if (!document.body) return std::nullopt;
  _normalizeFontWeights(*document.body);
  _unwrapNonBoldBoldTags(*document.body);
  const Json delta = htmlToDelta(*document.body, _isHtmlBlockElement);
  if (delta.empty()) return std::nullopt;
  Json sanitized = sanitizePastedDelta(delta);
  // Sanitising can empty a delta that had content, for instance one made of embeds alone. Giving
  // no value makes tryPasteExternalHtml decline instead of replacing the selection with nothing.
  if (sanitized.empty()) return std::nullopt;
  return sanitized;
}

QString sanitizeClipboardHtml(const QString& html) {
  const qsizetype at = html.toLower().indexOf(QLatin1String("<html"));
  // -1 means there is no "<html", 0 that nothing stands before it; both leave at most leading
  // header lines to strip.
  if (at <= 0) return _stripLeadingClipboardMetadataLines(html);
  // The part before the tag is cut only as a whole: "Version:1.0" goes, while "<!DOCTYPE html>" is
  // no header line and keeps the input unchanged.
  return _isClipboardMetadataBlock(html.left(at)) ? html.mid(at) : html;
}

bool _isClipboardMetadataBlock(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
  for (const QString& line : text.split(lineBreak))
    if (!line.trimmed().isEmpty() && !isHeaderLine(line)) return false;
  return true;
}

QString _stripLeadingClipboardMetadataLines(const QString& text) {
  QString rest = text;
  while (!rest.isEmpty()) {
    // White space is stripped again on each turn, so blank lines between headers do not end the
    // loop: "Version:1.0\r\n\r\nEndHTML:9\r\n  Hi" becomes "Hi". The first real line loses its
    // indentation too.
    rest = withoutLeadingSpace(rest);
    if (rest.isEmpty()) break;
    const qsizetype end = rest.indexOf(QLatin1Char('\n'));
    if (!isHeaderLine(end < 0 ? rest : rest.left(end))) break;
    rest = end < 0 ? QString() : rest.mid(end + 1);
  }
  return rest;
}

void _normalizeFontWeights(HtmlNode& body) {
  static const QRegularExpression weight(QStringLiteral(R"(font-weight\s*:\s*([^;]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
  body.forEachElement([](HtmlNode& element) {
    if (!element.hasAttribute(QStringLiteral("style"))) return;
    const QString style = element.attribute(QStringLiteral("style"));
    if (!style.toLower().contains(QLatin1String("font-weight"))) return;
    QString out;
    qsizetype last = 0;
    // Rebuilds the style from the text between matches plus one fixed spelling per match:
    // "color:red; font-weight: 400" becomes "color:red; font-weight:normal", and 700 gives
    // "font-weight:bold". Words other than bold and bolder are not numbers and count as normal.
    for (auto it = weight.globalMatch(style); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString value = m.captured(1).trimmed().toLower();
      bool number = false;
      const int n = value.toInt(&number);
      const bool bold = value == u"bold" || value == u"bolder" || (number && n >= 600);
      out += style.mid(last, m.capturedStart() - last);
      out += bold ? QStringLiteral("font-weight:bold") : QStringLiteral("font-weight:normal");
      last = m.capturedEnd();
    }
    out += style.mid(last);
    element.setAttribute(QStringLiteral("style"), out);
  });
}

void _unwrapNonBoldBoldTags(HtmlNode& body) {
  // One walk in document order. An unwrapped element's children take its place and the walk goes
  // on at the first of them: the elements before it did not qualify and did not change, so this
  // finds the same elements, in the same order, as searching again from the start after each one.
  std::vector<std::pair<HtmlNode*, std::size_t>> stack{{&body, 0}};
  // Each entry holds an element and the index of its next child. The raw pointers stay valid while
  // siblings are inserted or erased, because the vectors own the nodes through unique_ptr and move
  // only those.
  while (!stack.empty()) {
    HtmlNode* parent = stack.back().first;
    const std::size_t index = stack.back().second;
    if (index >= parent->children.size()) {
      stack.pop_back();
      continue;
    }
    HtmlNode* child = parent->children[index].get();
    const bool unwrap =
        child->isElement() && (child->tag == u"b" || child->tag == u"strong") &&
        child->attribute(QStringLiteral("style")).toLower().contains(QLatin1String("font-weight:normal"));
    if (unwrap) {
      // The children are moved out first, since erasing the element destroys it with everything it
      // still owns. Their parent pointers must be reset as well, or they would point at the
      // destroyed element.
      std::vector<std::unique_ptr<HtmlNode>> moved = std::move(child->children);
      for (auto& node : moved) node->parent = parent;
      auto& siblings = parent->children;
      const auto position = siblings.erase(siblings.begin() + std::ptrdiff_t(index));
      siblings.insert(position, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
      // The index stays put, so the first moved child is looked at next and nested b elements are
      // unwrapped too. Without children, the following sibling is now at that index.
      continue;
    }
    // The index advances before the push, because afterwards back() is the child's entry.
    ++stack.back().second;
    if (child->isElement()) stack.emplace_back(child, 0);
  }
}

Json sanitizePastedDelta(const Json& delta) {
  Json ops = Json::array();
  if (!delta.is_array()) return ops;
  for (const Json& op : delta) {
    // An embed has an insert that is not a string, so this test is what drops it, along with
    // malformed operations.
    if (!op.is_object() || !op.contains("insert") || !op["insert"].is_string()) continue;
    Json copy = op;
    if (copy.contains("attributes") && copy["attributes"].is_object() && copy["attributes"].contains("font")) {
      const Json& font = copy["attributes"]["font"];
      const std::optional<QString> family = sanitizeQuillFontFamily(font);
      // An operation whose font is already the accepted family passes through whole. Otherwise it
      // is rebuilt from its insert and attributes, and an attributes object left empty by the
      // removed font is omitted.
      if (!(family && font.is_string() && json::toQString(font.get_ref<const std::string&>()) == *family)) {
        Json attributes = copy["attributes"];
        if (family) attributes["font"] = family->toStdString();
        else attributes.erase("font");
        copy = Json{{"insert", op["insert"]}};
        if (!attributes.empty()) copy["attributes"] = std::move(attributes);
      }
    }
    ops.push_back(std::move(copy));
  }
  // Header lines can be spread over several operations, so those with nothing left are erased
  // until one keeps some text. That one is shortened and the loop ends; later text that looks like
  // a header stays.
  while (!ops.empty() && ops.front()["insert"].is_string()) {
    const QString text = json::toQString(ops.front()["insert"].get_ref<const std::string&>());
    const QString stripped = _stripLeadingClipboardMetadataLines(text);
    if (stripped.isEmpty()) {
      ops.erase(ops.begin());
      continue;
    }
    if (stripped == text) break;
    ops.front()["insert"] = stripped.toStdString();
    break;
  }
  return ops;
}

bool _isHtmlBlockElement(const QString& tag) {
  static const QStringList blocks{"p",  "div", "section", "article",    "h1",  "h2", "h3", "h4",
                                  "h5", "h6",  "li",      "blockquote", "pre", "ul", "ol"};
  // The comparison is case-sensitive, so tag names must arrive in lower case.
  return blocks.contains(tag);
}

}  // namespace vx::views::quill
