#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "utils/constants/colors.h"

class QTextCharFormat;
class QWidget;

namespace vx::views {

class DesignScale;

// How a label's letters are cased when shown; the stored text never changes.
enum class AppTextCaseType { none, uppercase, lowercase, titleCase };
// "AppTextCaseType." and the member name.
QString toString(AppTextCaseType type);

enum class TextDecoration { underline, lineThrough };

// What happens to text that does not fit its lines: cut off, faded out, ended with an ellipsis,
// or drawn as far as the view reaches.
enum class TextOverflow { clip, fade, ellipsis, visible };

// A text style that inherits: every property left unset comes from the theme's body text (Inter,
// 12 px, weight 400, navy), so a style never names a font family. Sizes are logical pixels before
// the text scale; `height` is the line height as a multiple of the font size.
struct TextStyle {
  std::optional<double> fontSize{};
  std::optional<int> fontWeight{};
  std::optional<QColor> color{};
  std::optional<double> height{};
  std::optional<TextDecoration> decoration{};
  std::optional<QColor> backgroundColor{};

  // This style with every property `over` sets taken from `over`.
  TextStyle merge(const TextStyle& over) const;

  double resolvedFontSize() const;
  int resolvedFontWeight() const;
  QColor resolvedColor() const;
  // The font to draw with at `textScale` (the clamped system text scale).
  QFont font(double textScale = 1.0) const;
  // The properties this style sets, as a format of a span inside a text of another style.
  QTextCharFormat charFormat(double textScale = 1.0) const;

  bool operator==(const TextStyle&) const = default;
};

// Parameters of AppTextStyle's body and h3.
struct TextStyleParams {
  std::optional<QColor> color{};
  std::optional<TextDecoration> decoration{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
};
// Parameters of h1, h2 and caption.
struct HeadingStyleParams {
  std::optional<QColor> color{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
};
// Parameters of title, which is always navy.
struct TitleStyleParams {
  std::optional<int> fontWeight{};
  std::optional<double> height{};
};

// The application's text styles. Each call returns a new style; sizes form a fixed ladder from 10
// to 24 logical pixels, and every style is navy unless told otherwise.
class AppTextStyle {
public:
  static inline const QColor defaultColor = primaryColor;

  using Params = TextStyleParams;
  using HeadingParams = HeadingStyleParams;
  using TitleParams = TitleStyleParams;

  static TextStyle body(const Params& params = {});  // 12, 400
  static TextStyle h1(const HeadingParams& params = {});  // 18, 500
  static TextStyle h2(const HeadingParams& params = {});  // 16, 500
  static TextStyle h3(const Params& params = {});  // 14, 400
  static TextStyle caption(const HeadingParams& params = {});  // 10, 400
  static TextStyle title(const TitleParams& params = {});  // 24, 600, navy
  // The fixed styles; what `overrideStyle` sets wins.
  static TextStyle sectionTitle(const TextStyle& overrideStyle = {});  // 15, 500
  static TextStyle titleLegacy(const TextStyle& overrideStyle = {});  // 24, 600
  static TextStyle strong(const TextStyle& overrideStyle = {});  // 16, 700
  static TextStyle tableHeader();  // 16, 400
  // 12 shrunk with a window narrower than the design (never enlarged); sets only the size.
  static TextStyle small(const DesignScale& scale);
  // small at the design scale `context` is shown at.
  static TextStyle small(const QWidget* context);
};

}  // namespace vx::views
