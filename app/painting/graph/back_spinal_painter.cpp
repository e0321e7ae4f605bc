/*
 * Draws a spine picture with labels and leader lines, and two text columns for channels and
 * muscles, on screen or in a report. Each column is first built as a list of blocks with known
 * heights; measuring sums that list and painting walks it, so the two agree as long as they get
 * the same rows, width and `report` flag. BackSpinalGraphPainter::paint() chooses between a single
 * part and the full layout, and stacks the columns by the height that painting the first one
 * returns.
 */
#include "painting/graph/back_spinal_painter.h"

#include <algorithm>
#include <functional>

#include "painting/print_specs/pdf_styles.h"
#include "painting/print_specs/reports_printing_specs.h"
#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/spine_diagram_layout.h"
#include "painting/graph/wrapped_text.h"

namespace vx::graph {
namespace {

// The kit's text styles on screen and the report's print styles, as the graph uses them.
constexpr double kH1 = 18;
constexpr double kH2 = 16;
constexpr double kBody = 12;

QColor navy() { return AppColor::graphing().text; }

// A centred message in the body style (the print paragraph in reports).
void paintMessage(QPainter& p, const QRectF& rect, const QString& text, bool report) {
  const print::PrintTextStyle para = print::PdfStyles::paragraph();
  const WrappedText t({{text, report ? *para.size : kBody, 400, report ? *para.color : navy()}}, rect.width(),
                      std::nullopt, Qt::AlignHCenter);
  // A text taller than `rect` spills out equally above and below it.
  t.paint(p, QPointF(rect.left(), rect.center().y() - t.height() / 2), rect.width());
}

// Items that flow in lines: `spacing` between items, `runSpacing` between lines.
struct FlowItem {
  TextRun run;
  double width = 0;
};
// Items grouped by line, with the height of each line at the same index. `height` includes the
// gaps between lines but none after the last.
struct Flow {
  std::vector<std::vector<FlowItem>> lines;
  std::vector<double> lineHeights;
  double height = 0;
};
// Fills lines greedily: an item that would pass `width` together with its gap starts the next
// line. An item wider than `width` is neither split nor dropped. With a width of 100, a spacing of
// 6 and items of 40, 50 and 30, the first two take 96 and the third moves to a second line.
Flow flow(const std::vector<TextRun>& runs, double width, double spacing, double runSpacing) {
  Flow f;
  double x = 0;
  for (const TextRun& r : runs) {
    const FlowItem item{r, textWidth(r.text, r.size, r.weight)};
    if (f.lines.empty() || (x > 0 && x + spacing + item.width > width)) {
      f.lines.emplace_back();
      f.lineHeights.push_back(0);
      x = 0;
    } else if (x > 0) {
      x += spacing;
    }
    f.lines.back().push_back(item);
    f.lineHeights.back() = std::max(f.lineHeights.back(), textLineHeight(r.size, r.weight));
    x += item.width;
  }
  for (double h : f.lineHeights) f.height += h;
  // size() is unsigned, so without the test an empty flow would wrap around and add an enormous
  // gap.
  if (!f.lines.empty()) f.height += runSpacing * (f.lines.size() - 1);
  return f;
}

// Needs the same two spacings that flow() was given, because a Flow does not store them; other
// values would make the drawing disagree with its measured height.
void paintFlow(QPainter& p, const Flow& f, QPointF at, double spacing, double runSpacing) {
  double y = at.y();
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    double x = at.x();
    for (const FlowItem& item : f.lines[i]) {
      setGraphFont(p, item.run.size, item.run.weight);
      p.setPen(item.run.color);
      drawTextLine(p, QRectF(x, y, item.width, f.lineHeights[i]), Qt::AlignLeft | Qt::AlignVCenter, item.run.text);
      x += item.width + spacing;
    }
    y += f.lineHeights[i] + runSpacing;
  }
}

// One column as a list of blocks, each with its height and how it paints itself at a width.
struct Block {
  double height = 0;
  // Empty for a block that is only a gap, so it must be tested before it is called.
  std::function<void(QPainter&, QPointF)> paint;
};

// insetH applies to the left and the right, insetV to the top and the bottom. The weights are cast
// to int where they are used.
struct ColumnStyle {
  double titleSize, titleWeight, titleGap, textSize, textWeight;
  QColor titleColor, textColor;
  double insetH, insetV;
};

// The print styles' values are dereferenced without a test, so subtitle() must set size, weight
// and colour, and paragraph() size and colour. Report columns have no insets here; paint() shrinks
// the rectangle itself when it draws one of them alone.
ColumnStyle styleOf(BackSpinalColumnsPainter::Column column, bool report) {
  const print::PrintTextStyle sub = print::PdfStyles::subtitle(), para = print::PdfStyles::paragraph();
  const bool channels = column == BackSpinalColumnsPainter::Column::channels;
  if (report)
    return {
        *sub.size, static_cast<double>(*sub.weight), channels ? 6.0 : 8.0, *para.size, 400, *sub.color, *para.color, 0,
        0};
  return {kH1, 700, 12, kH2, 500, navy(), navy(), 16, 8};
}

// Builds the column from top to bottom: the title, a gap, then one entry per row or a single
// message when there are no rows. `width` is the whole column's width; the side insets come off it
// before the text is wrapped, and it stops at 0 in a very narrow column.
std::vector<Block> blocksOf(const BackSpinalRows& rows, BackSpinalColumnsPainter::Column column, bool report,
                            double width) {
  const ColumnStyle s = styleOf(column, report);
  const double inner = std::max(width - 2 * s.insetH, 0.0);
  const bool channels = column == BackSpinalColumnsPainter::Column::channels;
  std::vector<Block> blocks;
  // The height is read before the text moves into the closure. The closure owns the text, so the
  // block can be painted after this function has returned.
  const auto text = [&](WrappedText t) {
    const double h = t.height();
    blocks.push_back({h, [t = std::move(t)](QPainter& p, QPointF at) { t.paint(p, at); }});
  };
  text(WrappedText({{channels ? QStringLiteral("Associated Channels") : QStringLiteral("Associated Muscles"),
                     s.titleSize, static_cast<int>(s.titleWeight), s.titleColor}},
                   inner));
  blocks.push_back({s.titleGap, {}});
  const int textWeight = static_cast<int>(s.textWeight);
  if (channels) {
    if (rows.rows.empty()) {
      text(WrappedText(
          {{QStringLiteral("No spinal associations for current imbalances."), s.textSize, textWeight, s.textColor}},
          inner));
    }
    const double itemSize = report ? 10 : 16;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      const auto& row = rows.rows[i];
      // The label and each channel are separate runs, so a row can break between channels but not
      // within one. A channel is bold unless its state is exactly "Normal".
      std::vector<TextRun> runs{{row.label() + QStringLiteral(": "), s.textSize, 600, s.textColor}};
      for (const auto& [channel, state] : row.channels)
        runs.push_back({channel, itemSize, state == QStringLiteral("Normal") ? 400 : 700, _colorForState(state)});
      Flow f = flow(runs, inner, 6, 4);
      // Rows are half a unit apart, with nothing added after the last. The height is taken before
      // `f` is moved into the closure below, which must repeat the spacings 6 and 4 given to
      // flow().
      const double h = f.height + (i + 1 < rows.rows.size() ? 0.5 : 0);
      blocks.push_back({h, [f = std::move(f)](QPainter& p, QPointF at) { paintFlow(p, f, at, 6, 4); }});
    }
  } else {
    if (rows.muscles.empty()) {
      text(WrappedText(
          {{QStringLiteral("No associated muscles for current imbalances."), s.textSize, textWeight, s.textColor}},
          inner));
    }
    const QColor muscleColor = report ? *print::PdfStyles::paragraph().color : musculoskeletalColor.otherState;
    for (std::size_t i = 0; i < rows.muscles.size(); ++i) {
      const auto& m = rows.muscles[i];
      text(WrappedText({{m.channel + QStringLiteral(": "), s.textSize, 700, _colorForState(m.state)},
                        {m.muscles, s.textSize, textWeight, muscleColor}},
                       inner));
      if (i + 1 < rows.muscles.size()) blocks.push_back({10, {}});
    }
  }
  return blocks;
}

