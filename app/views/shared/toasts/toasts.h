#pragma once

#include <QString>

class QWidget;

namespace vx::views {

// Shows one toast with `message` for `seconds` seconds in the window of `context`: an error look
// for the type "error", the success look for any other type. Logged in, toasts stand top-left
// and are at most 500 px wide; logged out, bottom-centre and up to 1000 px. With
// `dismissPrevious` every toast on screen closes first, even when `context` shows nothing (no
// longer in a window with a toast layer), in which case nothing is shown.
void showTips(const QWidget* context, const QString& message, const QString& type = QStringLiteral("success"),
              int seconds = 3, bool dismissPrevious = false);
// showTips with the type "error", 4 seconds by default.
void showError(const QWidget* context, const QString& message, int seconds = 4, bool dismissPrevious = false);
// Closes every toast on screen, success toasts included.
void hideError();

}  // namespace vx::views
