/*
 * Pins the print measurements and styles to literal values, so that a changed constant or
 * conversion shows up here. Page and block specs are given in inches and read in points, 72 to the
 * inch, with infinity standing for the full width. The card and text style tests check the
 * defaults first and then what an optional argument changes, and that the other attributes stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "painting/print_specs/pdf_styles.h"
#include "painting/print_specs/reports_printing_specs.h"

namespace vx::print {
namespace {

// The figures depend on each other: margin and padding add up to the layout inset, 18 + 18 = 36 on
// the left and right, and the page less the inset is the content, 612 - 72 = 540 by 792 - 54 =
// 738.
TEST(PrintSpecs, StandardPageInPoints) {
  const auto page = PrintingElementPageSpecs::standard();
  EXPECT_EQ(page.logicalPixels(), QSizeF(612, 792));
  EXPECT_EQ(page.logicalPixelsMargin(), QMarginsF(18, 36, 18, 18));
  EXPECT_EQ(page.logicalPixelsContentPadding(), QMarginsF(18, 0, 18, 0));
  EXPECT_EQ(page.logicalPixelsLayoutInset(), QMarginsF(36, 36, 36, 18));
  EXPECT_EQ(page.contentSize(), QSizeF(540, 738));
}

TEST(PrintSpecs, BlocksInPointsKeepAnInfiniteWidth) {
  struct Case {
    const char* name;
    // Holds the factory, not its result, so each spec is built inside the loop under its own trace
    // name.
    std::function<PrintingElementSpecs()> spec;
    double width;  // points; infinity for the full width
    double height;
  };
  const double full = INFINITY;
  const Case cases[] = {
      {"header", PrintingElements::header, full, 72},
      {"footer", PrintingElements::footer, full, 36},
      {"full", PrintingElements::full, full, 612},
      {"meridianInfoCard", PrintingElements::meridianInfoCard, full, 180},
      {"orbCircleMeans", PrintingElements::orbCircleMeans, full, 126},
      {"orbSummary", PrintingElements::orbSummary, 234, 216},
      {"keyFindings", PrintingElements::keyFindings, 288, 252},
      {"orbBell", PrintingElements::orbBell, 234, 252},
      {"orbSimple", PrintingElements::orbSimple, full, 306},
      {"orbMeans", PrintingElements::orbMeans, 288, 216},
      {"musculoskeletal", PrintingElements::musculoskeletal, full, 576},
      {"baselineGraph", PrintingElements::baselineGraph, full, 270},
      {"keyObservations", PrintingElements::keyObservations, full, 90},
      {"graphGuideCard", PrintingElements::graphGuideCard, 176.4, 90},
      {"meridianBodyIllustration", PrintingElements::meridianBodyIllustration, 144, 158.4},
      {"aboutBox", PrintingElements::aboutBox, full, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintingElementSpecs spec = c.spec();
    const QSizeF points = spec.logicalPixels();
    if (std::isinf(c.width)) {
      // isinf also accepts negative infinity, hence the sign check. The unconverted size must be
      // infinite as well, since infinity times 72 is still infinity.
      EXPECT_TRUE(std::isinf(points.width()) && points.width() > 0);
      EXPECT_TRUE(std::isinf(spec.size().width()));
    } else {
      // Heights and widths such as 158.4 and 176.4 have no exact binary form, so the comparison
      // allows the few units of rounding that the conversion may leave.
      EXPECT_DOUBLE_EQ(points.width(), c.width);
    }
    EXPECT_DOUBLE_EQ(points.height(), c.height);
    EXPECT_EQ(spec.logicalPixelsMargin(), QMarginsF());
  }
}

TEST(PrintSpecs, MarginOfABlockIsConvertedPerSide) {
  // Four different margins, in the order left, top, right, bottom, so that two swapped sides would
  // fail: 0.5 * 72 = 36, 0.25 * 72 = 18 and so on. The margin is not part of the block's own size,
  // which stays 72 x 144.
  const PrintingElementSpecs spec(QSizeF(1, 2), QMarginsF(0.5, 0.25, 1, 0.125));
  EXPECT_EQ(spec.logicalPixelsMargin(), QMarginsF(36, 18, 72, 9));
  EXPECT_EQ(spec.logicalPixels(), QSizeF(72, 144));
}

TEST(PrintSpecs, CardStyleFillsOnlyWhenGivenAColour) {
  const PrintCardStyle plain = PrintingElements::cardStyle();
  EXPECT_FALSE(plain.backgroundColor.has_value());
  EXPECT_EQ(plain.borderWidth, 1);
  // QColor ignores the alpha byte of a plain RGB number, so six-digit literals give opaque
  // colours.
  EXPECT_EQ(plain.borderColor, QColor(0xC8C7CC));
  EXPECT_EQ(plain.radius, PrintingSpace::md);
  EXPECT_EQ(plain.radius, 10);

  const PrintCardStyle filled = PrintingElements::cardStyle(QColor(0xF5F5F5));
  // An empty optional never equals a colour, so this also proves that the background is set.
  EXPECT_EQ(filled.backgroundColor, QColor(0xF5F5F5));
  EXPECT_EQ(filled.borderColor, plain.borderColor);
  EXPECT_EQ(filled.radius, plain.radius);
}

TEST(PrintSpecs, CardPaddingIsMediumSidewaysSmallAboveAndBelow) {
  EXPECT_EQ(PrintingSpace::cardPadding(), QMarginsF(10, 5, 10, 5));
}

TEST(PdfStyles, OverrideWinsOnlyWhereItSetsAnAttribute) {
  // Each override sets just a few attributes. Applied to the paragraph style, the second one turns
  // size 10 into 8 and adds italic, while black and weight 400 remain.
  PrintTextStyle colourOnly;
  colourOnly.color = QColor(Qt::red);
  PrintTextStyle sizeAndItalic;
  sizeAndItalic.size = 8;
  sizeAndItalic.fontStyle = PrintFontStyle::italic;
  PrintTextStyle lighter;
  lighter.weight = 300;
  lighter.family = QStringLiteral("Times");

  struct Case {
    const char* name;
    PrintTextStyle style;
    QColor color;
    double size;
    int weight;
    // Empty here means that the style must leave the attribute unset; a filled-in default would
    // fail the comparison.
    std::optional<PrintFontStyle> fontStyle;
    std::optional<QString> family;
  };
  const QColor navy(0x0F, 0x29, 0x55);
  const Case cases[] = {
      {"title", PdfStyles::title(), navy, 12, 700, {}, {}},
      {"subtitle", PdfStyles::subtitle(), Qt::black, 11, 700, {}, {}},
      {"paragraph", PdfStyles::paragraph(), Qt::black, 10, 400, {}, {}},
      {"subtitle + colour", PdfStyles::subtitle(colourOnly), Qt::red, 11, 700, {}, {}},
      {"title + colour", PdfStyles::title(colourOnly), Qt::red, 12, 700, {}, {}},
      {"paragraph + size, italic", PdfStyles::paragraph(sizeAndItalic), Qt::black, 8, 400, PrintFontStyle::italic, {}},
      {"subtitle + weight, family", PdfStyles::subtitle(lighter), Qt::black, 11, 300, {}, QStringLiteral("Times")},
      {"paragraph + empty override", PdfStyles::paragraph(PrintTextStyle{}), Qt::black, 10, 400, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.style.color, c.color);
    EXPECT_EQ(c.style.size, c.size);
    EXPECT_EQ(c.style.weight, c.weight);
    EXPECT_EQ(c.style.fontStyle, c.fontStyle);
    EXPECT_EQ(c.style.family, c.family);
  }
}

}  // namespace
}  // namespace vx::print
