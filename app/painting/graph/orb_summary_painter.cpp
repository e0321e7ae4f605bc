/*
 * Builds a column of texts, pictures and gaps as a list of items that paint themselves, then
 * measures, places and draws it. build decides what the column contains from the print, template
 * and detail settings and adds up its size; placementOf fits that size into a rectangle.
 * columnSize, pictureBlockRect and paint each build the column afresh and keep nothing between
 * calls. Their results agree only when they get the same inputs and the same width.
 */
#include "painting/graph/orb_summary_painter.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "painting/print_specs/pdf_styles.h"
#include "painting/print_specs/reports_printing_specs.h"
#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/wrapped_text.h"

namespace vx::graph {

OrbSummaryWidths OrbSummaryWidths::of(bool forPrint, bool hasReportTemplate, std::optional<double> availableWidth) {
  // Print is decided first, so a report template changes nothing about these widths when printing.
  if (forPrint) return {225, std::nullopt, false};
  if (hasReportTemplate || !availableWidth) return {300, std::nullopt, false};
  const double w = *availableWidth;
  // A width of 800 gives a picture of 360 and a text width of 600. At 400 the lower limits apply:
  // the picture is 300, and the text limit of 420 is cut to the 400 available.
  return {std::clamp(0.45 * w, 300.0, 640.0), std::min(w, std::clamp(0.75 * w, 420.0, 900.0)), true};
}

namespace {

// The drawn bell picture's height for its width when the picture is not decoded yet: the asset is
// twice as wide as it is high.
constexpr double kBellAspect = 0.5;

// One item of the column: its size, whether it spans the column's width (left-aligned) or is
// centred in it, and how it paints itself from its top-left corner.
struct Item {
  double width = 0;
  double height = 0;
  bool spansColumn = false;
  // Empty for a gap, so it has to be tested before the call. The column width comes as an argument
  // because it is known only once all items are built.
  std::function<void(QPainter&, QPointF, double)> paint;  // painter, top-left, column width
};

Item gap(double height) { return {0, height, false, {}}; }

Item text(WrappedText t, bool spansColumn = false) {
  // Measured before the capture below moves the text away.
  const double w = t.width(), h = t.height();
  return {w, h, spansColumn, [t = std::move(t), spansColumn](QPainter& p, QPointF at, double columnWidth) {
            t.paint(p, at, spansColumn ? std::optional<double>(columnWidth) : std::nullopt);
          }};
}

// The width is that of the widest item and the height the sum of all; build fills both in last.
// The picture block is the half-open range from blockBegin up to, but not including, blockEnd.
struct Column {
  std::vector<Item> items;
  double width = 0;
  double height = 0;
  // The items of the picture block (the bell with its marker, the ruler or the score lines).
  std::size_t blockBegin = 0, blockEnd = 0;
};

Column build(const OrbSummaryPainter::Inputs& in, double available) {
  const OrbSummaryWidths widths = OrbSummaryWidths::of(in.forPrint, in.reportTemplate, available);
  const double x = widths.pictureWidth;
  const double b = widths.b();
  const QColor navy = AppColor::graphing().text;
  const QString score = QString::number(in.score);
  Column c;
  auto& items = c.items;

  if (in.showDetails) {
    const auto centred = [&](std::vector<TextRun> runs, double lineHeight) {
      return text(WrappedText(std::move(runs), widths.textWidth, lineHeight, Qt::AlignHCenter));
    };
    items.push_back(centred({{in.firstName + QStringLiteral("'s O.R.B. Score:"), 24, 600, navy}}, 1.0));
    items.push_back(gap(12));
    items.push_back(centred({{score, 90, 400, navy}}, 1.0));
    items.push_back(gap(12));
    items.push_back(centred({{in.fullName, 18, 600, navy},
                             {QStringLiteral(", your O.R.B. score of "), 18, 400, navy},
                             {score, 18, 600, navy},
                             {QStringLiteral(", is based on several factors:"), 18, 400, navy}},
                            1.4));
    items.push_back(gap(16));
    items.push_back(centred(
        {{QStringLiteral("The Overall Resonance Balance (O.R.B.) score represents your meridian balance. A higher "
                         "number means better overall balance between the channels. This score is calculated from "
                         "several factors, including the number, types and locations of imbalances, and calculated "
                         "ratios between related meridians."),
          16, 400, navy}},
        1.45));
    items.push_back(gap(16));
    items.push_back(centred({{QStringLiteral("As your overall meridian balance improves, your O.R.B. score will "
                                             "increase to reflect the changes taking place."),
                              16, 600, navy}},
                            1.45));
    items.push_back(gap(24));
  }

  // In print the score and rating come before blockBegin, so they stay outside the picture block.
  // In the other layouts they follow the picture and belong to it.
  if (in.forPrint) {
    items.push_back(text(WrappedText({{score, print::PrintingType::orbScore, 700, navy}}, std::nullopt, 1.0)));
    items.push_back(
        text(WrappedText({{in.rating, print::PrintingSpace::lg - 1, 400, orbColor.text}}, std::nullopt, 1.0)));
  }

  // The bell picture with the marker strip over its bottom edge.
  c.blockBegin = items.size();
  {
    // In print the picture is drawn 10 narrower than its item, from the left edge, so the spare 10
    // lies at the right. A picture width of 225 gives a drawing of 215.
    const double inset = in.forPrint ? 10 : 0;
    const QImage bell = in.bellPicture;
    const double drawnWidth = x - inset;
    // A picture not yet decoded still reserves its place: 215 wide gives 107.5 high. The lower
    // limit of 1 avoids a division by zero.
    const double height =
        bell.isNull() ? drawnWidth * kBellAspect : drawnWidth * bell.height() / std::max(bell.width(), 1);
    const double strip = (in.forPrint ? 19 : 15) * b;
    const double markerSize = 50 * b;
    const double offset = orbMarkerOffset(in.score, b);
    const QImage marker = in.markerPicture;
    // Captures by value, because the function outlives these locals; the QImage copies share their
    // pixels.
    items.push_back({x, height, false, [=](QPainter& p, QPointF at, double) {
                       drawPicture(p, bell, QRectF(at, QSizeF(drawnWidth, height)), PictureFit::contain);
                       // The marker is centred on the strip, not held inside it. Outside print
                       // that puts its lower edge 25 * b - 7.5 * b = 17.5 * b below the picture,
                       // which the item's height does not include.
                       const double stripMiddle = at.y() + height - strip / 2;
                       drawPicture(p, marker,
                                   QRectF(at.x() + offset, stripMiddle - markerSize / 2, markerSize, markerSize),
                                   PictureFit::contain);
                     }});
  }

  if (in.forPrint) {
    items.push_back(gap(12));
    const double rulerWidth = x - 15;
    // The height is the 6 of the ruler, a space of 2 and 8 for the numbers, which is why the
    // labels start at 8.
    items.push_back({rulerWidth, 6 + 2 + 8, false, [rulerWidth](QPainter& p, QPointF at, double) {
                       _OrbZoneScalePainter::paint(p, QRectF(at, QSizeF(rulerWidth, 6)));
                       setGraphFont(p, 9, 400);
                       p.setPen(orbColor.rulerLabel);
                       const double lineHeight = 8;
                       for (int i = 0; i <= 4; ++i) {
                         const QString label = QString::number(25 * i);
                         const double w = textWidth(label, 9, 400);
                         // Each number is centred under its tick, so 0 and 100 stick out past the
                         // ruler by half their width. A ruler of 210 has its ticks 52.5 apart.
                         drawTextLine(p, QRectF(at.x() + rulerWidth * i / 4 - w / 2, at.y() + 8, w, lineHeight),
                                      Qt::AlignCenter, label);
                       }
                     }});
  } else {
    // The gap is 16 when b is 1 and grows by 15 for each further 1.
    items.push_back(gap((b - 1) * 15 + 16));
    if (in.reportTemplate) {
      // The style's size, weight and colour are dereferenced directly, so the style has to set all
      // three.
      const print::PrintTextStyle s = print::PdfStyles::subtitle();
      items.push_back(text(WrappedText({{QStringLiteral("YOUR O.R.B. SCORE: "), *s.size, *s.weight, *s.color},
                                        {score, *s.size, *s.weight, *s.color}},
                                       std::nullopt)));
      items.push_back(text(WrappedText(
          {{QLatin1Char('(') + in.rating + QLatin1Char(')'), *s.size, *s.weight, *s.color}}, std::nullopt)));
    } else {
      items.push_back(text(WrappedText({{QStringLiteral("YOUR O.R.B. SCORE: "), 24, 500, navy}, {score, 24, 700, navy}},
                                       std::nullopt, 1.5)));
      items.push_back(
          text(WrappedText({{QLatin1Char('(') + in.rating + QLatin1Char(')'), 18, 400, navy}}, std::nullopt, 1.5)));
    }
  }

  // Items added from here on lie outside the picture block.
  c.blockEnd = items.size();

  if (in.reportTemplate) {
    const print::PrintTextStyle para = print::PdfStyles::paragraph();
    const print::PrintTextStyle sub = print::PdfStyles::subtitle();
    // A weight of -1 stands for the style's own. The text wraps at the available width and spans
    // the column, so left-aligned paragraphs start at the column's edge and not centred by their
    // own width.
    const auto paragraph = [&](const QString& t, int weight = -1, Qt::Alignment align = Qt::AlignLeft) {
      return text(WrappedText({{t, *para.size, weight < 0 ? *para.weight : weight, *para.color}}, available,
                              std::nullopt, align),
                  true);
    };
    items.push_back(gap(10));
    if (in.screening) {
      items.push_back(
          text(WrappedText({{QStringLiteral("Overall Balance Score"), *sub.size, *sub.weight, *sub.color}}, available),
               true));
      items.push_back(
          paragraph(QStringLiteral("Your Overall Resonance Balance or O.R.B. Score reflects your overall "
                                   "energetic balance and integration. A higher score is better.\n")));
      items.push_back(paragraph(QStringLiteral(
          "Your practitioner can explain the factors that are limiting your score and overall meridian balance. "
          "According to the principles of acupuncture, eliminating the sources of imbalance may improve your "
          "symptoms and overall energetic function.\n\n")));
      items.push_back(paragraph(QStringLiteral("\nTalk to your practitioner about appropriate steps for your care."),
                                -1, Qt::AlignHCenter));
    } else {
      items.push_back(paragraph(QStringLiteral("Overall Balance Score"), 700));
      items.push_back(paragraph(QStringLiteral(
          "Your Overall Resonance Balance or O.R.B. Score reflects your overall energetic balance and integration. A "
          "higher score is better. The purpose of the O.R.B. Score is to give you a convenient way to compare your "
          "results from treatment to treatment.\n")));
      items.push_back(paragraph(QStringLiteral("\nYour O.R.B. Score is ") + score +
                                QStringLiteral(", placing you in the \"") + in.rating +
                                QStringLiteral("\" score range.")));
    }
  }

  // Gaps have no width, so they add to the height alone.
  for (const Item& item : items) {
    c.width = std::max(c.width, item.width);
    c.height += item.height;
  }
  return c;
}

}  // namespace

// The size before any scaling down; placementOf applies the scale separately.
QSizeF OrbSummaryPainter::columnSize(const Inputs& in, double available) {
  const Column c = build(in, available);
  return {c.width, c.height};
}

namespace {

// Where the column goes in a box: its scale (below 1 only when it is scaled down to fit) and the
// top-left corner of its drawing.
struct Placement {
  double scale = 1;
  QPointF origin;
};

Placement placementOf(const Column& c, const OrbSummaryPainter::Inputs& in, const QRectF& rect) {
  const OrbSummaryWidths widths = OrbSummaryWidths::of(in.forPrint, in.reportTemplate, rect.width());
  double scale = 1;
  // The size tests keep an empty column from dividing by zero. A column of 600 by 900 in a box of
  // 600 by 450 gets min(1, 1, 0.5) = 0.5, and the 1 keeps a small column from being enlarged.
  if (widths.scaleDownToFit && c.width > 0 && c.height > 0)
    scale = std::min({1.0, rect.width() / c.width, rect.height() / c.height});
  // Horizontal centring needs the scaled width. The print centring below can use the plain height,
  // since print widths never ask for scaling and the scale is then 1.
  const double width = c.width * scale;
  // Centred in the print layout, but never above the box's top.
  const double top = in.forPrint ? rect.top() + std::max((rect.height() - c.height) / 2, 0.0) : rect.top();
  return {scale, QPointF(rect.left() + (rect.width() - width) / 2, top)};
}

}  // namespace

// Follows the same steps as paint: items before the block only push it down, and items after it
// are ignored. The block's width is that of its own widest item, centred in the column, and the
// result is then scaled and moved into the caller's coordinates.
QRectF OrbSummaryPainter::pictureBlockRect(const Inputs& in, const QRectF& rect) {
  const Column c = build(in, rect.width());
  const Placement at = placementOf(c, in, rect);
  double top = 0, height = 0, width = 0;
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    if (i < c.blockBegin) top += c.items[i].height;
    else if (i < c.blockEnd) {
      height += c.items[i].height;
      width = std::max(width, c.items[i].width);
    }
  }
  const QRectF inColumn((c.width - width) / 2, top, width, height);
  return {at.origin + inColumn.topLeft() * at.scale, inColumn.size() * at.scale};
}

void OrbSummaryPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in, Items items) {
  const Column c = build(in, rect.width());
  const Placement at = placementOf(c, in, rect);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The move comes before the scaling, because the origin is in the rectangle's units; the other
  // way round it would be scaled as well.
  p.translate(at.origin);
  p.scale(at.scale, at.scale);
  double y = 0;
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const Item& item = c.items[i];
    const bool inBlock = i >= c.blockBegin && i < c.blockEnd;
    // Apart from all, pictureBlock picks the items inside the block and any other value those
    // outside it.
    const bool wanted = items == Items::all || (items == Items::pictureBlock) == inBlock;
    if (item.paint && wanted) item.paint(p, QPointF(item.spansColumn ? 0 : (c.width - item.width) / 2, y), c.width);
    // Skipped items advance y too, so parts painted in separate calls land where a single full
    // call would put them.
    y += item.height;
  }
  p.restore();
}

void _OrbZoneScalePainter::paint(QPainter& p, const QRectF& rect) {
  p.save();
  p.setPen(QPen(orbColor.text, 0.7));
  p.drawLine(QPointF(rect.left(), rect.top() + 0.5), QPointF(rect.right(), rect.top() + 0.5));
  // Five ticks at quarters of the width, matching the steps of the numbers that build places
  // below; a change of step count has to be made in both.
  for (int i = 0; i <= 4; ++i) {
    const double x = rect.left() + rect.width() * i / 4;
    p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
  }
  p.restore();
}

}  // namespace vx::graph
