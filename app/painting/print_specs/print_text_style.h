#pragma once

// The text style of printed content (report pages, PDF exports): every attribute optional, so a
// style can be merged over another (the set attributes of the override win). Sizes in points.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::print {

enum class PrintFontStyle { normal, italic };

// `underlineLineThrough`: both lines at once (an underlined text that is also struck through).
enum class PrintTextDecoration { none, underline, lineThrough, overline, underlineLineThrough };

struct PrintTextStyle {
  std::optional<QString> family;  // "Inter", "Helvetica", "Times", "Courier", a pasted family ...
  QStringList fallbackFamilies;
  std::optional<double> size;  // points
  std::optional<int> weight;  // 100 .. 900
  std::optional<PrintFontStyle> fontStyle;
  std::optional<QColor> color;
  std::optional<QColor> backgroundColor;
  std::optional<double> lineHeight;  // a factor of the size: 1.25 is 1.25 x size per line
  std::optional<double> letterSpacing;  // points
  std::optional<double> wordSpacing;  // points
  std::optional<PrintTextDecoration> decoration;
  std::optional<QColor> decorationColor;

  // This style with every attribute `over` sets taken from `over`.
  PrintTextStyle merged(const PrintTextStyle& over) const {
    PrintTextStyle out = *this;
    if (over.family) out.family = over.family;
    if (!over.fallbackFamilies.isEmpty()) out.fallbackFamilies = over.fallbackFamilies;
    if (over.size) out.size = over.size;
    if (over.weight) out.weight = over.weight;
    if (over.fontStyle) out.fontStyle = over.fontStyle;
    if (over.color) out.color = over.color;
    if (over.backgroundColor) out.backgroundColor = over.backgroundColor;
    if (over.lineHeight) out.lineHeight = over.lineHeight;
    if (over.letterSpacing) out.letterSpacing = over.letterSpacing;
    if (over.wordSpacing) out.wordSpacing = over.wordSpacing;
    if (over.decoration) out.decoration = over.decoration;
    if (over.decorationColor) out.decorationColor = over.decorationColor;
    return out;
  }

  bool operator==(const PrintTextStyle&) const = default;
};

}  // namespace vx::print
