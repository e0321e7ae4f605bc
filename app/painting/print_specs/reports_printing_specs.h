#pragma once

// The sizes printed reports are built from. Sizes are kept in inches and read in points (72 per
// inch), the unit printable content is laid out in: one logical pixel of a printable view is one
// PDF point. An infinite width means "the full width available" and stays infinite in points.

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <optional>

namespace vx::print {

inline constexpr double pointsPerInch = 72;

// A block's size and the space around it, in inches.
class PrintingElementSpecs {
public:
  explicit PrintingElementSpecs(QSizeF size, QMarginsF margin = {}) : _size(size), _margin(margin) {}

  QSizeF size() const { return _size; }
  QMarginsF margin() const { return _margin; }

  // The size in points; an infinite width stays infinite.
  QSizeF logicalPixels() const { return _size * pointsPerInch; }
  // The margin in points, per side.
  QMarginsF logicalPixelsMargin() const { return _margin * pointsPerInch; }

private:
  QSizeF _size;
  QMarginsF _margin;
};

// A sheet of paper: `size` is the paper, `margin` the page margin, and the content sits a further
// `contentPadding` inside the margin.
class PrintingElementPageSpecs : public PrintingElementSpecs {
public:
  PrintingElementPageSpecs(QSizeF size, QMarginsF margin, QMarginsF contentPadding)
      : PrintingElementSpecs(size, margin), _contentPadding(contentPadding) {}

  // The report page: US Letter, margins 0.25 in left, right and bottom and 0.5 in top, a content
  // padding of 0.25 in left and right (content 540 x 738 pt).
  static PrintingElementPageSpecs standard();

  QMarginsF contentPadding() const { return _contentPadding; }
  QMarginsF logicalPixelsContentPadding() const { return _contentPadding * pointsPerInch; }
  // Margin and content padding together, per side, in points.
  QMarginsF logicalPixelsLayoutInset() const { return logicalPixelsMargin() + logicalPixelsContentPadding(); }
  // The paper less the layout inset, in points.
  QSizeF contentSize() const;

private:
  QMarginsF _contentPadding;
};

// The decoration of a report card: an optional fill, a 1 pt border on every side, rounded corners.
struct PrintCardStyle {
  std::optional<QColor> backgroundColor;
  double borderWidth = 1;
  QColor borderColor;
  double radius = 0;

  bool operator==(const PrintCardStyle&) const = default;
};

// The named blocks that report pages reserve room for, without margins (inches; width may be the
// full width available).
struct PrintingElements {
  static PrintingElementSpecs header();  // full x 1
  static PrintingElementSpecs footer();  // full x 0.5
  static PrintingElementSpecs full();  // full x 8.5
  static PrintingElementSpecs meridianInfoCard();  // full x 2.5
  static PrintingElementSpecs orbCircleMeans();  // full x 1.75
  static PrintingElementSpecs orbSummary();  // 3.25 x 3
  static PrintingElementSpecs keyFindings();  // 4 x 3.5
  static PrintingElementSpecs orbBell();  // 3.25 x 3.5
  static PrintingElementSpecs orbSimple();  // full x 4.25
  static PrintingElementSpecs orbMeans();  // 4 x 3
  static PrintingElementSpecs musculoskeletal();  // full x 8
  static PrintingElementSpecs baselineGraph();  // full x 3.75
  static PrintingElementSpecs keyObservations();  // full x 1.25
  static PrintingElementSpecs graphGuideCard();  // 2.45 x 1.25
  static PrintingElementSpecs meridianBodyIllustration();  // 2 x 2.2
  static PrintingElementSpecs aboutBox();  // full x 2

  // Report cards: the given fill (none without one), a 1 pt #C8C7CC border, radius PrintingSpace::md.
  static PrintCardStyle cardStyle(std::optional<QColor> backgroundColor = std::nullopt);
};

// The spacing scale of printed content, in points.
struct PrintingSpace {
  static constexpr double xxs = 1;
  static constexpr double xs = 3;
  static constexpr double sm = 5;
  static constexpr double md = 10;
  static constexpr double lg = 12;
  static constexpr double iconGlyphXs = 20;
  static constexpr double iconGlyphSm = 25;
  static constexpr double cardHeaderBar = 30;
  static constexpr double iconCircle = 45;
  // The inner padding of a card: md left and right, sm above and below.
  static QMarginsF cardPadding() { return QMarginsF(md, sm, md, sm); }
};

// The type scale of printed content, in points.
struct PrintingType {
  static constexpr double label = 8;
  static constexpr double sectionTitle = 11.5;
  static constexpr double subtitle = 18;
  static constexpr double title = 24;
  static constexpr double orbScore = 53;
};

}  // namespace vx::print
