#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "utils/constants/colors.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/text/text_view.h"

namespace vx::views {

// For each code point of `text`, where it starts in UTF-16 units; one more entry for the end.
std::vector<int> utf16Offsets(const QString& text);

// A text whose stretches matching the terms of the nearest RecordSearchHighlight above it are
// drawn on light yellow; overlapping and touching matches make one stretch. Outside any
// RecordSearchHighlight, without terms or without a match it is the plain text. It reads the
// terms when made, when placed and when shown, and again whenever they change.
class HighlightedText : public TextView {
  Q_OBJECT
public:
  static inline const QColor highlightColor = searchHighlightColor;

  explicit HighlightedText(const QString& text, std::optional<TextStyle> baseStyle = std::nullopt,
                           QWidget* parent = nullptr);

  void setText(const QString& text);

protected:
  bool event(QEvent* event) override;

private:
  void rebuild();

  QString source_;
};

}  // namespace vx::views
