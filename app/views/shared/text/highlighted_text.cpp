#include "views/shared/text/highlighted_text.h"

#include <vector>

#include "views/shared/search/record_search.h"
#include "views/shared/text/record_search_highlight.h"

namespace vx::views {

// For each code point of `text`, where it starts in UTF-16 units; one more entry for the end.
std::vector<int> utf16Offsets(const QString& text) {
  std::vector<int> offsets;
  offsets.reserve(size_t(text.size()) + 1);
  for (int i = 0; i < text.size(); ++i) {
    offsets.push_back(i);
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  }
  offsets.push_back(int(text.size()));
  return offsets;
}

HighlightedText::HighlightedText(const QString& text, std::optional<TextStyle> baseStyle, QWidget* parent)
    : TextView(parent), source_(text) {
  setTextStyle(baseStyle.value_or(TextStyle{}));
  rebuild();
}

void HighlightedText::setText(const QString& text) {
  source_ = text;
  rebuild();
}

bool HighlightedText::event(QEvent* event) {
  // Views are often built before they are placed: the terms are read again whenever this view
  // or one of its ancestors moves in the tree and it is shown.
  const QEvent::Type type = event->type();
  if (type == RecordSearchHighlight::termsChangedEvent() || type == QEvent::ParentChange || type == QEvent::Show)
    rebuild();
  return TextView::event(event);
}

void HighlightedText::rebuild() {
  const QStringList terms = RecordSearchHighlight::termsOf(this);
  if (terms.isEmpty() || source_.isEmpty()) {
    setShown(source_);
    return;
  }
  // The ranges count code points; the spans cut the text in UTF-16 units.
  const std::vector<int> offsets = utf16Offsets(source_);
  QList<Span> spans;
  for (const MatchRange& range : RecordSearch::matchRanges(source_, terms)) {
    spans << Span{.start = offsets[size_t(range.start)],
                  .end = offsets[size_t(range.end)],
                  .style = TextStyle{.backgroundColor = highlightColor}};
  }
  setShown(source_, spans);
}

}  // namespace vx::views
