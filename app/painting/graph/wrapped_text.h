#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <Qt>
#include <optional>
#include <vector>

namespace vx::graph {

// A paragraph of runs of one style each, wrapped at blanks to a width and measured without a
// device (painter units), so that a layout and its painting agree on screen and on a PDF page.
struct TextRun {
  QString text;
  double size = 10;
  int weight = 400;
  QColor color = Qt::black;
};

class WrappedText {
public:
  // `lineHeight`: the line's height as a multiple of the largest size (none: the font's own line
  // height). `width`: where lines break (none: one line per "\n").
  WrappedText(std::vector<TextRun> runs, std::optional<double> width, std::optional<double> lineHeight = std::nullopt,
              Qt::Alignment alignment = Qt::AlignLeft);

  double width() const { return width_; }  // of the widest line
  double height() const { return lineCount() * lineHeight_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // Paints the lines from `topLeft`, aligned within `boxWidth` (the paragraph's own width when
  // not given).
  void paint(QPainter& p, QPointF topLeft, std::optional<double> boxWidth = std::nullopt) const;

private:
  struct Piece {
    QString text;
    int run = 0;
    double width = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    double width = 0;
  };
  std::vector<TextRun> runs_;
  std::vector<Line> lines_;
  double lineHeight_ = 0;
  double ascent_ = 0;
  double width_ = 0;
  Qt::Alignment alignment_;
};

// Fills a text's outlines, its baseline starting at `origin` (painter units). For labels that are
// part of a figure rather than text to read out of a printed page: a PDF reader that finds many
// short texts stacked in a narrow column takes the whole page for vertical writing and splits
// every other line of it into single letters.
void fillTextOutline(QPainter& p, QPointF origin, const QString& text, double size, int weight, const QColor& color);

}  // namespace vx::graph
