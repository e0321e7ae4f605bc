#pragma once

// The header block of every exported report page: the product logo, a divider, then the clinic's
// logo (when given) beside its business name, address and phone. A self-contained element in
// points (1/72 inch) that paints itself with any QPainter whose unit is the point.

#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>

#include "painting/print_specs/reports_printing_specs.h"
#include "utils/constants/colors.h"

class QPainter;

namespace vx::views {

struct PdfHeaderElement {
  QImage productLogo;
  QString address;
  std::optional<QImage> clinicLogo;
  QString businessName;
  QString phone;

  static constexpr double productLogoWidth = 180;
  static constexpr double dividerWidth = 0.65, dividerHeight = 43.2, dividerMargin = 30;
  static constexpr double clinicLogoSide = 45, clinicLogoGap = 20;
  static constexpr double nameSize = 13, lineSize = 10, lineGap = 1;
  static inline const QColor textColor = reportInkColor, dividerColor = outlineGreyColor;

  double height() const { return print::PrintingElements::header().logicalPixels().height(); }
  // Paints the block into `block` (its top-left corner and width; the height is the element's).
  void paint(QPainter& painter, const QRectF& block) const;
  // Where the block stands on a page: inside the page margins, at the top.
  static QRectF blockOnPage();
};

class ReportsHeader {
public:
  static PdfHeaderElement extendedPdfHeader(QImage productLogo, QString address, std::optional<QImage> clinicLogo,
                                            QString businessName, QString phone);
};

}  // namespace vx::views
