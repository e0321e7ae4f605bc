/*
 * Turns a delta into HTML in a chain of passes, each relying on the shape the one before leaves.
 * The operations are first cut so that a newline stands alone, then gathered into groups of plain
 * lines, block lines and videos; like neighbours are merged, and list lines become nested lists.
 * The render functions then walk the groups and build the text. A block line's attributes sit on
 * the newline that ends it, so that newline travels with the group as its op. Attributes are
 * filtered during the first pass, and later code relies on the types this leaves.
 */
#include "rich_text/quill_delta_to_html.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace vx::views::quill {
namespace {

QString str(const Json& v) { return v.is_string() ? json::toQString(v.get_ref<const std::string&>()) : QString(); }

// Null is false and so are 0, false and the empty string, but an object or array counts as true
// even when it is empty.
bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  return v.is_object() || v.is_array();
}

// An attribute stored as 0, false or an empty string counts as absent, so an indent of 0 behaves
// like no indent.
bool has(const Json& attributes, const char* key) {
  const auto it = attributes.find(key);
  return it != attributes.end() && truthy(*it);
}

// 14 as "14.0", 10.5 as "10.5".
QString realText(double value) {
  // The bound keeps the cast to long long within range; larger, fractional and non-finite values
  // take the general format below.
  if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < 1e15)
    return QString::number(static_cast<long long>(value)) + QStringLiteral(".0");
  return QString::number(value, 'g', 15);
}

QString numberText(const Json& v) {
  if (v.is_number_integer()) return QString::number(v.get<long long>());
  if (v.is_number()) return realText(v.get<double>());
  return str(v);
}

QString encodeHtml(QString text) {
  // Character references already in the text are read first, so none is encoded twice.
  static const std::pair<const char*, const char*> decodings[] = {{"&amp;", "&"},   {"&lt;", "<"},  {"&gt;", ">"},
                                                                  {"&quot;", "\""}, {"&#39;", "'"}, {"&#x27;", "'"},
                                                                  {"&#47;", "/"},   {"&#x2F;", "/"}};
  for (const auto& [from, to] : decodings) text.replace(QLatin1String(from), QLatin1String(to));
  // The ampersand has to be encoded before the others, because each later replacement inserts one:
  // encoded last, "<" would end up as "&amp;lt;".
  text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  text.replace(QLatin1Char('\''), QLatin1String("&#39;"));
  text.replace(QLatin1Char('/'), QLatin1String("&#47;"));
  return text;
}

// Strips leading white space so that it cannot hide the scheme from the anchored pattern, then
// marks what does not match: "page.html" becomes "unsafe:page.html", and an empty link becomes
// "unsafe:". The result is already escaped for an attribute, so a second pass over it would encode
// its ampersands twice.
QString sanitizeLink(QString link) {
  static const QRegularExpression safe(QStringLiteral(R"(^((https?|s?ftp|file|blob|mailto|tel):|#|/|data:image/))"));
  while (!link.isEmpty() && link.front().isSpace()) link.remove(0, 1);
  if (!safe.match(link).hasMatch()) link.prepend(QStringLiteral("unsafe:"));
  link.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  link.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  link.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  link.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  link.replace(QLatin1Char('\''), QLatin1String("&#39;"));
  return link;
}

bool matches(const QRegularExpression& pattern, const QString& value) { return pattern.match(value).hasMatch(); }

