#pragma once

#include <QString>
#include <QTextEdit>
#include <optional>
#include <vector>

#include "utils/json.h"

class QTextDocument;

namespace vx::views::quill {

// One line of a delta: the block attributes of the "\n" that ends it (none for lines ended by an
// embed or the last one) and its text runs with their inline attributes.
struct DeltaSpan {
  QString text;
  Json attributes = Json::object();
};
struct DeltaLine {
  Json blockAttributes = Json::object();
  std::vector<DeltaSpan> spans;
};
// The lines of a delta's operations, in order.
std::vector<DeltaLine> deltaLines(const Json& operations);

// A read-only view of a stored delta text on screen: lines drawn from their attributes over the
// kit's h2 style (bold, italic, underline, strike, colour, background, size, font, links in blue
// underlined, code in grey); a text that is not a delta document shows as plain text. With
// `selectable` the text can be selected and copied (without list marks, quote bars or alignment);
// without, list lines get their numbers or bullets and lines their alignment.
class QuillDeltaRenderer : public QTextEdit {
  Q_OBJECT
public:
  QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable, QWidget* parent = nullptr);

  // Shows another text (parsed only when it differs from the one shown).
  void setDeltaJson(const std::optional<QString>& deltaJson);
  // The text of a plain-text fallback, or none when the text was a delta document.
  const std::optional<QString>& fallback() const { return fallback_; }
  const Json& operations() const { return operations_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void render();

  std::optional<QString> deltaJson_;
  bool selectable_;
  bool rendered_ = false;
  Json operations_ = Json::array();
  std::optional<QString> fallback_;
};

}  // namespace vx::views::quill
