/*
 * Turns the shared theme and colour constants into an editor's font and palette. The getters hold
 * the single choice of each value, and appStyle writes them into the QTextEdit it is given.
 */
#include "views/shared/quill_editor/widgets/quill_style.h"

#include <QPalette>
#include <QTextEdit>

#include "utils/constants/colors.h"
#include "views/shared/theme/theme.h"

namespace vx::views::quill {

QFont QuillStyle::textFont() { return theme::font(textSize, QFont::Normal); }
QColor QuillStyle::textColor() { return primaryColor; }
QColor QuillStyle::placeholderColor() { return outlineGreyColor; }
QColor QuillStyle::defaultSizeColor() { return errorColor; }

void QuillStyle::appStyle(QTextEdit& editor) {
  editor.setFont(textFont());
  QPalette palette = editor.palette();
  // Qt keeps separate colours per group, so all three are set; otherwise the editor could change
  // colours on losing focus or being disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, textColor());
    palette.setColor(group, QPalette::Base, Qt::white);
    palette.setColor(group, QPalette::PlaceholderText, placeholderColor());
    palette.setColor(group, QPalette::Link, quillLinkColor);
  }
  editor.setPalette(palette);
  editor.setFrameShape(QFrame::NoFrame);
}

}  // namespace vx::views::quill
