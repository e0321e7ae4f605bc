#pragma once

class QWidget;

namespace vx::views {

// Keeps keyboard focus, shortcuts and the mouse away from `page` (and everything in it) while
// something lies over it, without changing how it looks; false gives them back.
void setInputBlocked(QWidget* page, bool blocked);
bool isInputBlocked(const QWidget* page);

}  // namespace vx::views