// Leaves out the column's vertical insets, which height() and paint() add themselves.
double heightOf(const std::vector<Block>& blocks) {
  double h = 0;
  for (const Block& b : blocks) h += b.height;
  return h;
}

}  // namespace

void SpineDiagramPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  // Without a background the message stands in for the whole diagram: no overlays, labels or
  // leader lines are drawn.
  if (in.pictures.background.isNull()) {
    paintMessage(p, rect, QStringLiteral("No spine image"), in.report);
    return;
  }
  const print::PrintTextStyle para = print::PdfStyles::paragraph();
  const double base = in.report ? *para.size : kH2;
  const QColor labelColor = in.report ? *para.color : musculoskeletalColor.label;
  const QSizeF pictureSize = in.pictures.backgroundSize.value_or(QSizeF(in.pictures.background.size()));
  // The labels are measured at weight 600, the weight they are drawn with further down; change
  // both together, or the layout will reckon with wrong text widths.
  const auto l = SpineDiagramLayout::of(rect.width(), rect.height(), pictureSize, in.report, base,
                                        [](const QString& t, double size) { return textWidth(t, size, 600); });
  p.save();
  p.translate(rect.topLeft());
  // On screen anything beyond the rectangle is cut off, while in a report this clip is not set.
  if (!in.report) p.setClipRect(QRectF(QPointF(0, 0), rect.size()), Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);

  // Only the left half of the pictures shows: they are drawn twice as wide as the box and clipped.
  p.save();
  p.setClipRect(l.picture, Qt::IntersectClip);
  const auto drawLeftAligned = [&](const QImage& picture) {
    if (picture.isNull()) return;
    const QRectF area(l.picture.left(), l.picture.top(), 2 * l.picture.width(), l.picture.height());
    // For a picture box 100 wide and 300 high the area is 200 by 300. A 400 by 400 picture is
    // fitted to 200 by 200, starts 50 below the top, and shows its left 100.
    const QSizeF fitted = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
    drawPicture(p, picture,
                QRectF(area.left(), area.center().y() - fitted.height() / 2, fitted.width(), fitted.height()),
                PictureFit::contain);
  };
  drawLeftAligned(in.pictures.background);
  // Each overlay is fitted by its own size, so it lines up with the background only when both have
  // the same aspect ratio.
  for (const QImage& overlay : in.pictures.overlays) drawLeftAligned(overlay);
  // Ends the picture's clip, so that labels and leader lines can reach outside the picture box.
  p.restore();

  const QPen leader(musculoskeletalColor.leader, 1.1, Qt::SolidLine, Qt::RoundCap);
  for (const auto& label : l.labels) {
    // A label for which no line comes back still gets its text.
    if (const auto line = SpineDiagramLayout::leaderLine(label.leader)) {
      p.setPen(leader);
      p.drawLine(line->first, line->second);
    }
    setGraphFont(p, l.labelFontSize, 600);
    p.setPen(labelColor);
    drawTextLine(p, label.textBox, Qt::AlignLeft | Qt::AlignVCenter, label.text);
  }
  p.restore();
}

