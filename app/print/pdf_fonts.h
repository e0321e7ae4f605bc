#pragma once

// Text styles of printed content turned into the exact font a PDF page is drawn with.
//
// A QPdfWriter embeds every font it draws with, so each family resolves to a real face file:
// - Inter (and text that names no family) to one of the 18 Inter faces of the asset folder
//   "assets/fonts/inter/static/", picked by weight (100 ... 900) and slant; each face file is read
//   once per run of the application, however many texts and documents use it.
// - the five standard PDF families ("Helvetica", "Times", "Courier", "Symbol", "ZapfDingbats") to
//   the installed metric-compatible faces (URW's base 35 fonts), in the four faces normal, bold,
//   italic and bold italic (Symbol and ZapfDingbats have one face);
// - any other family first to one of those through sanitizeQuillFontFamily, else to "Helvetica".
//
// The returned QFont is sized in points (`pointSizeF`), unhinted, so it has the same metrics on
// the screen and on a page: on a 72 dpi device (a QPdfWriter at resolution 72) one point is one
// unit. Measure and paint with exactly that font.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <cstddef>
#include <optional>

#include "painting/print_specs/print_text_style.h"

namespace vx::pdf {

// The size of text whose style sets none, in points.
inline constexpr double defaultPdfTextSize = 12;

// One of the Inter faces, loaded from its asset file.
struct InterFace {
  QString assetPath;  // "assets/fonts/inter/static/inter_semibold.ttf"
  QString family;  // the family the font database knows the face by ("Inter")
  QString styleName;  // the face's own style name ("Semi Bold")
  int weight = 400;  // 100 ... 900
  bool italic = false;

  bool operator==(const InterFace&) const = default;
};

// A text style resolved to what the painter draws with.
struct ResolvedPdfStyle {
  QFont font;  // the one face, size in points, hinting off, decoration lines set
  QString face;  // the face chosen: an Inter asset name ("inter_semibold") or a standard PDF face
                 // name ("Helvetica-Bold", "Times-Italic", "Symbol")
  double size = defaultPdfTextSize;  // points
  QColor color = Qt::black;
  std::optional<QColor> backgroundColor;
  std::optional<double> lineHeight;  // a factor of the size: 1.25 is 1.25 x size per line
  print::PrintTextDecoration decoration = print::PrintTextDecoration::none;
  std::optional<QColor> decorationColor;  // none: the text colour

  // The character format of this style for QTextLayout and QTextDocument: font, colour,
  // background and the underline colour.
  QTextCharFormat charFormat() const;
};

// The style with the text style of the view resolved (never fails for a family; a missing Inter
// face asset throws std::runtime_error).
ResolvedPdfStyle resolvePdfTextStyle(const print::PrintTextStyle& style);

// The style with its families made ones a PDF can draw: the family through
// sanitizeQuillFontFamily ("Helvetica" when that yields none; no family stays none), the fallback
// families mapped the same way with those yielding none dropped. None stays none.
std::optional<print::PrintTextStyle> _sanitizeStyleForPdf(const std::optional<print::PrintTextStyle>& style);

// The sanitised style resolved to its face (none for none).
std::optional<ResolvedPdfStyle> _toPdfTextStyle(const std::optional<print::PrintTextStyle>& style);

// The Inter face nearest a weight (rounded to a multiple of 100, clamped to 100 ... 900) and slant,
// read from the assets on its first use and kept for the rest of the run (_interFontCache). Throws
// std::runtime_error when the face's asset cannot be read or is not a font.
InterFace _interFont(int weight, bool italic);

// How many Inter face files have been read in this run.
std::size_t interFontFileReads();

// The semantics label that marks a text span of rich text as a link: "quill-pdf-link:" + link.
QString quillPdfLinkSemanticsLabel(const QString& link);
// The link of such a label: the text after "quill-pdf-link:" (case-sensitive), else none.
std::optional<QString> quillPdfLinkUrlFromSemanticsLabel(const std::optional<QString>& label);
// The address a span with that label points the PDF at: its link completed as the editor completes
// links ("example.org" is "https://example.org"); none for a label that marks no link.
std::optional<QString> pdfLinkAddressOfSemanticsLabel(const std::optional<QString>& label);

}  // namespace vx::pdf
