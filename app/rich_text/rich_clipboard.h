#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

#include "utils/json.h"
#include "rich_text/win32_clipboard_api.h"

namespace vx::platform {
class Clipboard;
}

namespace vx::views::quill {

class QuillController;

// A failed step of the rich clipboard write; its text is
// "ClipboardException: <message> (Code: COPY_RICH_ERROR)".
class ClipboardException : public std::runtime_error {
public:
  explicit ClipboardException(const QString& message);
  QString message;
  QString code = QStringLiteral("COPY_RICH_ERROR");
};

// The last copy this application made, kept for the whole run so that pasting it back restores
// the exact delta while the clipboard's text is still that copy's.
class QuillInternalClipboard {
public:
  // Keeps a copy of the delta and the text with its line endings normalised.
  static void captureFromDelta(const Json& delta, const QString& plainText);
  // Pastes the remembered delta over the controller's selection when the editor is editable, the
  // clipboard's text (normalised) is the remembered one and the selection did not change while it
  // was read.
  static bool tryPasteInto(QuillController& controller);
  static const std::optional<Json>& pasteDelta() { return pasteDelta_; }
  static const QString& plainText() { return plainText_; }
  // Forgets the copy (for tests).
  static void clear();

private:
  static std::optional<Json> pasteDelta_;
  static QString plainText_;
};

// The "HTML Format" document (CF_HTML) of a fragment, UTF-8: the header with the byte offsets
// StartHTML, EndHTML, StartFragment and EndFragment in eight digits, the Office prefix, the
// fragment in a div of the editor's font, and the suffix.
QByteArray buildCfHtml(const QString& fragment);

// Where a rich copy goes: the Windows calls (null: this build's stand-in over `clipboard`) and the
// platform clipboard that takes the plain-text fallback (null: the platform registry's).
struct RichClipboardTarget {
  Win32ClipboardApi* api = nullptr;
  platform::Clipboard* clipboard = nullptr;
};

// Remembers the copy, then writes its HTML and text to the clipboard; when that fails, logs the
// warning and writes the text alone. Nothing for an empty delta with an empty text. Never fails.
void copyQuillDeltaSliceToClipboard(const Json& delta, const QString& plainText, RichClipboardTarget target = {});

// Nothing when both are empty; otherwise _copyRichTextWindows. Throws ClipboardException.
void copyRichTextToClipboard(Win32ClipboardApi& api, const QString& html, const QString& plainText);
// One clipboard transaction: open (with retries), empty, the text as CF_UNICODETEXT when there is
// any, then the HTML document when there is HTML; closed on every path after a successful open.
void _copyRichTextWindows(Win32ClipboardApi& api, const QString& html, const QString& plainText);
// Up to 8 attempts 15 ms apart.
bool _openClipboardWithRetry(Win32ClipboardApi& api);
// The text as NUL-terminated UTF-16 in CF_UNICODETEXT.
void _setUnicodeText(Win32ClipboardApi& api, const QString& text);
// The bytes, without a terminating zero, in the format.
void _setUtf8Bytes(Win32ClipboardApi& api, const QByteArray& utf8, unsigned format);

}  // namespace vx::views::quill
