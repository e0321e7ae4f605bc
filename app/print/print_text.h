#pragma once

// Text of printed content: one measurer for layout, painting and the pages' height estimates.
// Sizes are points, laid out against a 72 dpi device without hinting and with design metrics, so
// a line breaks at the same place on a PDF page and on the screen's sheet. A line with a line
// height is that factor times the size high ("1.25" is 1.25 x size per line), the extra room
// shared above and below the glyphs as ascent and descent share them.

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <Qt>
#include <memory>
#include <optional>
#include <vector>

#include "painting/print_specs/print_text_style.h"
#include "print/print_node.h"

class QPaintDevice;

namespace vx::pdf {

// A run of text in its own style; a run with a link is drawn as a link annotation over its text.
struct PrintSpan {
  QString text;
  print::PrintTextStyle style;
  std::optional<QString> link;  // the address, as it goes into the PDF
};

struct TextOptions {
  Qt::Alignment alignment = Qt::AlignLeft;
  std::optional<int> maxLines;
  // With maxLines: the last line drawn ends in "…" when text is left out (as on screen); an
  // ellipsis without maxLines keeps the text on one line.
  bool ellipsis = false;
};

// A text laid out at one width: its lines with their boxes.
struct LaidText {
  struct Line {
    double top = 0;
    double height = 0;
  };
  std::unique_ptr<QTextLayout> layout;
  std::unique_ptr<QTextLayout> elided;  // the last line, when it was cut with an ellipsis
  std::vector<Line> lines;
  double width = 0;  // the width it was laid out at
  double naturalWidth = 0;
  double height = 0;
  bool truncated = false;
};

class TextMeasurer {
public:
  // The font a style draws with (size in points at 72 dpi, unhinted).
  static QFont fontFor(const print::PrintTextStyle& style);
  // The 72 dpi device every text is laid out against.
  static QPaintDevice* device();
  // Lays `spans` (each over `base`) out at `width`.
  static std::shared_ptr<const LaidText> lay(const std::vector<PrintSpan>& spans, const print::PrintTextStyle& base,
                                             const TextOptions& options, double width);
  // The height a plain text takes at `width`: what a page reserves for it before it is built.
  static double height(const QString& text, const print::PrintTextStyle& style, double width,
                       const TextOptions& options = {});
};

// A paragraph of text in spans: as wide as its widest line (the room with a centred or right
// alignment), split between lines.
class TextNode : public PrintNode {
public:
  TextNode(std::vector<PrintSpan> spans, print::PrintTextStyle base = {}, TextOptions options = {});
  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::optional<Split> split(double height) const override;

  const std::vector<PrintSpan>& spans() const { return spans_; }
  const print::PrintTextStyle& base() const { return base_; }
  const TextOptions& options() const { return options_; }
  // The laid-out text (all lines, also those of other fragments) and this fragment's lines.
  const LaidText* laid() const { return laid_.get(); }
  int firstLine() const { return first_; }
  int lineCount() const { return end_ - first_; }

protected:
  QSizeF doLayout(Room room) override;

private:
  TextNode(const TextNode& whole, int first, int end);

  std::vector<PrintSpan> spans_;
  print::PrintTextStyle base_;
  TextOptions options_;
  std::shared_ptr<const LaidText> laid_;
  int first_ = 0;
  int end_ = -1;  // -1: every line
  bool fragment_ = false;
};

inline NodePtr text(QString content, print::PrintTextStyle style = {}, TextOptions options = {}) {
  return std::make_shared<TextNode>(std::vector<PrintSpan>{{std::move(content), {}, {}}}, std::move(style), options);
}
inline NodePtr richText(std::vector<PrintSpan> spans, print::PrintTextStyle base = {}, TextOptions options = {}) {
  return std::make_shared<TextNode>(std::move(spans), std::move(base), options);
}

}  // namespace vx::pdf
