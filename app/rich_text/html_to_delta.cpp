/*
 * Turns a parsed HTML tree into a delta by walking it depth first. Inline and block state go down
 * the recursion by value, so what an element sets ends with its subtree. Inserts for the
 * unfinished line collect in line_, and endLine moves them to delta_, followed by a newline op
 * that carries the block attributes. The flag open_ tells whether the current line has content,
 * which decides whether a block boundary needs a line end and whether a leading blank counts.
 */
#include "rich_text/html_to_delta.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

#include "rich_text/delta_helpers.h"
#include "rich_text/html_tree.h"

namespace vx::views::quill {
namespace {

// The character formats in force at one point of the walk. Unset formats are left out of
// attributes(), so plain text gives an empty object, which push then drops from the op.
struct InlineState {
  bool bold = false, italic = false, underline = false, strike = false, code = false;
  QString link, color, background, font;
  Json size;  // null: none

  Json attributes() const {
    Json a = Json::object();
    if (bold) a["bold"] = true;
    if (italic) a["italic"] = true;
    if (underline) a["underline"] = true;
    if (strike) a["strike"] = true;
    if (code) a["code"] = true;
    if (!link.isEmpty()) a["link"] = link.toStdString();
    if (!color.isEmpty()) a["color"] = color.toStdString();
    if (!background.isEmpty()) a["background"] = background.toStdString();
    if (!font.isEmpty()) a["font"] = font.toStdString();
    if (!size.is_null()) a["size"] = size;
    return a;
  }
};

// The line formats in force at one point of the walk, written on the newline op when the line
// ends.
struct BlockState {
  int header = 0;
  bool blockquote = false, codeBlock = false, rtl = false;
  QString list, align;
  QString listKind;  // of the nearest ul or ol
  // Starts at -1 so that the outermost list has depth 0 and gets no indent; a list inside it has
  // depth 1 and gives "indent": 1.
  int listDepth = -1;  // of the nearest ul or ol

