#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vx::views::quill {

// A parsed HTML document that can be edited: elements (tag names in lower case) with their
// attributes in source order, texts with their character references decoded, and comments.
struct HtmlNode {
  enum class Kind { document, element, text, comment };
  Kind kind = Kind::element;
  QString tag;
  std::vector<std::pair<QString, QString>> attributes;
  QString text;
  HtmlNode* parent = nullptr;
  std::vector<std::unique_ptr<HtmlNode>> children;

  bool isElement() const { return kind == Kind::element; }
  bool hasAttribute(const QString& name) const;
  QString attribute(const QString& name) const;
  void setAttribute(const QString& name, const QString& value);
  // Every element below this node (this one first when it is one), in document order.
  void forEachElement(const std::function<void(HtmlNode&)>& visit);
};

struct HtmlDocument {
  std::unique_ptr<HtmlNode> root;  // the document node
  HtmlNode* body = nullptr;  // none when the parse gave no body
};

// The document as an HTML5 parser reads it (gumbo), copied into our own tree. Elements nested
// deeper than `maxDepth` are left out, so that outside input cannot exhaust the stack of the
// walks over the tree.
HtmlDocument parseHtmlDocument(const QString& html);
inline constexpr int maxHtmlDepth = 400;

}  // namespace vx::views::quill
