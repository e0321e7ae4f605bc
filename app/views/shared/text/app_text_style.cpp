#include "views/shared/text/app_text_style.h"

#include <QTextCharFormat>

#include "views/shared/theme/design_scale.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

TextStyle navy(double size, int weight) {
  return TextStyle{.fontSize = size, .fontWeight = weight, .color = AppTextStyle::defaultColor};
}

}  // namespace

QString toString(AppTextCaseType type) {
  switch (type) {
    case AppTextCaseType::none: return QStringLiteral("AppTextCaseType.none");
    case AppTextCaseType::uppercase: return QStringLiteral("AppTextCaseType.uppercase");
    case AppTextCaseType::lowercase: return QStringLiteral("AppTextCaseType.lowercase");
    case AppTextCaseType::titleCase: return QStringLiteral("AppTextCaseType.titleCase");
  }
  return {};
}

TextStyle TextStyle::merge(const TextStyle& over) const {
  TextStyle out = *this;
  take(out.fontSize, over.fontSize);
  take(out.fontWeight, over.fontWeight);
  take(out.color, over.color);
  take(out.height, over.height);
  take(out.decoration, over.decoration);
  take(out.backgroundColor, over.backgroundColor);
  return out;
}

double TextStyle::resolvedFontSize() const { return fontSize.value_or(theme::bodyFontSize); }
int TextStyle::resolvedFontWeight() const { return fontWeight.value_or(theme::bodyFontWeight); }
QColor TextStyle::resolvedColor() const { return color.value_or(AppTextStyle::defaultColor); }

QFont TextStyle::font(double textScale) const {
  QFont f = theme::font(resolvedFontSize() * textScale, resolvedFontWeight());
  f.setUnderline(decoration == TextDecoration::underline);
  f.setStrikeOut(decoration == TextDecoration::lineThrough);
  return f;
}

QTextCharFormat TextStyle::charFormat(double textScale) const {
  QTextCharFormat format;
  if (fontSize) format.setProperty(QTextFormat::FontPixelSize, theme::font(*fontSize * textScale).pixelSize());
  if (fontWeight) format.setFontWeight(*fontWeight);
  if (color) format.setForeground(*color);
  if (decoration) {
    format.setFontUnderline(*decoration == TextDecoration::underline);
    format.setFontStrikeOut(*decoration == TextDecoration::lineThrough);
  }
  if (backgroundColor) format.setBackground(*backgroundColor);
  return format;
}

TextStyle AppTextStyle::body(const Params& p) {
  return TextStyle{.fontSize = 12,
                   .fontWeight = p.fontWeight.value_or(400),
                   .color = p.color.value_or(defaultColor),
                   .height = p.height,
                   .decoration = p.decoration};
}

TextStyle AppTextStyle::h1(const HeadingParams& p) {
  return TextStyle{.fontSize = 18,
                   .fontWeight = p.fontWeight.value_or(500),
                   .color = p.color.value_or(defaultColor),
                   .height = p.height};
}

TextStyle AppTextStyle::h2(const HeadingParams& p) {
  return TextStyle{.fontSize = 16,
                   .fontWeight = p.fontWeight.value_or(500),
                   .color = p.color.value_or(defaultColor),
                   .height = p.height};
}

TextStyle AppTextStyle::h3(const Params& p) {
  return TextStyle{.fontSize = 14,
                   .fontWeight = p.fontWeight.value_or(400),
                   .color = p.color.value_or(defaultColor),
                   .height = p.height,
                   .decoration = p.decoration};
}

TextStyle AppTextStyle::caption(const HeadingParams& p) {
  return TextStyle{.fontSize = 10,
                   .fontWeight = p.fontWeight.value_or(400),
                   .color = p.color.value_or(defaultColor),
                   .height = p.height};
}

TextStyle AppTextStyle::title(const TitleParams& p) {
  return TextStyle{.fontSize = 24, .fontWeight = p.fontWeight.value_or(600), .color = defaultColor, .height = p.height};
}

TextStyle AppTextStyle::sectionTitle(const TextStyle& overrideStyle) { return navy(15, 500).merge(overrideStyle); }
TextStyle AppTextStyle::titleLegacy(const TextStyle& overrideStyle) { return navy(24, 600).merge(overrideStyle); }
TextStyle AppTextStyle::strong(const TextStyle& overrideStyle) { return navy(16, 700).merge(overrideStyle); }

// A size of 16 merged over the shrinking 15 of the table texts: always 16.
TextStyle AppTextStyle::tableHeader() { return navy(16, 400); }

TextStyle AppTextStyle::small(const DesignScale& scale) { return TextStyle{.fontSize = scale.capped(12)}; }
TextStyle AppTextStyle::small(const QWidget* context) { return small(theme::designScaleOf(context)); }

}  // namespace vx::views
