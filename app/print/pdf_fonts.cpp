#include "print/pdf_fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "utils/round_half_away.h"
#include "utils/sqlite/database_settings.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"

namespace vx::pdf {

namespace {

using print::PrintFontStyle;
using print::PrintTextDecoration;
using print::PrintTextStyle;

const QString linkPrefix = QStringLiteral("quill-pdf-link:");
const QString interFolder = QStringLiteral("assets/fonts/inter/static/");

// The file names of the Inter faces, by weight / 100 - 1: upright, italic.
constexpr std::array<std::array<const char*, 2>, 9> interFiles{{
    {"inter_thin", "inter_thin_italic"},
    {"inter_extralight", "inter_extralight_italic"},
    {"inter_light", "inter_light_italic"},
    {"inter_regular", "inter_italic"},
    {"inter_medium", "inter_medium_italic"},
    {"inter_semibold", "inter_semibold_italic"},
    {"inter_bold", "inter_bold_italic"},
    {"inter_extrabold", "inter_extrabold_italic"},
    {"inter_black", "inter_black_italic"},
}};

// A standard PDF family: its face names (normal, bold, italic, bold italic) and the installed
// metric-compatible family that draws it.
struct StandardFamily {
  const char* name;
  std::array<const char*, 4> faces;
  const char* standIn;
};

constexpr std::array<StandardFamily, 5> standardFamilies{{
    {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}, "Nimbus Sans"},
    {"Times", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}, "Nimbus Roman"},
    {"Courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}, "Nimbus Mono PS"},
    // One face each: bold and italic draw the same glyphs.
    {"Symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}, "Standard Symbols PS"},
    {"ZapfDingbats", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, "D050000L"},
}};

const StandardFamily* standardFamily(const QString& family) {
  for (const StandardFamily& f : standardFamilies)
    if (family == QLatin1String(f.name)) return &f;
  return nullptr;
}

// Helvetica, Times and Courier come in four faces; Symbol and ZapfDingbats in one.
bool hasFourFaces(const StandardFamily& f) { return f.faces[0] != f.faces[1]; }

// The installed family that draws a standard one, as the font database names it. The database
// lists a family once per foundry ("Nimbus Sans [urw]"); any of them will do. When the stand-in is
// not installed, fontconfig's own substitute for the standard name draws it.
QString installedFamily(const StandardFamily& f) {
  static QMutex mutex;
  static QHash<QString, QString> found;
  QMutexLocker lock(&mutex);
  const QString name = QLatin1String(f.name);
  if (const auto it = found.constFind(name); it != found.constEnd()) return *it;
  const QString standIn = QLatin1String(f.standIn);
  const QStringList families = QFontDatabase::families();
  const bool installed = std::any_of(families.begin(), families.end(), [&](const QString& family) {
    return family == standIn || family.startsWith(standIn + QStringLiteral(" ["));
  });
  if (!installed)
    qWarning("pdf_fonts: the font family %s is not installed; %s is drawn with a substitute", f.standIn, f.name);
  return *found.insert(name, installed ? standIn : name);
}

std::optional<QString> sanitizedFamily(const QString& family) {
  return views::quill::sanitizeQuillFontFamily(Json(family.toStdString()));
}

struct InterFontCache {
  QMutex mutex;
  QHash<QString, InterFace> faces;  // by asset path; an entry is never removed
  std::size_t reads = 0;
};

InterFontCache& _interFontCache() {
  static InterFontCache cache;
  return cache;
}

// Everything of the style but the face: size, spacing, decoration, colours.
ResolvedPdfStyle withoutFace(const PrintTextStyle& style) {
  ResolvedPdfStyle out;
  out.size = style.size.value_or(defaultPdfTextSize);
  out.color = style.color.value_or(QColor(Qt::black));
  out.backgroundColor = style.backgroundColor;
  out.lineHeight = style.lineHeight;
  out.decoration = style.decoration.value_or(PrintTextDecoration::none);
  out.decorationColor = style.decorationColor;
  return out;
}

// A font on `family` with the sizing every printed text uses and the style's spacing and
// decoration lines.
QFont printFont(const QString& family, const PrintTextStyle& style, double size) {
  QFont font(family);
  font.setPointSizeF(std::max(size, 0.01));
  font.setHintingPreference(QFont::PreferNoHinting);
  // As in the graphs: without shaping, Inter's contextual alternates (":" and "-" between capitals)
  // stay the plain glyphs, whose text a PDF reader can extract.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setKerning(true);
  if (style.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
  if (style.wordSpacing) font.setWordSpacing(*style.wordSpacing);
  const PrintTextDecoration decoration = style.decoration.value_or(PrintTextDecoration::none);
  const bool both = decoration == PrintTextDecoration::underlineLineThrough;
  font.setUnderline(both || decoration == PrintTextDecoration::underline);
  font.setStrikeOut(both || decoration == PrintTextDecoration::lineThrough);
  font.setOverline(decoration == PrintTextDecoration::overline);
  return font;
}

// The drawing families of the style's fallbacks, after the primary one.
QStringList fallbackDrawingFamilies(const PrintTextStyle& style) {
  QStringList out;
  for (const QString& family : style.fallbackFamilies) {
    QString drawing;
    if (const StandardFamily* f = standardFamily(family)) drawing = installedFamily(*f);
    else if (family.startsWith(QLatin1String("Inter"))) drawing = QStringLiteral("Inter");
    if (!drawing.isEmpty() && !out.contains(drawing)) out << drawing;
  }
  return out;
}

void setFamilies(QFont& font, const QString& primary, const PrintTextStyle& style) {
  QStringList families{primary};
  for (const QString& f : fallbackDrawingFamilies(style))
    if (!families.contains(f)) families << f;
  if (families.size() > 1) font.setFamilies(families);
}

ResolvedPdfStyle standardFace(const StandardFamily& f, const PrintTextStyle& style) {
  ResolvedPdfStyle out = withoutFace(style);
  const bool four = hasFourFaces(f);
  // The standard fonts have a normal and a bold face: weights below 600 are normal.
  const bool bold = four && style.weight && *style.weight >= 600;
  const bool italic = four && style.fontStyle == PrintFontStyle::italic;
  const QString family = installedFamily(f);
  out.font = printFont(family, style, out.size);
  out.font.setWeight(bold ? QFont::Bold : QFont::Normal);
  out.font.setItalic(italic);
  setFamilies(out.font, family, style);
  out.face = QLatin1String(f.faces[(bold ? 1 : 0) + (italic ? 2 : 0)]);
  return out;
}

ResolvedPdfStyle interFace(int weight, bool italic, const PrintTextStyle& style) {
  ResolvedPdfStyle out = withoutFace(style);
  const InterFace face = _interFont(weight, italic);
  out.font = printFont(face.family, style, out.size);
  // The style name picks exactly this face, whatever the weight and slant flags say.
  out.font.setStyleName(face.styleName);
  out.font.setWeight(static_cast<QFont::Weight>(face.weight));
  out.font.setItalic(face.italic);
  setFamilies(out.font, face.family, style);
  out.face = QFileInfo(face.assetPath).completeBaseName();
  return out;
}

}  // namespace

QTextCharFormat ResolvedPdfStyle::charFormat() const {
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  format.setForeground(color);
  if (backgroundColor) format.setBackground(*backgroundColor);
  if ((decoration == print::PrintTextDecoration::underline ||
       decoration == print::PrintTextDecoration::underlineLineThrough) &&
      decorationColor)
    format.setUnderlineColor(*decorationColor);
  return format;
}

std::optional<PrintTextStyle> _sanitizeStyleForPdf(const std::optional<PrintTextStyle>& style) {
  if (!style) return std::nullopt;
  PrintTextStyle out = *style;
  if (style->family) out.family = sanitizedFamily(*style->family).value_or(QStringLiteral("Helvetica"));
  QStringList fallbacks;
  for (const QString& family : style->fallbackFamilies)
    if (const auto sanitized = sanitizedFamily(family)) fallbacks << *sanitized;
  out.fallbackFamilies = fallbacks;
  return out;
}

std::optional<ResolvedPdfStyle> _toPdfTextStyle(const std::optional<PrintTextStyle>& style) {
  const std::optional<PrintTextStyle> sanitized = _sanitizeStyleForPdf(style);
  if (!sanitized) return std::nullopt;
  const PrintTextStyle& s = *sanitized;
  if (s.family) {
    if (const StandardFamily* f = standardFamily(*s.family)) return standardFace(*f, s);
  }
  // Inter families, and text without a family: the Inter face of the weight (400 when none; the
  // theme's regular and bold faces are Inter's too). A family naming "Bold" or "Italic" picks
  // that face.
  const bool interFamily = s.family && s.family->startsWith(QLatin1String("Inter"));
  const int weight = interFamily && s.family->contains(QLatin1String("Bold")) ? 700 : s.weight.value_or(400);
  const bool italic =
      s.fontStyle == PrintFontStyle::italic || (interFamily && s.family->contains(QLatin1String("Italic")));
  return interFace(weight, italic, s);
}

ResolvedPdfStyle resolvePdfTextStyle(const PrintTextStyle& style) { return *_toPdfTextStyle(style); }

InterFace _interFont(int weight, bool italic) {
  const int w = std::clamp(static_cast<int>(roundHalfAwayFromZero(weight / 100.0)) * 100, 100, 900);
  const QString assetPath =
      interFolder + QLatin1String(interFiles[w / 100 - 1][italic ? 1 : 0]) + QStringLiteral(".ttf");
  InterFontCache& cache = _interFontCache();
  QMutexLocker lock(&cache.mutex);
  if (const auto it = cache.faces.constFind(assetPath); it != cache.faces.constEnd()) return *it;

  QFile file(assetFilePath(assetPath));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("The font asset " + assetPath.toStdString() + " could not be read");
  const QByteArray bytes = file.readAll();
  ++cache.reads;
  const QRawFont raw(bytes, 12);
  if (!raw.isValid() || QFontDatabase::addApplicationFontFromData(bytes) < 0)
    throw std::runtime_error("The font asset " + assetPath.toStdString() + " is not a font");
  InterFace face{assetPath, raw.familyName(), raw.styleName(), w, italic};
  cache.faces.insert(assetPath, face);
  return face;
}

std::size_t interFontFileReads() {
  InterFontCache& cache = _interFontCache();
  QMutexLocker lock(&cache.mutex);
  return cache.reads;
}

QString quillPdfLinkSemanticsLabel(const QString& link) { return linkPrefix + link; }

std::optional<QString> quillPdfLinkUrlFromSemanticsLabel(const std::optional<QString>& label) {
  if (!label || !label->startsWith(linkPrefix, Qt::CaseSensitive)) return std::nullopt;
  return label->mid(linkPrefix.size());
}

std::optional<QString> pdfLinkAddressOfSemanticsLabel(const std::optional<QString>& label) {
  const auto link = quillPdfLinkUrlFromSemanticsLabel(label);
  if (!link) return std::nullopt;
  return views::quill::normalizeQuillLink(*link);
}

}  // namespace vx::pdf