double BackSpinalColumnsPainter::height(const BackSpinalRows& rows, Column column, bool report, double width) {
  return heightOf(blocksOf(rows, column, report, width)) + 2 * styleOf(column, report).insetV;
}

// Uses only the left, top and width of `rect` and returns the height taken, top and bottom insets
// included. That is why a caller can pass a height of 0 and place the next item by the result.
double BackSpinalColumnsPainter::paint(QPainter& p, const QRectF& rect, const BackSpinalRows& rows, Column column,
                                       bool report) {
  const ColumnStyle s = styleOf(column, report);
  double y = rect.top() + s.insetV;
  for (const Block& b : blocksOf(rows, column, report, rect.width())) {
    if (b.paint) b.paint(p, QPointF(rect.left() + s.insetH, y));
    y += b.height;
  }
  return y + s.insetV - rect.top();
}

// Splits the width 3 to 2 after setting aside 1 for the divider. A box 521 wide leaves 501 inside
// the margins: 300 for the spine, 1 for the divider and 200 for the columns.
BackSpinalGraphPainter::FullLayout BackSpinalGraphPainter::fullLayout(const QRectF& box) {
  const QRectF inner = box.adjusted(8, 0, -12, -8);
  const double shared = std::max(inner.width() - 1, 0.0);
  const double spineWidth = shared * 3 / 5;
  return {QRectF(inner.left(), inner.top(), spineWidth, inner.height()),
          QRectF(inner.left() + spineWidth, inner.top(), 1, inner.height()),
          QRectF(inner.left() + spineWidth + 1, inner.top(), shared - spineWidth, inner.height())};
}

