#pragma once

#include <QColor>
#include <optional>

#include "views/shared/text/app_text_style.h"
#include "views/shared/text/text_view.h"

namespace vx::views {

// The named parameters of the AppText factories.
struct AppTextH1Options {
  std::optional<QColor> color{};
  std::optional<int> fontWeight{};
  Qt::Alignment textAlign = Qt::AlignLeading;
  AppTextCaseType caseType = AppTextCaseType::titleCase;
};
struct AppTextH2Options {
  std::optional<QColor> color{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
  Qt::Alignment textAlign = Qt::AlignLeading;
  AppTextCaseType caseType = AppTextCaseType::titleCase;
};
struct AppTextH3Options {
  std::optional<QColor> color{};
  std::optional<TextDecoration> decoration{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
  TextOverflow overflow = TextOverflow::clip;
  Qt::Alignment textAlign = Qt::AlignLeading;
  AppTextCaseType caseType = AppTextCaseType::titleCase;
};
struct AppTextBodyOptions {
  std::optional<QColor> color{};
  std::optional<TextDecoration> decoration{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
  std::optional<int> maxLines{};
  TextOverflow overflow = TextOverflow::clip;
  Qt::Alignment textAlign = Qt::AlignLeading;
  AppTextCaseType caseType = AppTextCaseType::none;
};
// Captions never change case.
struct AppTextCaptionOptions {
  std::optional<QColor> color{};
  std::optional<int> fontWeight{};
  std::optional<double> height{};
  TextOverflow overflow = TextOverflow::clip;
  Qt::Alignment textAlign = Qt::AlignLeading;
};
// A title is always navy 24/600.
struct AppTextTitleOptions {
  Qt::Alignment textAlign = Qt::AlignLeading;
  AppTextCaseType caseType = AppTextCaseType::titleCase;
};

// The application's plain text views, one factory per kind of text. Headings (h1, h2, h3, title)
// show their text in title case unless told otherwise; body text and captions show it as
// written. Alignment is the start of the line unless given.
class AppText : public TextView {
  Q_OBJECT
public:
  using H1Options = AppTextH1Options;
  using H2Options = AppTextH2Options;
  using H3Options = AppTextH3Options;
  using BodyOptions = AppTextBodyOptions;
  using CaptionOptions = AppTextCaptionOptions;
  using TitleOptions = AppTextTitleOptions;

  static AppText* h1(const QString& text, const H1Options& options = {}, QWidget* parent = nullptr);
  static AppText* h2(const QString& text, const H2Options& options = {}, QWidget* parent = nullptr);
  static AppText* h3(const QString& text, const H3Options& options = {}, QWidget* parent = nullptr);
  static AppText* body(const QString& text, const BodyOptions& options = {}, QWidget* parent = nullptr);
  static AppText* caption(const QString& text, const CaptionOptions& options = {}, QWidget* parent = nullptr);
  static AppText* title(const QString& text, const TitleOptions& options = {}, QWidget* parent = nullptr);

  // The text after a case rule.
  static QString _applyCaps(const QString& text, AppTextCaseType caseType);

  // Shows another text under this view's case rule and style.
  void setText(const QString& text);
  // The same text in another colour.
  void setColor(const QColor& color);
  // The text given, before the case rule.
  const QString& sourceText() const { return source_; }
  AppTextCaseType caseType() const { return caseType_; }

private:
  AppText(const QString& text, const TextStyle& style, AppTextCaseType caseType, Qt::Alignment alignment,
          TextOverflow overflow, std::optional<int> maxLines, QWidget* parent);

  QString source_;
  AppTextCaseType caseType_;
};

}  // namespace vx::views