// Every value checked before any CSS or tag sees it; what fails is dropped. Colours keep their
// stored order of digits: the style functions read the toolbar's alpha-first value.
Json sanitize(const Json& attributes) {
  static const QRegularExpression colorName(QStringLiteral("^[a-z]{1,50}$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression rgb(
      QStringLiteral(R"(^rgb\(((0|25[0-5]|2[0-4]\d|1\d\d|0?\d?\d),\s*){2}(0|25[0-5]|2[0-4]\d|1\d\d|0?\d?\d)\)$)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression font(QStringLiteral(R"(^[a-z0-9 \-_]{1,30}$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression size(QStringLiteral(R"(^[a-z0-9\-.]{1,20}$)"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression word(QStringLiteral(R"(^[_a-zA-Z0-9\-]{1,50}$)"));
  static const QRegularExpression rel(QStringLiteral(R"(^[a-zA-Z\s\-]{1,250}$)"));
  Json out = Json::object();
  // Anything but an object gives an empty object, so later lookups by key need no type check.
  if (!attributes.is_object()) return out;
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "bold" || key == "italic" || key == "underline" || key == "strike" || key == "code" ||
        key == "blockquote") {
      // A flag that is off is dropped rather than stored as false.
      if (truthy(v)) out[key] = true;
    } else if (key == "code-block") {
      // A non-empty string is kept as it is, because blockAttributes writes it out as
      // data-language; other true values become plain true and get no such attribute.
      if (v.is_string() && !v.get_ref<const std::string&>().empty()) out[key] = v;
      else if (truthy(v)) out[key] = true;
    } else if (key == "color" || key == "background") {
      const QString s = str(v);
      if (matches(colorName, s) || matches(rgb, s) || matches(hex, s)) out[key] = v;
    } else if (key == "font") {
      if (matches(font, str(v))) out[key] = v;
    } else if (key == "size") {
      // Sizes may be stored as numbers or text; numberText brings both to one form for the
      // pattern, while the stored value keeps its type for css.
      if (matches(size, numberText(v))) out[key] = v;
    } else if (key == "link") {
      if (v.is_string()) out[key] = sanitizeLink(str(v)).toStdString();
    } else if (key == "list") {
      const QString s = str(v);
      if (s == u"ordered" || s == u"bullet" || s == u"checked" || s == u"unchecked") out[key] = v;
    } else if (key == "header") {
      // Caps the level at 6 and keeps smaller numbers with their own type: 8 becomes 6, 3 stays 3.
      // A header that is not a number is dropped, which lets blockTag read it as a double
      // unchecked.
      if (v.is_number()) out[key] = std::min(v.get<double>(), 6.0) == 6.0 ? Json(6) : v;
    } else if (key == "indent") {
      // Same cap at 30, so the padding css derives from it is at most 90em.
      if (v.is_number()) out[key] = std::min(v.get<double>(), 30.0) == 30.0 ? Json(30) : v;
    } else if (key == "align") {
      const QString s = str(v);
      if (s == u"left" || s == u"center" || s == u"right" || s == u"justify") out[key] = v;
    } else if (key == "direction") {
      // "rtl" is the one value kept, so from here on the presence of the key means right to left
      // and css can write that direction as a constant.
      if (str(v) == u"rtl") out[key] = v;
    } else if (key == "target") {
      if (matches(word, str(v))) out[key] = v;
    } else if (key == "rel") {
      if (matches(rel, str(v))) out[key] = v;
    } else {
      out[key] = v;
    }
  }
  return out;
}

// One insert with its attributes. After denormalize a text insert is either exactly "\n" or holds
// no newline at all, which is what lets newline() compare the whole string.
struct Op {
  Json insert;
  Json attributes = Json::object();
  bool text() const { return insert.is_string(); }
  bool newline() const { return insert.is_string() && insert.get_ref<const std::string&>() == "\n"; }
  bool image() const { return insert.is_object() && insert.contains("image"); }
  bool video() const { return insert.is_object() && insert.contains("video"); }
  bool list() const { return attributes.contains("list"); }
  bool checkList() const {
    const QString l = str(attributes.value("list", Json()));
    return l == u"checked" || l == u"unchecked";
  }
  // Tests for true values, not mere presence: a newline with indent 0 and nothing else remains
  // part of a plain paragraph.
  bool block() const {
    for (const char* key : {"header", "blockquote", "code-block", "list", "align", "direction", "indent"})
      if (has(attributes, key)) return true;
    return false;
  }
  // Checked and unchecked lines belong to one list, so ticking an item does not split it;
  // otherwise the list values must be equal.
  bool sameListAs(const Op& other) const {
    return attributes.value("list", Json()) == other.attributes.value("list", Json()) ||
           (checkList() && other.checkList());
  }
  // The conversion relies on sanitize having dropped any indent that is not a number.
  double indent() const { return has(attributes, "indent") ? attributes["indent"].get<double>() : 0; }
};

// A newline without attributes, shared by mergeBlocks as line separator and as the content of an
// empty line.
const Op& newlineOp() {
  static const Op op{Json("\n")};
  return op;
}

struct ListGroup;
// One list line: op is the newline that carries the list attributes, ops the content before it,
// and inner the deeper list under it, null when there is none.
struct ListItem {
  Op op;
  std::vector<Op> ops;
  std::shared_ptr<ListGroup> inner;
};
// Never empty once nestLists has built it; renderList and the nesting code read the first item
// without checking.
struct ListGroup {
  std::vector<ListItem> items;
};
// A run of plain lines that share one paragraph, their newlines still among the operations.
struct InlineGroup {
  std::vector<Op> ops;
};
// A line with block formatting: op is its closing newline, which is not repeated in ops.
struct BlockGroup {
  Op op;
  std::vector<Op> ops;
};
struct VideoItem {
  Op op;
};
using Group = std::variant<InlineGroup, BlockGroup, std::shared_ptr<ListGroup>, VideoItem>;

// The declarations for one operation, inline or block. With listItem set the indent padding is
// left out, because the nesting of the lists already shows the depth.
QString css(const Op& op, bool listItem) {
  const Json& a = op.attributes;
  QStringList out;
  if (op.image()) out << QStringLiteral("max-width: 100%") << QStringLiteral("object-fit: contain");
  if (op.newline() && has(a, "blockquote"))
    out << QStringLiteral("border-left: 4px solid #ccc") << QStringLiteral("padding-left: 16px");
  if (has(a, "color"))
    if (const QString d = _wordColorProperty(str(a["color"])); !d.isEmpty()) out << d;
  if (has(a, "background"))
    if (const QString d = _wordBackgroundProperty(str(a["background"])); !d.isEmpty()) out << d;
  // Three em for each level: indent 2 gives 6.0em, on the right side for right-to-left lines.
  if (has(a, "indent") && !listItem) {
    const bool rtl = str(a.value("direction", Json())) == u"rtl";
    out << (rtl ? QStringLiteral("padding-right:") : QStringLiteral("padding-left:")) +
               realText(a["indent"].get<double>() * 3) + QStringLiteral("em");
  }
  if (has(a, "align")) out << QStringLiteral("text-align:") + str(a["align"]);
  // Without an alignment of its own a right-to-left line also gets text-align:inherit; with one,
  // that alignment was written just above and must not be overridden.
  if (has(a, "direction"))
    out << (has(a, "align") ? QStringLiteral("direction:rtl") : QStringLiteral("direction:rtl; text-align:inherit"));
  if (has(a, "font")) {
    const QString f = str(a["font"]);
    if (f == u"serif") out << QStringLiteral("font-family: Georgia, Times New Roman, serif");
    else if (f == u"monospace") out << QStringLiteral("font-family: Monaco, Courier New, monospace");
    else out << QStringLiteral("font-family:'") + f + QStringLiteral("',Arial,sans-serif");
  }
  if (has(a, "size")) {
    const Json& s = a["size"];
    bool number = s.is_number();
    // Text that reads as a number is taken as points too: "14" gives 14.0pt. When the conversion
    // fails the flag turns false, so "12px" passes through as it is and the named sizes map to
    // fixed points.
    double n = number ? s.get<double>() : str(s).toDouble(&number);
    const QString text = str(s);
    if (number) out << QStringLiteral("font-size:") + realText(n) + QStringLiteral("pt");
    else if (text == u"small") out << QStringLiteral("font-size:9pt");
    else if (text == u"large") out << QStringLiteral("font-size:18pt");
    else if (text == u"huge") out << QStringLiteral("font-size:24pt");
    else out << QStringLiteral("font-size:") + text;
  }
  if (has(a, "list")) {
    const QString l = str(a["list"]);
    if (l == u"checked") out << QStringLiteral("list-style-type:'\\2611';padding-left: 0.5em;");
    if (l == u"unchecked") out << QStringLiteral("list-style-type:'\\2610';padding-left: 0.5em;");
  }
  return out.join(QLatin1Char(';'));
}

using Attributes = std::vector<std::pair<QString, QString>>;

// Values are written as given, without escaping; href and src have been through sanitizeLink by
// the time they arrive here.
QString startTag(const QString& tag, const Attributes& attributes) {
  QString out = QLatin1Char('<') + tag;
  for (const auto& [name, value] : attributes)
    out += QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
  out += (tag == u"img" || tag == u"br") ? QStringLiteral("/>") : QStringLiteral(">");
  return out;
}
QString endTag(const QString& tag) { return QStringLiteral("</") + tag + QLatin1Char('>'); }

// Call it only when "link" is present. The href was escaped by sanitize, so it is used directly;
// without a target the link opens in "_blank".
Attributes linkAttributes(const Json& a) {
  Attributes out{{QStringLiteral("href"), str(a["link"])}};
  out.emplace_back(QStringLiteral("target"), has(a, "target") ? str(a["target"]) : QStringLiteral("_blank"));
  if (has(a, "rel")) out.emplace_back(QStringLiteral("rel"), str(a["rel"]));
  return out;
}

QString renderInline(const Op& op) {
  if (op.newline()) return QStringLiteral("<br/>");
  const Json& a = op.attributes;
  if (op.image()) {
    Attributes attributes{{QStringLiteral("style"), css(op, false)}};
    if (has(a, "width")) attributes.emplace_back(QStringLiteral("width"), numberText(a["width"]));
    attributes.emplace_back(QStringLiteral("src"), sanitizeLink(str(op.insert["image"])));
    const QString img = startTag(QStringLiteral("img"), attributes);
    // An image's link has to wrap the finished tag, since the tag list further down is for text
    // alone.
    if (!has(a, "link")) return img;
    return startTag(QStringLiteral("a"), linkAttributes(a)) + img + endTag(QStringLiteral("a"));
  }
  // Embedded objects of other kinds render to nothing.
  if (!op.text()) return {};
  QStringList tags;
  // The order of these tests is the nesting order, from the link on the outside to code on the
  // inside.
  if (has(a, "link")) tags << QStringLiteral("a");
  if (str(a.value("script", Json())) == u"sub") tags << QStringLiteral("sub");
  if (str(a.value("script", Json())) == u"super") tags << QStringLiteral("sup");
  if (has(a, "bold")) tags << QStringLiteral("strong");
  if (has(a, "italic")) tags << QStringLiteral("em");
  if (has(a, "strike")) tags << QStringLiteral("s");
  if (has(a, "underline")) tags << QStringLiteral("u");
  if (has(a, "code")) tags << QStringLiteral("code");
  Attributes attributes;
  // Code without a link gets no attributes, so its colour, font and size are dropped; linked code
  // keeps them on the a element.
  if (!(has(a, "code") && !has(a, "link"))) {
    if (const QString style = css(op, false); !style.isEmpty()) attributes.emplace_back(QStringLiteral("style"), style);
    if (has(a, "link")) {
      const Attributes link = linkAttributes(a);
      attributes.insert(attributes.end(), link.begin(), link.end());
    }
  }
  // A span is needed just when there is styling but no tag to carry it.
  if (tags.isEmpty() && !attributes.empty()) tags << QStringLiteral("span");
  QString out;
  // The outermost tag alone carries the attributes: bold text in red becomes a strong element with
  // style="color:red", with no extra span.
  for (qsizetype i = 0; i < tags.size(); ++i) out += startTag(tags[i], i == 0 ? attributes : Attributes{});
  out += encodeHtml(str(op.insert));
  // Closes in reverse order; the index must be signed, or the test against 0 would never end the
  // loop.
  for (qsizetype i = tags.size() - 1; i >= 0; --i) out += endTag(tags[i]);
  return out;
}

QString renderInlines(const std::vector<Op>& ops, bool paragraph) {
  QString html;
  const std::size_t last = ops.empty() ? 0 : ops.size() - 1;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    // The newline that ends the group adds no break, but a group that is a single newline keeps
    // it: "a\n" gives <p>a</p>, while "\n" gives <p><br/></p>, so an empty line stays visible.
    if (i > 0 && i == last && ops[i].newline()) continue;
    html += renderInline(ops[i]);
  }
  return paragraph ? QStringLiteral("<p>") + html + QStringLiteral("</p>") : html;
}

// The order decides when a line carries several block attributes: a quote wins over code, and code
// over a header. A line with just alignment, direction or indent becomes a p.
QString blockTag(const Op& op) {
  const Json& a = op.attributes;
  if (has(a, "blockquote")) return QStringLiteral("blockquote");
  if (has(a, "code-block")) return QStringLiteral("pre");
  if (has(a, "list")) return QStringLiteral("li");
  if (has(a, "header")) return QStringLiteral("h") + QString::number(int(a["header"].get<double>()));
  return QStringLiteral("p");
}

Attributes blockAttributes(const Op& op, bool listItem) {
  Attributes out;
  if (const QString style = css(op, listItem); !style.isEmpty()) out.emplace_back(QStringLiteral("style"), style);
  if (listItem && op.checkList())
    out.emplace_back(QStringLiteral("data-checked"),
                     str(op.attributes["list"]) == u"checked" ? QStringLiteral("true") : QStringLiteral("false"));
  if (op.attributes.contains("code-block") && op.attributes["code-block"].is_string())
    out.emplace_back(QStringLiteral("data-language"), str(op.attributes["code-block"]));
  return out;
}

QString renderBlock(const BlockGroup& block) {
  const QString tag = blockTag(block.op);
  const QString start = startTag(tag, blockAttributes(block.op, false));
  // Code is joined as bare text, so inline formatting and embedded objects inside it are left out,
  // and merged lines keep real newlines instead of <br/>.
  if (has(block.op.attributes, "code-block")) {
    QString text;
    for (const Op& op : block.ops)
      if (op.text()) text += str(op.insert);
    return start + encodeHtml(text) + endTag(tag);
  }
  QString inlines;
  for (const Op& op : block.ops) inlines += renderInline(op);
  // mergeBlocks has already given an empty line a newline operation; this break covers a line
  // whose operations all render to nothing, such as an unknown embedded object.
  return start + (inlines.isEmpty() ? QStringLiteral("<br/>") : inlines) + endTag(tag);
}

// The first item decides the tag for the whole list; bullet and check lists both use ul.
QString renderList(const ListGroup& list) {
  const Op& first = list.items.front().op;
  const QString tag = str(first.attributes["list"]) == u"ordered" ? QStringLiteral("ol") : QStringLiteral("ul");
  QString out = startTag(tag, {});
  for (const ListItem& item : list.items) {
    out += startTag(QStringLiteral("li"), blockAttributes(item.op, true)) + renderInlines(item.ops, false);
    // The deeper list goes inside the li, before its end tag, so it belongs to that item.
    if (item.inner) out += renderList(*item.inner);
    out += endTag(QStringLiteral("li"));
  }
  return out + endTag(tag);
}

// The operations with every "\n" on its own and every attribute checked.
std::vector<Op> denormalize(const Json& delta) {
  std::vector<Op> ops;
  for (const Json& raw : delta) {
    // Entries without an insert are skipped.
    if (!raw.is_object() || !raw.contains("insert")) continue;
    const Json attributes = sanitize(raw.value("attributes", Json::object()));
    const Json& insert = raw["insert"];
    if (!insert.is_string()) {
      if (insert.is_object()) ops.push_back({insert, attributes});
      continue;
    }
    const QString text = str(insert);
    qsizetype start = 0;
    // Runs one step past the end so that text after the last newline is pushed too. For "a\nb", i
    // = 1 pushes "a" and "\n", and i = 3 pushes "b". Two newlines in a row give two newline
    // operations with no empty text between them.
    for (qsizetype i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u'\n') continue;
      if (i > start) ops.push_back({text.mid(start, i - start).toStdString(), attributes});
      if (i < text.size()) ops.push_back({Json("\n"), attributes});
      start = i + 1;
    }
  }
  return ops;
}

// Collects operations until a block newline or a video closes them. lineStart is the index in
// paragraph where the current line begins, because a block newline claims just that line. For
// "a\nb" closed by a header newline, paragraph holds a, "\n", b and lineStart is 2, so a and its
// newline become an inline group and b the header.
std::vector<Group> pairWithBlocks(const std::vector<Op>& ops) {
  std::vector<Group> groups;
  std::vector<Op> paragraph;
  std::size_t lineStart = 0;
  // Emits the first upTo operations and discards the rest, so whatever is still needed has to be
  // taken out beforehand.
  const auto flush = [&](std::size_t upTo) {
    if (upTo > 0) groups.push_back(InlineGroup{{paragraph.begin(), paragraph.begin() + std::ptrdiff_t(upTo)}});
    paragraph.clear();
    lineStart = 0;
  };
  for (const Op& op : ops) {
    if (op.video()) {
      flush(paragraph.size());
      groups.push_back(VideoItem{op});
    } else if (op.newline() && op.block()) {
      // Copied before flush, which clears paragraph.
      std::vector<Op> line(paragraph.begin() + std::ptrdiff_t(lineStart), paragraph.end());
      flush(lineStart);
      groups.push_back(BlockGroup{op, std::move(line)});
    } else {
      paragraph.push_back(op);
      if (op.newline()) lineStart = paragraph.size();
    }
  }
  flush(paragraph.size());
  return groups;
}

// An attribute missing on both sides compares equal, as null; one missing on a single side makes
// the lines differ.
bool sameAdi(const Op& a, const Op& b) {
  for (const char* key : {"align", "direction", "indent"})
    if (a.attributes.value(key, Json()) != b.attributes.value(key, Json())) return false;
  return true;
}

// Quotes must agree in alignment, direction and indent, headers in their level as well, and code
// lines in their language. Plain list lines never merge here, which leaves nestLists one block per
// item.
bool mergeable(const Group& current, const Group& previous) {
  const auto* g = std::get_if<BlockGroup>(&current);
  const auto* p = std::get_if<BlockGroup>(&previous);
  if (!g || !p) return false;
  const Json& a = g->op.attributes;
  const Json& b = p->op.attributes;
  if (has(a, "blockquote") && has(b, "blockquote")) return sameAdi(g->op, p->op);
  if (has(a, "header") && has(b, "header")) return a["header"] == b["header"] && sameAdi(g->op, p->op);
  if (has(a, "code-block") && has(b, "code-block")) return a["code-block"] == b["code-block"];
  return false;
}

// Runs of blocks of the same kind become one block, their lines joined by a newline.
std::vector<Group> mergeBlocks(std::vector<Group> groups) {
  std::vector<Group> out;
  for (std::size_t i = 0; i < groups.size();) {
    std::size_t end = i + 1;
    while (end < groups.size() && mergeable(groups[end], groups[end - 1])) ++end;
    if (auto* block = std::get_if<BlockGroup>(&groups[i])) {
      std::vector<Op> ops;
      // An empty line contributes a single newline and no separator after it, or it would count
      // twice: code lines "a", "" and "b" give "a\n\nb". The result is built in a separate vector
      // because the first block is also one of the sources.
      for (std::size_t j = i; j < end; ++j) {
        const auto& part = std::get<BlockGroup>(groups[j]).ops;
        if (part.empty()) ops.push_back(newlineOp());
        else ops.insert(ops.end(), part.begin(), part.end());
        if (j + 1 < end && !part.empty()) ops.push_back(newlineOp());
      }
      block->ops = std::move(ops);
    }
    out.push_back(std::move(groups[i]));
    i = end;
  }
  return out;
}

bool listBlock(const Group& g) {
  const auto* b = std::get_if<BlockGroup>(&g);
  return b && b->op.list();
}

std::shared_ptr<ListGroup>* asList(Group& g) { return std::get_if<std::shared_ptr<ListGroup>>(&g); }

// Consecutive list lines as lists, deeper lines under the last item of the nearest shallower list.
std::vector<Group> nestLists(std::vector<Group> groups) {
  // Lines of the same list and indent together.
  std::vector<Group> listed;
  for (std::size_t i = 0; i < groups.size();) {
    if (!listBlock(groups[i])) {
      listed.push_back(std::move(groups[i++]));
      continue;
    }
    auto list = std::make_shared<ListGroup>();
    const Op first = std::get<BlockGroup>(groups[i]).op;
    // The first line always matches itself, so each list gets at least one item and i always
    // advances.
    while (i < groups.size() && listBlock(groups[i])) {
      auto& block = std::get<BlockGroup>(groups[i]);
      if (!block.op.sameListAs(first) || block.op.indent() != first.indent()) break;
      list->items.push_back({block.op, block.ops, nullptr});
      ++i;
    }
    listed.push_back(list);
  }
  std::vector<Group> nested;
  for (std::size_t i = 0; i < listed.size();) {
    if (!asList(listed[i])) {
      nested.push_back(std::move(listed[i++]));
      continue;
    }
    std::vector<std::shared_ptr<ListGroup>> section;
    while (i < listed.size() && asList(listed[i])) section.push_back(*asList(listed[i++]));
    // Keyed by indent so the levels can be visited in order; lists without indent are left out, as
    // they can have no parent.
    std::map<double, std::vector<std::shared_ptr<ListGroup>>> byIndent;
    for (const auto& list : section)
      if (list->items.front().op.indent() > 0) byIndent[list->items.front().op.indent()].push_back(list);
    // Deepest level first: with lists at indents 0, 1 and 2, the last goes under the second before
    // the second goes under the first. The other way round, the second would have left the section
    // and the third would miss its parent.
    for (auto level = byIndent.rbegin(); level != byIndent.rend(); ++level) {
      for (const auto& list : level->second) {
        const auto at = std::find(section.begin(), section.end(), list);
        // Walks back from the list itself, so the nearest earlier list with a smaller indent takes
        // it. If there is none, the list stays in the section as a root, whatever its indent.
        for (auto parent = std::make_reverse_iterator(at); parent != section.rend(); ++parent) {
          if (list->items.front().op.indent() > (*parent)->items.front().op.indent()) {
            ListItem& owner = (*parent)->items.back();
            // The item may already own a list: with indents 0, 2, 1 the list at 2 is attached
            // first, and the one at 1 then finds the same owner. Its items are appended, which
            // keeps their order in the document.
            if (owner.inner)
              owner.inner->items.insert(owner.inner->items.end(), list->items.begin(), list->items.end());
            else owner.inner = list;
            // Erasing invalidates both iterators, so the search has to stop at once.
            section.erase(at);
            break;
          }
        }
      }
    }
    for (auto& list : section) nested.push_back(std::move(list));
  }
  // Neighbouring root lists of the same kind are one list.
  std::vector<Group> out;
  for (Group& g : nested) {
    auto* list = asList(g);
    auto* previous = out.empty() ? nullptr : asList(out.back());
    // Lists split by a deeper one become neighbours once that one has moved inside: bullets at
    // indents 0, 1, 0 end as one list, not two.
    if (list && previous && (*list)->items.front().op.sameListAs((*previous)->items.front().op)) {
      auto merged = std::make_shared<ListGroup>(**previous);
      merged->items.insert(merged->items.end(), (*list)->items.begin(), (*list)->items.end());
      out.back() = merged;
    } else {
      out.push_back(std::move(g));
    }
  }
  return out;
}

}  // namespace

// Names and rgb forms return early; what remains is treated as hex digits, with or without the
// leading "#".
QString normalizeQuillColor(const QString& color) {
  QString value = color.trimmed();
  if (value.isEmpty()) return value;
  if (value.startsWith(QLatin1String("rgb"))) return value;
  static const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
  if (matches(letters, value.toLower())) return value.toLower();
  if (value.startsWith(QLatin1Char('#'))) value.remove(0, 1);
  if (value.size() == 8) {
    // Eight digits are ambiguous, so FF at the end is taken as alpha unless the value also begins
    // with FF. "#80112233" and "#112233FF" both give "#112233", while "#FF1122FF" gives "#1122FF".
    if (value.right(2).toUpper() == u"FF") value = value.left(2).toUpper() == u"FF" ? value.mid(2) : value.left(6);
    else value = value.mid(2);
  } else if (value.size() == 3) {
    QString doubled;
    for (const QChar c : value) doubled += QString(2, c);
    value = doubled;
  }
  return QLatin1Char('#') + value.toUpper();
}

QString _wordColorProperty(const QString& color) {
  const QString value = normalizeQuillColor(color);
  return value.isEmpty() ? QString() : QStringLiteral("color:") + value;
}

QString _wordBackgroundProperty(const QString& color) {
  const QString value = normalizeQuillColor(color);
  return value.isEmpty() ? QString() : QStringLiteral("background-color:") + value;
}

QString quillDeltaToHtml(const Json& delta) {
  if (!delta.is_array() || delta.empty()) return {};
  // The order matters: pairWithBlocks needs newlines standing alone, and mergeBlocks must run
  // before nestLists so that an empty list item already holds its line break when nestLists copies
  // it.
  const std::vector<Group> groups = nestLists(mergeBlocks(pairWithBlocks(denormalize(delta))));
  QString html;
  for (const Group& g : groups) {
    if (const auto* inlines = std::get_if<InlineGroup>(&g)) html += renderInlines(inlines->ops, true);
    else if (const auto* block = std::get_if<BlockGroup>(&g)) html += renderBlock(*block);
    else if (const auto* list = std::get_if<std::shared_ptr<ListGroup>>(&g)) html += renderList(**list);
    else if (const auto* video = std::get_if<VideoItem>(&g))
      html +=
          startTag(QStringLiteral("iframe"), {{QStringLiteral("frameborder"), QStringLiteral("0")},
                                              {QStringLiteral("allowfullscreen"), QStringLiteral("true")},
                                              {QStringLiteral("src"), sanitizeLink(str(video->op.insert["video"]))}}) +
          endTag(QStringLiteral("iframe"));
  }
  return html;
}

}  // namespace vx::views::quill
