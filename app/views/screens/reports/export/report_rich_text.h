#pragma once

// Stored rich text (the operations of a delta) as printed content, the way report pages show it:
// a column of lines over the report's paragraph style, headings and explicit sizes 2 points
// smaller than on screen, numbered and bulleted list prefixes, a bar beside quotes, code in
// "Courier" on grey, and links in blue, underlined, as link annotations to their address. The
// rules are those of the read-only renderer in report mode (delta_renderer_for_pdf.h).

#include "painting/print_specs/print_text_style.h"
#include "utils/json.h"
#include "print/print_node.h"

namespace vx::pdf {

// `operations`: the delta's inserts; `base`: the report's paragraph style.
NodePtr reportRichText(const Json& operations, const print::PrintTextStyle& base);

}  // namespace vx::pdf
