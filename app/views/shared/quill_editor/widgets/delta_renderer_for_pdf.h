#pragma once

// Stored rich text drawn without widgets: the rules that turn a delta's spans and lines into
// styled text (one copy, for the screen and the report pages), and the column of lines that
// paints them on a QPainter with QTextLayout. On screen the base is the kit's h2 text and the
// terms of the surrounding record search are marked; in report mode the base is the report's
// paragraph style, explicit and heading sizes are 2 points smaller and links carry the label the
// PDF export turns into a link annotation.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "painting/print_specs/print_text_style.h"
#include "utils/constants/colors.h"
#include "utils/json.h"
#include "print/print_node.h"
#include "print/print_text.h"

class QPainter;

namespace vx::views::quill {

enum class DeltaRenderMode { screen, report };

// The background of a stretch that matches a search term.
inline const QColor deltaSearchHighlightColor = searchHighlightColor;
inline const QColor deltaLinkColor = quillLinkColor;
inline const QColor deltaCodeBackground = skeletonColor;
inline const QColor deltaQuoteBarColor = closeCrossGreyColor;

// The kit's h2 text as the screen's base (0xFF0F2955, 16, weight 500).
print::PrintTextStyle deltaScreenBaseStyle();
// The report paragraph (black, 10, weight 400).
print::PrintTextStyle deltaReportBaseStyle();
print::PrintTextStyle deltaBaseStyle(DeltaRenderMode mode);

// One span of a line, styled: its whole style, its link, and the stretches of it that match the
// search terms.
struct DeltaStyledSpan {
  QString text;  // empty: the span draws nothing
  print::PrintTextStyle style;
  QString link;  // as stored; empty for none
  // Report mode: "quill-pdf-link:" + the normalised link.
  std::optional<QString> semanticsLabel;
  // The selectable view opens the link on a click.
  bool opensLink = false;
  QList<std::pair<int, int>> highlights;  // [start, end) in UTF-16 units of `text`

  // The runs the text is drawn in: the unmarked and marked stretches (marked ones on
  // deltaSearchHighlightColor), each with the span's style and, for a report link, its address.
  std::vector<pdf::PrintSpan> printSpans() const;
};

// The span builder of one view: the base style, the mode and the search terms.
class DeltaStyleHelper {
public:
  DeltaStyleHelper(print::PrintTextStyle base, DeltaRenderMode mode, QStringList terms = {},
                   bool collectsLinks = false);

  // The span of `text` with its inline attributes.
  DeltaStyledSpan buildSpan(const QString& text, const Json& attributes) const;

  const print::PrintTextStyle& base() const { return base_; }
  DeltaRenderMode mode() const { return mode_; }
  const QStringList& terms() const { return terms_; }

private:
  print::PrintTextStyle base_;
  DeltaRenderMode mode_;
  QStringList terms_;
  bool collectsLinks_;
};

// How a line is set by the attributes of the "\n" that ends it.
struct DeltaBlockStyle {
  double size = 12;
  int weight = 400;
  bool codeBlock = false;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool quote = false;
  QString list;  // "ordered", "bullet", ...; empty for none
  QString codeFamily;

  static DeltaBlockStyle from(const Json& block, const print::PrintTextStyle& base, DeltaRenderMode mode);
  // The base at the block's size and weight; a code block in the code font on grey.
  print::PrintTextStyle lineStyle(const print::PrintTextStyle& base) const;
};

// A column of the lines of a delta's operations, as tall as its content: list prefixes, quote
// bars, alignment, 4 below every line and 4 for an empty line. Links are styled but inert.
class DeltaRendererForPdf {
public:
  struct Line {
    bool empty = false;  // a line without spans: only the gap
    DeltaBlockStyle block;
    QString prefix;  // "  1. ", "  • " or empty
    print::PrintTextStyle prefixStyle;
    std::vector<DeltaStyledSpan> spans;  // those that draw something
  };

  DeltaRendererForPdf(const Json& operations, print::PrintTextStyle base, DeltaRenderMode mode, QStringList terms = {});

  const std::vector<Line>& lines() const { return lines_; }
  // The printed content of the column, for report pages and for painting.
  const pdf::NodePtr& node() const { return node_; }
  // Lays the column out at `width` (again only when the width changed) and returns its height.
  double layout(double width);
  void paint(QPainter& painter, QPointF at) const;

private:
  std::vector<Line> lines_;
  pdf::NodePtr node_;
  std::optional<double> laidWidth_;
};

// Report mode's content: the plain text in the base style when there is one, nothing without
// operations, else the column of the operations.
struct QuillDeltaPdfHost {
  static pdf::NodePtr node(const Json& operations, const print::PrintTextStyle& base,
                           const std::optional<QString>& plainText = std::nullopt);
};

}  // namespace vx::views::quill
