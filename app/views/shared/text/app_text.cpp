/*
 * Creates the application's text views and applies their case rule. Each factory turns its options
 * into a style and passes it to the one private constructor, filling in fixed values for what that
 * kind of text doesn't offer. The text is kept as given, and only the version changed by the case
 * rule goes to the base view.
 */
#include "views/shared/text/app_text.h"

#include "utils/formatters/string_formatter.h"

namespace vx::views {

AppText::AppText(const QString& text, const TextStyle& style, AppTextCaseType caseType, Qt::Alignment alignment,
                 TextOverflow overflow, std::optional<int> maxLines, QWidget* parent)
    : TextView(parent), caseType_(caseType) {
  setTextStyle(style);
  setTextAlignment(alignment);
  setOverflow(overflow);
  setMaxLines(maxLines);
  // Comes last and relies on caseType_, already set in the initialiser list.
  setText(text);
}

QString AppText::_applyCaps(const QString& text, AppTextCaseType caseType) {
  switch (caseType) {
    case AppTextCaseType::uppercase: return text.toUpper();
    case AppTextCaseType::lowercase: return text.toLower();
    case AppTextCaseType::titleCase: return StringFormatter::ucwords(text);
    case AppTextCaseType::none: return text;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new case type is not handled.
  return text;
}

void AppText::setText(const QString& text) {
  // Kept because the case rule can't be undone: "pH" in uppercase becomes "PH".
  source_ = text;
  setShown(_applyCaps(text, caseType_));
}

AppText* AppText::h1(const QString& text, const H1Options& o, QWidget* parent) {
  return new AppText(text, AppTextStyle::h1({.color = o.color, .fontWeight = o.fontWeight}), o.caseType, o.textAlign,
                     TextOverflow::clip, std::nullopt, parent);
}

AppText* AppText::h2(const QString& text, const H2Options& o, QWidget* parent) {
  return new AppText(text, AppTextStyle::h2({.color = o.color, .fontWeight = o.fontWeight, .height = o.height}),
                     o.caseType, o.textAlign, TextOverflow::clip, std::nullopt, parent);
}

AppText* AppText::h3(const QString& text, const H3Options& o, QWidget* parent) {
  const TextStyle style =
      AppTextStyle::h3({.color = o.color, .decoration = o.decoration, .fontWeight = o.fontWeight, .height = o.height});
  return new AppText(text, style, o.caseType, o.textAlign, o.overflow, std::nullopt, parent);
}

AppText* AppText::body(const QString& text, const BodyOptions& o, QWidget* parent) {
  const TextStyle style = AppTextStyle::body(
      {.color = o.color, .decoration = o.decoration, .fontWeight = o.fontWeight, .height = o.height});
  return new AppText(text, style, o.caseType, o.textAlign, o.overflow, o.maxLines, parent);
}

AppText* AppText::caption(const QString& text, const CaptionOptions& o, QWidget* parent) {
  // The case rule is fixed here, as the options have no field for it.
  return new AppText(text, AppTextStyle::caption({.color = o.color, .fontWeight = o.fontWeight, .height = o.height}),
                     AppTextCaseType::none, o.textAlign, o.overflow, std::nullopt, parent);
}

AppText* AppText::title(const QString& text, const TitleOptions& o, QWidget* parent) {
  return new AppText(text, AppTextStyle::title(), o.caseType, o.textAlign, TextOverflow::clip, std::nullopt, parent);
}

void AppText::setColor(const QColor& color) {
  // Changes a copy of the current style, so weight, height and decoration stay as they were.
  TextStyle changed = style();
  changed.color = color;
  setTextStyle(changed);
}

}  // namespace vx::views
