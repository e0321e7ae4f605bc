#include "painting/graph/wrapped_text.h"

#include <QHash>
#include <QPainterPath>
#include <algorithm>

#include "painting/graph/painter_conventions.h"

namespace vx::graph {

WrappedText::WrappedText(std::vector<TextRun> runs, std::optional<double> width, std::optional<double> lineHeight,
                         Qt::Alignment alignment)
    : runs_(std::move(runs)), alignment_(alignment) {
  double size = 0, fontLine = 0;
  for (const TextRun& r : runs_) {
    size = std::max(size, r.size);
    if (r.size >= size) {
      fontLine = textLineHeight(r.size, r.weight);
      ascent_ = textAscent(r.size, r.weight);
    }
  }
  lineHeight_ = lineHeight ? *lineHeight * size : fontLine;
  ascent_ += (lineHeight_ - fontLine) / 2;  // the glyphs centred in a taller or shorter line

  // Words keep their trailing blank; a blank at a line's end does not count toward its width.
  lines_.emplace_back();
  for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
    const TextRun& run = runs_[r];
    const QStringList paragraphs = run.text.split(QLatin1Char('\n'));
    for (int k = 0; k < paragraphs.size(); ++k) {
      if (k > 0) lines_.emplace_back();
      const QString& text = paragraphs[k];
      int start = 0;
      while (start < text.size()) {
        int end = text.indexOf(QLatin1Char(' '), start);
        end = end < 0 ? text.size() : end + 1;
        Piece piece{text.mid(start, end - start), r, 0};
        piece.width = textWidth(piece.text, run.size, run.weight);
        const double inked = textWidth(piece.text.trimmed(), run.size, run.weight);
        Line& line = lines_.back();
        if (width && !line.pieces.empty() && line.width + inked > *width + 1e-6 &&
            line.pieces.back().text.endsWith(QLatin1Char(' ')))
          lines_.emplace_back();
        lines_.back().pieces.push_back(piece);
        lines_.back().width += piece.width;
        start = end;
      }
    }
  }
  for (Line& line : lines_) {
    if (!line.pieces.empty()) {
      const Piece& last = line.pieces.back();
      const TextRun& run = runs_[last.run];
      // The trailing blank of a line takes no room.
      line.width -= last.width - textWidth(last.text.trimmed(), run.size, run.weight);
    }
    width_ = std::max(width_, line.width);
  }
}

void WrappedText::paint(QPainter& p, QPointF topLeft, std::optional<double> boxWidth) const {
  const double box = boxWidth.value_or(width_);
  p.save();
  double y = topLeft.y();
  for (const Line& line : lines_) {
    double x = topLeft.x();
    if (alignment_ & Qt::AlignHCenter) x += (box - line.width) / 2;
    if (alignment_ & Qt::AlignRight) x += box - line.width;
    for (const Piece& piece : line.pieces) {
      const TextRun& run = runs_[piece.run];
      setGraphFont(p, run.size, run.weight);
      p.setPen(run.color);
      p.drawText(QPointF(x, y + ascent_), piece.text);
      x += piece.width;
    }
    y += lineHeight_;
  }
  p.restore();
}

void fillTextOutline(QPainter& p, QPointF origin, const QString& text, double size, int weight, const QColor& color) {
  constexpr int outlineSize = 100;  // outlines are made at this pixel size and scaled
  // The outlines of a text depend only on it and its weight: made once per thread (painters run on
  // the UI thread; a report may render on another).
  thread_local QHash<QPair<QString, int>, QPainterPath> outlines;
  auto it = outlines.find({text, weight});
  if (it == outlines.end()) {
    QFont font = graphFont(outlineSize, weight, *p.device());
    font.setPixelSize(outlineSize);
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font, text);
    it = outlines.insert({text, weight}, outline);
  }
  p.save();
  p.translate(origin);
  p.scale(size / outlineSize, size / outlineSize);
  p.fillPath(*it, color);
  p.restore();
}

}  // namespace vx::graph
