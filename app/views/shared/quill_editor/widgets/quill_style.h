#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

class QTextEdit;

namespace vx::views::quill {

// How the note editor looks: Inter 16 regular in the primary colour, links in the link colour
// underlined, the placeholder in light grey, and the editor's frame and toolbar.
struct QuillStyle {
  static constexpr int textSize = 16;
  static constexpr int toolbarHeight = 42;
  static constexpr int toolbarButtonSize = 34;
  static constexpr int toolbarIconSize = 18;
  static constexpr int toolbarArrowWidth = 18;
  static constexpr int frameWidth = 1;
  static constexpr double frameRadius = 1;
  // Inside the frame, around the text: left, top, right, bottom.
  static constexpr QMargins editorPadding{8, 3, 8, 0};
  // The gap between a list line's marker and its text.
  static constexpr int listMarkerGap = 6;
  // The grey box of an embedded object the editor cannot show.
  static constexpr int embedWidth = 24;
  static constexpr int embedHeight = 16;
  // The link action dialog: its width and the lines its title (the link) may take.
  static constexpr int linkDialogWidth = 360;
  static constexpr int linkTitleLines = 2;

  static QFont textFont();
  static QColor textColor();
  static QColor placeholderColor();
  // The size menu's "(Default)" entry.
  static QColor defaultSizeColor();

  // Gives the editor its font, its text, link and placeholder colours, and no frame of its own.
  static void appStyle(QTextEdit& editor);
};

}  // namespace vx::views::quill