double BackSpinalGraphPainter::columnsContentHeight(const BackSpinalRows& rows, bool report, double width) {
  using C = BackSpinalColumnsPainter::Column;
  // The 1 is the line that paint() draws between the two columns; keep them equal, or the measured
  // height no longer matches what is drawn.
  return BackSpinalColumnsPainter::height(rows, C::channels, report, width) + 1 +
         BackSpinalColumnsPainter::height(rows, C::muscles, report, width);
}

void BackSpinalGraphPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  using C = BackSpinalColumnsPainter::Column;
  // A part for which showsSpine() is false goes on to draw its rows even when a message is set.
  if (in.message && showsSpine(in.part)) {
    paintMessage(p, rect, *in.message, in.report);
    return;
  }
  if (in.report && in.part != BackSpinalReportPart::full) {
    switch (in.part) {
      case BackSpinalReportPart::spine: {
        // The height comes from reportSpineHeight(), not from `rect`, so the white ground and the
        // diagram may end above or below the rectangle's bottom.
        const QRectF box(rect.left(), rect.top(), rect.width(), reportSpineHeight(in));
        p.fillRect(box, Qt::white);
        SpineDiagramPainter::paint(p, box, {in.pictures, true});
        return;
      }
      case BackSpinalReportPart::channels:
        BackSpinalColumnsPainter::paint(p, rect.adjusted(16, 0, 0, 0), in.rows, C::channels, true);
        return;
      case BackSpinalReportPart::muscles:
        BackSpinalColumnsPainter::paint(p, rect.adjusted(8, 4, -8, -4), in.rows, C::muscles, true);
        return;
      // Not reached, since the condition above rules out `full`.
      case BackSpinalReportPart::full: break;
    }
  }
  if (!in.report && in.part == BackSpinalReportPart::channels) {
    BackSpinalColumnsPainter::paint(p, rect, in.rows, C::channels, false);
    return;
  }
  if (!in.report && in.part == BackSpinalReportPart::muscles) {
    BackSpinalColumnsPainter::paint(p, rect, in.rows, C::muscles, false);
    return;
  }
  if (!in.report && in.part == BackSpinalReportPart::spine) {
    SpineDiagramPainter::paint(p, rect, {in.pictures, false});
    return;
  }
  // The full graph, on screen or in a report: spine on the left, divider, and the two columns
  // stacked on the right.
  const FullLayout l = fullLayout(rect);
  SpineDiagramPainter::paint(p, l.spine, {in.pictures, in.report});
  p.fillRect(l.divider, musculoskeletalColor.divider);
  p.save();
  p.setClipRect(l.columns, Qt::IntersectClip);
  // A scroll of 30 moves both columns and the line between them up by 30, and the clip hides what
  // leaves the area. The offset is not limited here.
  const double top = l.columns.top() - in.columnsScroll;
  const double channelsHeight = BackSpinalColumnsPainter::paint(p, QRectF(l.columns.left(), top, l.columns.width(), 0),
                                                                in.rows, C::channels, in.report);
  p.fillRect(QRectF(l.columns.left(), top + channelsHeight, l.columns.width(), 1), musculoskeletalColor.divider);
  BackSpinalColumnsPainter::paint(p, QRectF(l.columns.left(), top + channelsHeight + 1, l.columns.width(), 0), in.rows,
                                  C::muscles, in.report);
  p.restore();
}

}  // namespace vx::graph
