/*
 * Supplies the fixed measurements of the report page and its blocks, entered in inches and
 * converted to points only when the specs are read. The block factories share one helper and one
 * full-width marker, while the page's content area is derived from its paper size, margin and
 * padding.
 */
#include "painting/print_specs/reports_printing_specs.h"

#include <limits>

namespace vx::print {

namespace {

// Infinity times 72 is still infinity, so the marker survives the conversion to points while the
// height beside it scales: the header reads as infinity by 72.
constexpr double fullWidth = std::numeric_limits<double>::infinity();

PrintingElementSpecs block(double width, double height) { return PrintingElementSpecs(QSizeF(width, height)); }

}  // namespace

PrintingElementPageSpecs PrintingElementPageSpecs::standard() {
  // QMarginsF takes left, top, right, bottom, so 0.5 is the top margin.
  return PrintingElementPageSpecs(QSizeF(8.5, 11), QMarginsF(0.25, 0.5, 0.25, 0.25), QMarginsF(0.25, 0, 0.25, 0));
}

QSizeF PrintingElementPageSpecs::contentSize() const {
  const QSizeF paper = logicalPixels();
  // For the standard page the inset is 36 points left, right and top and 18 at the bottom, which
  // leaves 612 - 72 = 540 by 792 - 54 = 738.
  const QMarginsF inset = logicalPixelsLayoutInset();
  return QSizeF(paper.width() - inset.left() - inset.right(), paper.height() - inset.top() - inset.bottom());
}

PrintingElementSpecs PrintingElements::header() { return block(fullWidth, 1); }
PrintingElementSpecs PrintingElements::footer() { return block(fullWidth, 0.5); }
PrintingElementSpecs PrintingElements::full() { return block(fullWidth, 8.5); }
PrintingElementSpecs PrintingElements::meridianInfoCard() { return block(fullWidth, 2.5); }
PrintingElementSpecs PrintingElements::orbCircleMeans() { return block(fullWidth, 1.75); }
PrintingElementSpecs PrintingElements::orbSummary() { return block(3.25, 3); }
PrintingElementSpecs PrintingElements::keyFindings() { return block(4, 3.5); }
PrintingElementSpecs PrintingElements::orbBell() { return block(3.25, 3.5); }
PrintingElementSpecs PrintingElements::orbSimple() { return block(fullWidth, 4.25); }
PrintingElementSpecs PrintingElements::orbMeans() { return block(4, 3); }
PrintingElementSpecs PrintingElements::musculoskeletal() { return block(fullWidth, 8); }
PrintingElementSpecs PrintingElements::baselineGraph() { return block(fullWidth, 3.75); }
PrintingElementSpecs PrintingElements::keyObservations() { return block(fullWidth, 1.25); }
PrintingElementSpecs PrintingElements::graphGuideCard() { return block(2.45, 1.25); }
PrintingElementSpecs PrintingElements::meridianBodyIllustration() { return block(2, 2.2); }
PrintingElementSpecs PrintingElements::aboutBox() { return block(fullWidth, 2); }

PrintCardStyle PrintingElements::cardStyle(std::optional<QColor> backgroundColor) {
  // Border width and radius are already points and must not be multiplied by pointsPerInch.
  return PrintCardStyle{std::move(backgroundColor), 1, QColor(0xC8, 0xC7, 0xCC), PrintingSpace::md};
}

}  // namespace vx::print
