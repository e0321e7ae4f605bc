/*
 * Parses HTML with gumbo and copies the result into a tree of HtmlNode objects that own their
 * children, so gumbo's output can be destroyed before the document is returned. The remaining
 * methods read and change attributes on that copy and visit its elements.
 */
#include "rich_text/html_tree.h"

#include <QByteArray>
#include <gumbo.h>

namespace vx::views::quill {
namespace {

QString tagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return QString::fromLatin1(gumbo_normalized_tagname(element.tag));
  // Gumbo has no name for an unknown tag, so it is cut from the source text: "<My-Tag a=1>" gives
  // "my-tag". The piece points into the parsed buffer, which must still exist here.
  GumboStringPiece piece = element.original_tag;
  gumbo_tag_from_original_text(&piece);
  return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

// Copies one node and its subtree; parent is a plain back pointer, while ownership runs from
// parent to child.
std::unique_ptr<HtmlNode> copy(const GumboNode& from, HtmlNode* parent, int depth) {
  auto node = std::make_unique<HtmlNode>();
  node->parent = parent;
  switch (from.type) {
    case GUMBO_NODE_DOCUMENT: node->kind = HtmlNode::Kind::document; break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: node->kind = HtmlNode::Kind::element; break;
    case GUMBO_NODE_COMMENT: node->kind = HtmlNode::Kind::comment; break;
    // Text, white space and CDATA nodes all end here and share gumbo's v.text member.
    default: node->kind = HtmlNode::Kind::text; break;
  }
  if (node->kind == HtmlNode::Kind::text || node->kind == HtmlNode::Kind::comment) {
    node->text = QString::fromUtf8(from.v.text.text);
    return node;
  }
  const GumboVector* children = nullptr;
  if (node->kind == HtmlNode::Kind::document) {
    children = &from.v.document.children;
  } else {
    const GumboElement& element = from.v.element;
    node->tag = from.type == GUMBO_NODE_TEMPLATE ? QStringLiteral("template") : tagName(element);
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
      node->attributes.emplace_back(QString::fromUtf8(attribute->name).toLower(), QString::fromUtf8(attribute->value));
    }
    children = &element.children;
  }
  // A node at the limit is kept with its tag and attributes but loses its children, texts
  // included.
  if (depth >= maxHtmlDepth) return node;
  for (unsigned i = 0; i < children->length; ++i)
    node->children.push_back(copy(*static_cast<const GumboNode*>(children->data[i]), node.get(), depth + 1));
  return node;
}

// Looks at the top level and inside html elements only. The result points into the tree and lives
// as long as it does.
HtmlNode* findBody(HtmlNode& node) {
  for (auto& child : node.children) {
    if (!child->isElement()) continue;
    if (child->tag == u"body") return child.get();
    if (child->tag == u"html")
      if (HtmlNode* body = findBody(*child)) return body;
  }
  return nullptr;
}

}  // namespace

// Tells an attribute that is present but empty from a missing one, which attribute() cannot. Names
// are compared exactly, and parsed names are in lower case.
bool HtmlNode::hasAttribute(const QString& name) const {
  for (const auto& [key, value] : attributes)
    if (key == name) return true;
  return false;
}

QString HtmlNode::attribute(const QString& name) const {
  for (const auto& [key, value] : attributes)
    if (key == name) return value;
  return {};
}

// An existing attribute keeps its place in the order; a new one goes last.
void HtmlNode::setAttribute(const QString& name, const QString& value) {
  for (auto& [key, old] : attributes)
    if (key == name) {
      old = value;
      return;
    }
  attributes.emplace_back(name, value);
}

void HtmlNode::forEachElement(const std::function<void(HtmlNode&)>& visit) {
  // Iterative, in document order: the tree is outside input.
  std::vector<HtmlNode*> pending{this};
  while (!pending.empty()) {
    HtmlNode* node = pending.back();
    pending.pop_back();
    if (node->isElement()) visit(*node);
    // Pushed in reverse so that the first child is popped first. The children are read after the
    // visit, so visit may change those of its own node but must not destroy a node still pending,
    // such as the next sibling.
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(it->get());
  }
}

HtmlDocument parseHtmlDocument(const QString& html) {
  // Must outlive the copy, because gumbo's original tag texts point into this buffer.
  const QByteArray utf8 = html.toUtf8();
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), std::size_t(utf8.size()));
  HtmlDocument document;
  document.root = copy(*output->document, nullptr, 0);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  document.body = findBody(*document.root);
  return document;
}

}  // namespace vx::views::quill
