/*
 * Connects a screen's registered frame builder to a finished content tree. An export finds the
 * frame, awaits its builder with a new run, checks the result and its keys, and lays the tree out
 * at the page's inner width with no height limit. The run is returned along with the tree.
 */
#include "views/screens/reports/export/veltrix_pdf_export.h"

namespace vx::pdf {

void registerPdfFrame(providers::ExportDelegate& delegate, const QString& id, const QObject* owner,
                      FrameBuilder build) {
  delegate.registerFrame(id, std::make_shared<const PdfExportFrame>(std::move(build)), owner);
}

QCoro::Task<PdfContent> veltrixExportToPdfWidget(std::shared_ptr<const providers::ExportDelegate> delegate,
                                                 QString id) {
  // A frame of another type under this id ends in the same error as a missing one.
  const auto frame = std::dynamic_pointer_cast<const PdfExportFrame>(delegate->frame(id));
  if (!frame) throw PdfExportError(QStringLiteral("No frame with id ") + id + QStringLiteral(" found"));
  auto run = std::make_shared<VeltrixExportInstance>(delegate);
  NodePtr root = co_await frame->build(run);
  const auto* rootColumn = dynamic_cast<const ColumnNode*>(root.get());
  if (!root || (rootColumn && rootColumn->children().empty()))
    throw PdfExportError(QStringLiteral("No children found"));
  run->collectKeys(root);
  const Room room = run->available();
  root->layout(Room{room.width, unbounded});
  co_return PdfContent{std::move(root), std::move(run)};
}

}  // namespace vx::pdf
