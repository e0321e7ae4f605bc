#pragma once

#include <QString>

#include "utils/json.h"

namespace vx::platform {
class UrlLauncher;
}

// Small helpers over stored delta documents and links (see delta_helpers.h for the format).
namespace vx::views::quill {

struct QuillTools {
  // The "insert" of a decoded object, or of the first element of a decoded list; an empty text
  // for an object without one and for any other JSON. The text is decoded as it stands. Throws
  // (nlohmann::json's errors) for text that is not JSON, an empty list, or an insert that is not
  // a text.
  static QString getFirstLine(const QString& json);
};

// Whether an editor must load the record of `key`: not when it is the one last loaded or the
// editor holds unsaved edits.
bool shouldReloadQuillDocument(const QString& key, bool hasUnsavedEdits, const QString& loadedKey);

// The length of a delta in editor positions: UTF-16 code units of each text, 1 for each embed.
int deltaCharLength(const Json& delta);

// "\r\n" and then every remaining "\r" as "\n".
QString normalizeClipboardPlainText(const QString& text);

// The trimmed link; one that does not begin with a known scheme (case-sensitive: "mailto:",
// "tel:", "http://", "https://" and the other messaging schemes) gets "https://" in front. Blanks
// only give an empty text.
QString normalizeQuillLink(const QString& link);

// Opens the normalised link in the system's application for it. A link that cannot be opened (not
// http, https or mailto, or the system refused it) is logged as a warning; nothing is reported to
// the caller.
void launchQuillLink(const QString& link, platform::UrlLauncher* launcher = nullptr);

}  // namespace vx::views::quill