  Json attributes() const {
    Json a = Json::object();
    if (header > 0) a["header"] = header;
    if (blockquote) a["blockquote"] = true;
    if (codeBlock) a["code-block"] = true;
    if (!list.isEmpty()) {
      a["list"] = list.toStdString();
      if (listDepth > 0) a["indent"] = listDepth;
    }
    if (!align.isEmpty()) a["align"] = align.toStdString();
    if (rtl) a["direction"] = "rtl";
    return a;
  }
};

// A no-break space is not in this set, so it survives the collapsing in addText.
bool htmlSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// A pasted colour of the stored vocabulary: "#" and three or six hex digits, rgb() or rgba(), or a name.
QString pastedColor(const QString& value) {
  // The pattern is anchored at both ends and checks the form only. A value such as "var(--x)"
  // fails and gives an empty string, which leaves the attribute out.
  static const QRegularExpression allowed(
      QStringLiteral(
          R"(^(#[0-9a-f]{3}|#[0-9a-f]{6}|rgba?\(\s*[\d.]+%?\s*,\s*[\d.]+%?\s*,\s*[\d.]+%?\s*(,\s*[\d.]+%?\s*)?\)|[a-z]{1,50})$)"),
      QRegularExpression::CaseInsensitiveOption);
  return allowed.match(value).hasMatch() ? value : QString();
}

// Gives a size name, a number of points, or null when the value is not understood: "12px" gives 9,
// "10.5pt" gives 10.5 and "2em" gives null.
Json pastedSize(const QString& value) {
  static const QRegularExpression measure(QStringLiteral(R"(^(\d+(?:\.\d+)?|\.\d+)\s*(pt|px)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString lower = value.toLower();
  if (lower == u"small") return "small";
  if (lower == u"large") return "large";
  if (lower == u"x-large") return "huge";
  const auto m = measure.match(value);
  if (!m.hasMatch()) return nullptr;
  const double n = m.captured(1).toDouble();
  return m.captured(2).toLower() == u"px" ? n * 0.75 : n;
}

// Words other than bold and bolder fail the number parse and count as not bold, so "normal" can
// switch an enclosing bold off. "600" is bold, "500" is not.
bool boldWeight(const QString& value) {
  const QString v = value.trimmed().toLower();
  if (v == u"bold" || v == u"bolder") return true;
  bool number = false;
  const int weight = v.toInt(&number);
  return number && weight >= 600;
}

// The declarations of a style attribute, names in lower case, values trimmed without !important.
std::vector<std::pair<QString, QString>> declarations(const QString& style) {
  std::vector<std::pair<QString, QString>> out;
  for (const QString& part : style.split(QLatin1Char(';'))) {
    const qsizetype colon = part.indexOf(QLatin1Char(':'));
    // Skips parts without a colon or without a name, such as the empty part after a final
    // semicolon.
    if (colon <= 0) continue;
    QString value = part.mid(colon + 1).trimmed();
    // Ten is the length of "!important"; the second trim removes the blank before it, so "red
    // !important" gives "red".
    if (value.endsWith(QLatin1String("!important"), Qt::CaseInsensitive)) value = value.chopped(10).trimmed();
    out.emplace_back(part.left(colon).trimmed().toLower(), value);
  }
  return out;
}

// Serves one conversion. It keeps a reference to the caller's isBlock, so that function must
// outlive the object.
class Converter {
public:
  explicit Converter(const std::function<bool(const QString&)>& isBlock) : isBlock_(isBlock) {}

  // Starts at the children, so the root's own tag and style have no effect. What remains in line_
  // at the end is written without a newline op.
  Json run(const HtmlNode& root) {
    for (const auto& child : root.children) walk(*child, InlineState{}, BlockState{});
    trimLineEnd();
    for (Json& op : line_) pushInsert(delta_, std::move(op));
    return delta_;
  }

private:
  // Both states are copies on purpose: the changes below reach this node's children but not its
  // siblings.
  void walk(const HtmlNode& node, InlineState in, BlockState block) {
    if (node.kind == HtmlNode::Kind::comment) return;
    if (node.kind == HtmlNode::Kind::text) {
      addText(node.text, in, block);
      return;
    }
    if (node.kind != HtmlNode::Kind::element) return;
    const QString& tag = node.tag;
    static const QStringList silent{"script", "style", "head", "title", "template"};
    if (silent.contains(tag)) return;
    if (tag == u"br") {
      // Ends the line even when it is empty, so a paragraph holding just a br still gives one
      // line.
      endLine(block);
      return;
    }
    if (tag == u"img") {
      // The image op gets no attributes, so an enclosing link or bold is not recorded on it.
      push(Json{{"insert", Json{{"image", node.attribute(QStringLiteral("src")).toStdString()}}}});
      return;
    }
    if (tag == u"b" || tag == u"strong") in.bold = true;
    if (tag == u"i" || tag == u"em") in.italic = true;
    if (tag == u"u") in.underline = true;
    if (tag == u"s" || tag == u"del" || tag == u"strike") in.strike = true;
    // Inside a code block the line format already says it, so pre with a nested code gives no
    // inline code.
    if (tag == u"code" && !block.codeBlock) in.code = true;
    if (tag == u"a" && !node.attribute(QStringLiteral("href")).trimmed().isEmpty())
      in.link = node.attribute(QStringLiteral("href")).trimmed();

    const bool isBlock = isBlock_(tag);
    BlockState inner = block;
    if (isBlock) {
      // Text before this element belongs to the enclosing block, so its line ends with the outer
      // attributes, not with those of inner.
      if (open_) endLine(block);
      if (tag.size() == 2 && tag[0] == u'h' && tag[1] >= u'1' && tag[1] <= u'6') inner.header = tag[1].digitValue();
      if (tag == u"blockquote") inner.blockquote = true;
      if (tag == u"pre") inner.codeBlock = true;
      if (tag == u"ul" || tag == u"ol") {
        inner.listKind = tag == u"ol" ? QStringLiteral("ordered") : QStringLiteral("bullet");
        ++inner.listDepth;
      }
      if (tag == u"li") {
        // A missing attribute reads as an empty string and falls through to the kind of the
        // nearest list, or to bullet for an li outside any list.
        const QString checked = node.attribute(QStringLiteral("data-checked"));
        inner.list = checked == u"true"         ? QStringLiteral("checked")
                     : checked == u"false"      ? QStringLiteral("unchecked")
                     : inner.listKind.isEmpty() ? QStringLiteral("bullet")
                                                : inner.listKind;
        // An li outside ul and ol still has depth -1 here; it is raised to 0.
        inner.listDepth = std::max(inner.listDepth, 0);
      }
      if (node.attribute(QStringLiteral("dir")).toLower() == u"rtl") inner.rtl = true;
    }
    // Runs after the tag checks so that the style wins over the tag: a b with "font-weight: 400"
    // is not bold. Of two declarations with the same name, the later one is applied last.
    for (const auto& [name, value] : declarations(node.attribute(QStringLiteral("style")))) {
      const QString lower = value.toLower();
      if (name == u"font-weight") in.bold = boldWeight(value);
      else if (name == u"font-style") in.italic = lower == u"italic" || lower == u"oblique";
      else if (name == u"text-decoration" || name == u"text-decoration-line") {
        // Decorations are only added here: "none" does not remove an underline that an enclosing
        // element set.
        if (lower.contains(QLatin1String("underline"))) in.underline = true;
        if (lower.contains(QLatin1String("line-through"))) in.strike = true;
      } else if (name == u"color") in.color = pastedColor(value);
      else if (name == u"background-color") in.background = pastedColor(value);
      else if (name == u"font-family") in.font = value;
      else if (name == u"font-size") {
        // A size that is not understood keeps the inherited one, whereas a colour that is turned
        // down clears it.
        if (Json size = pastedSize(value); !size.is_null()) in.size = std::move(size);
      } else if (isBlock && name == u"text-align") {
        // Other values, such as "left", clear an alignment inherited from an enclosing block.
        inner.align = lower == u"center" || lower == u"right" || lower == u"justify" ? lower : QString();
      } else if (isBlock && name == u"direction") {
        inner.rtl = lower == u"rtl";
      }
    }
    for (const auto& child : node.children) walk(*child, in, isBlock ? inner : block);
    // The check on open_ keeps nested blocks from ending a line twice: in a div around a p, the p
    // ends the line and the div adds nothing.
    if (isBlock && open_) endLine(inner);
  }

  void addText(const QString& raw, const InlineState& in, const BlockState& block) {
    if (block.codeBlock) {
      const QStringList lines = raw.split(QLatin1Char('\n'));
      // Each "\n" ends a line, so "a\n\nb" gives "a", an empty line and then "b", which stays open
      // until the block closes. Empty pieces push nothing.
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) endLine(block);
        if (!lines[i].isEmpty()) push(Json{{"insert", lines[i].toStdString()}, {"attributes", in.attributes()}});
      }
      return;
    }
    QString text;
    text.reserve(raw.size());
    bool space = false;
    for (const QChar c : raw) {
      if (htmlSpace(c)) {
        space = true;
        continue;
      }
      // A blank is held back until the next visible character and dropped at the start of a line,
      // so "  a  b" on a new line gives "a b".
      if (space && (open_ || !text.isEmpty())) text += QLatin1Char(' ');
      space = false;
      text += c;
    }
    // The trailing blank is kept for now because inline content may follow on the same line;
    // trimLineEnd removes it if none does.
    if (space && (open_ || !text.isEmpty())) text += QLatin1Char(' ');
    // White space between two blocks ends here, so it does not open a line.
    if (text.isEmpty()) return;
    push(Json{{"insert", text.toStdString()}, {"attributes", in.attributes()}});
  }

  // Appends to the open line, joining the op to the previous one when both are text with equal
  // attributes: two adjacent bold pieces "a" and "b" become one "ab". Images are objects and are
  // not joined.
  void push(Json op) {
    if (op.contains("attributes") && op["attributes"].empty()) op.erase("attributes");
    // Static so that the lambda can return a reference to it when an op has no attributes.
    static const Json none = Json::object();
    const auto attributesOf = [](const Json& o) -> const Json& {
      const auto it = o.find("attributes");
      return it == o.end() ? none : *it;
    };
    if (!line_.empty() && line_.back()["insert"].is_string() && op["insert"].is_string() &&
        attributesOf(line_.back()) == attributesOf(op)) {
      line_.back()["insert"] = line_.back()["insert"].get<std::string>() + op["insert"].get<std::string>();
    } else {
      line_.push_back(std::move(op));
    }
    open_ = true;
  }

  // A line's trailing blank goes, outside code blocks.
  void trimLineEnd() {
    if (line_.empty() || !line_.back()["insert"].is_string()) return;
    std::string& last = line_.back()["insert"].get_ref<std::string&>();
    if (!last.empty() && last.back() == ' ') last.pop_back();
    // An op that held just the blank is removed, so no empty insert reaches the delta.
    if (last.empty()) line_.pop_back();
  }

  // A delta keeps line formats on the newline that ends the line, so the pending text must be
  // written first and the newline after it.
  void endLine(const BlockState& block) {
    if (!block.codeBlock) trimLineEnd();
    for (Json& op : line_) pushInsert(delta_, std::move(op));
    line_.clear();
    Json newline{{"insert", "\n"}};
    if (Json a = block.attributes(); !a.empty()) newline["attributes"] = std::move(a);
    pushInsert(delta_, std::move(newline));
    open_ = false;
  }

  const std::function<bool(const QString&)>& isBlock_;
  Json delta_ = Json::array();
  std::vector<Json> line_;
  bool open_ = false;
};

}  // namespace

Json htmlToDelta(const HtmlNode& root, const std::function<bool(const QString& tag)>& isBlock) {
  return Converter(isBlock).run(root);
}

}  // namespace vx::views::quill
