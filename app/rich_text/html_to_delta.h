#pragma once

#include <QString>
#include <functional>

#include "utils/json.h"

namespace vx::views::quill {

struct HtmlNode;

// The content of an HTML element as a delta of the stored vocabulary only. Inline: b/strong and
// font-weight of 600 or more (an element's own weight wins over an enclosing b), i/em and
// font-style, u, s/del/strike and text-decoration, code, a[href] as "link", color,
// background-color, font-family as "font", font-size in pt (as is), px (three quarters) or
// small/large/x-large (small/large/huge). Lines: the elements `isBlock` names end the line before
// and after them; h1-h6 as "header", blockquote, pre as "code-block" (its text as written), li as
// "list" (ordered in ol, checked/unchecked by data-checked, bullet otherwise) with its depth of
// nesting as "indent", text-align and rtl; br ends a line. Script, style, head, title, template
// and comments give no text; an img becomes an image embed of its src (never loaded). Outside pre,
// runs of white space are one blank and a line's leading and trailing blanks go. Text after the
// last line end gets no "\n".
Json htmlToDelta(const HtmlNode& root, const std::function<bool(const QString& tag)>& isBlock);

}  // namespace vx::views::quill
