#pragma once

#include <QString>

namespace vx::views {

// `text` with every character that Markdown (or the HTML it may carry) reads as markup escaped by
// a backslash, so that a record's text put into a Markdown message shows exactly as written.
QString escapeMarkdown(const QString& text);

}  // namespace vx::views
