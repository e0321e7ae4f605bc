/*
 * Paints with one x position that moves right past each part, so where a part stands follows from
 * the widths and gaps before it. The text lines are measured in a first pass to centre the column,
 * then drawn in a second with the same font sizes.
 */
#include "views/screens/reports/reports_header.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "views/shared/theme/theme.h"

namespace vx::views {

PdfHeaderElement ReportsHeader::extendedPdfHeader(QImage productLogo, QString address, std::optional<QImage> clinicLogo,
                                                  QString businessName, QString phone) {
  // The struct is filled by position, and three of its five fields are QString, so swapping two of
  // those in the struct would still compile and print them in each other's place.
  return PdfHeaderElement{std::move(productLogo), std::move(address), std::move(clinicLogo), std::move(businessName),
                          std::move(phone)};
}

QRectF PdfHeaderElement::blockOnPage() {
  const auto page = print::PrintingElementPageSpecs::standard();
  const QMarginsF margin = page.logicalPixelsMargin();
  return QRectF(margin.left(), margin.top(), page.logicalPixels().width() - margin.left() - margin.right(),
                print::PrintingElements::header().logicalPixels().height());
}

void PdfHeaderElement::paint(QPainter& p, const QRectF& block) const {
  p.save();
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // Inner padding: the content padding left and right, half the top margin above, none below.
  const auto page = print::PrintingElementPageSpecs::standard();
  const QMarginsF padding = page.logicalPixelsContentPadding();
  const double top = page.logicalPixelsMargin().top() / 2;
  const QRectF inner(block.left() + padding.left(), block.top() + top, block.width() - padding.left() - padding.right(),
                     height() - top);
  double x = inner.left();
  // The product logo, 180 wide, fitted and centred in its box.
  if (!productLogo.isNull()) {
    const QSizeF fitted =
        QSizeF(productLogo.size()).scaled(QSizeF(productLogoWidth, inner.height()), Qt::KeepAspectRatio);
    p.drawImage(QRectF(x + (productLogoWidth - fitted.width()) / 2,
                       inner.top() + (inner.height() - fitted.height()) / 2, fitted.width(), fitted.height()),
                productLogo);
  }
  // Moves on even without a product logo, so the divider stands 210 from the inner left edge
  // either way. The text starts at 240.65, or at 305.65 when a clinic logo adds 45 + 20.
  x += productLogoWidth + dividerMargin;
  p.fillRect(QRectF(x, inner.top(), dividerWidth, dividerHeight), dividerColor);
  x += dividerWidth + dividerMargin;
  if (clinicLogo && !clinicLogo->isNull()) {
    const QRectF oval(x, inner.top(), clinicLogoSide, clinicLogoSide);
    QPainterPath clip;
    clip.addEllipse(oval);
    p.save();
    p.setClipPath(clip);
    // Fills the circle and crops the rest: a 200 by 100 image becomes 90 by 45, and 22.5 is cut
    // from each side.
    const QSizeF cover = QSizeF(clinicLogo->size()).scaled(oval.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(oval.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), *clinicLogo);
    p.restore();
    x += clinicLogoSide + clinicLogoGap;
  }
  // The text column, centred on the vertical axis; blank lines are left out, the name never.
  struct Line {
    QString text;
    double size;
  };
  std::vector<Line> lines{{businessName, nameSize}};
  if (!address.trimmed().isEmpty()) lines.push_back({address, lineSize});
  if (!phone.trimmed().isEmpty()) lines.push_back({phone, lineSize});
  QFont font(theme::fontFamily);
  font.setWeight(QFont::Normal);
  double total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    font.setPointSizeF(lines[i].size);
    total += QFontMetricsF(font).height() + (i ? lineGap : 0);
  }
  // total has a gap before each line but the first, just as the drawing loop does, so three lines
  // have two gaps. A column taller than the inner box starts above it.
  double y = inner.top() + (inner.height() - total) / 2;
  p.setPen(textColor);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    font.setPointSizeF(lines[i].size);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    if (i) y += lineGap;
    // drawText() takes the baseline, so the ascent is added to the line's top.
    p.drawText(QPointF(x, y + metrics.ascent()), lines[i].text);
    y += metrics.height();
  }
  p.restore();
}

}  // namespace vx::views
