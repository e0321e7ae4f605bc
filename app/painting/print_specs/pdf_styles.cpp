/*
 * Builds the three export styles through one shared helper, which fills a base style from fixed
 * values and then lays the caller's override over it.
 */
#include "painting/print_specs/pdf_styles.h"

namespace vx::print {

namespace {

PrintTextStyle style(QColor color, double size, int weight, const std::optional<PrintTextStyle>& overrideStyle) {
  PrintTextStyle base;
  base.color = color;
  base.size = size;
  base.weight = weight;
  // Attributes the override leaves unset keep their base value: a title override holding only size
  // 14 stays bold and #0F2955.
  return overrideStyle ? base.merged(*overrideStyle) : base;
}

}  // namespace

PrintTextStyle PdfStyles::title(const std::optional<PrintTextStyle>& overrideStyle) {
  return style(QColor(0x0F, 0x29, 0x55), 12, 700, overrideStyle);
}

PrintTextStyle PdfStyles::subtitle(const std::optional<PrintTextStyle>& overrideStyle) {
  return style(Qt::black, 11, 700, overrideStyle);
}

PrintTextStyle PdfStyles::paragraph(const std::optional<PrintTextStyle>& overrideStyle) {
  return style(Qt::black, 10, 400, overrideStyle);
}

}  // namespace vx::print
