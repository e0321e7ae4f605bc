#pragma once

#include <QString>

#include "utils/json.h"

namespace vx::views::quill {

// A delta as an HTML fragment with inline styles, for the HTML clipboard and report e-mails: plain
// lines in one p element joined by <br/>, header, quote and code lines merged into one element
// per run, lists as ul/ol with li elements nested by indent (check lists with data-checked), text
// HTML-encoded, links outside the safe schemes marked "unsafe:", every attribute value checked
// before it reaches the CSS. An empty delta gives an empty text.
QString quillDeltaToHtml(const Json& delta);

// A colour for CSS: trimmed; rgb forms unchanged; a name in lower case; otherwise "#" and the hex
// digits in upper case, three doubled, eight read alpha first (or alpha last when they end in FF
// and do not begin with FF) with the alpha dropped. Empty when the value is.
QString normalizeQuillColor(const QString& color);
// "color:" or "background-color:" and the normalised colour; empty when that is empty.
QString _wordColorProperty(const QString& color);
QString _wordBackgroundProperty(const QString& color);

}  // namespace vx::views::quill
