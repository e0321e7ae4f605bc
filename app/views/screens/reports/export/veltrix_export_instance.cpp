/*
 * Holds the state of one export run: the page room worked out from the delegate's format, and a
 * count of the picture keys found in the content tree. Collecting keys walks the tree and stops
 * with an exception at a capture without a key.
 */
#include "views/screens/reports/export/veltrix_export_instance.h"

#include <stdexcept>

#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "utils/sqlite/logger.h"

namespace vx::pdf {

VeltrixExportInstance::VeltrixExportInstance(std::shared_ptr<const providers::ExportDelegate> delegate)
    : delegate_(std::move(delegate)) {}

Room VeltrixExportInstance::available() const {
  const auto& format = delegate_->pageFormat();
  const QSizeF page = format.pageSize.size(QPageSize::Point);
  const QMarginsF& m = format.margins;
  // A 595 x 842 page with margins of 30 left, top and right and 20 at the bottom leaves 535 x 792.
  return Room{page.width() - m.left() - m.right(), page.height() - m.top() - m.bottom()};
}

void VeltrixExportInstance::collectKeys(const NodePtr& root) {
  visitTree(root, [this](const NodePtr& node) {
    QString key;
    if (const auto* wrapper = dynamic_cast<const PdfCaptureWrapper*>(node.get())) {
      if (wrapper->key().isEmpty()) throw PdfExportError(QStringLiteral("Capture must have a key to be exported"));
      key = wrapper->key();
    } else if (const auto* drawn = dynamic_cast<const PdfExportOverride*>(node.get())) {
      key = drawn->key();
    }
    // A painted block may go without a key; it is then not counted.
    if (key.isEmpty()) return;
    // Testing for exactly 2 gives one warning per key, however many more pictures share it.
    if (++keys_[key] == 2) {
      const QString warning =
          QStringLiteral("Two printed pictures share the key \"%1\"; each is exported with its own content").arg(key);
      warnings_ << warning;
      Logger::warn(warning);
    }
  });
}

int VeltrixExportInstance::keyCount(const QString& key) const {
  const auto found = keys_.find(key);
  return found == keys_.end() ? 0 : found->second;
}

}  // namespace vx::pdf
