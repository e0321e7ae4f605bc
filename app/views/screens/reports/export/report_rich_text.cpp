/*
 * Passes stored rich text and its base style to the Quill renderer's PDF host, which returns the
 * node.
 */
#include "views/screens/reports/export/report_rich_text.h"

#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"

namespace vx::pdf {

NodePtr reportRichText(const Json& operations, const print::PrintTextStyle& base) {
  return views::quill::QuillDeltaPdfHost::node(operations, base);
}

}  // namespace vx::pdf
