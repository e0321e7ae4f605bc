/*
 * Writes a copy to the system clipboard as text and HTML, and remembers its delta so that pasting
 * it back loses nothing. A copy is remembered first, then converted to HTML, wrapped with byte
 * offsets and written in one open-to-close transaction. Any step that fails throws, and
 * copyQuillDeltaSliceToClipboard catches it and writes plain text instead. On paste, the
 * remembered text is compared with the clipboard's to tell whether the copy is still current.
 */
#include "rich_text/rich_clipboard.h"

#include <cstring>
#include <exception>
#include <string>

#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "utils/sqlite/logger.h"
#include "rich_text/linux_clipboard_stand_in.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_delta_to_html.h"
#include "rich_text/quill_tools.h"

namespace vx::views::quill {
namespace {

// Ends right after the StartFragment marker, as the suffix begins with EndFragment; buildCfHtml
// derives the fragment offsets from these lengths, so nothing may be added outside the markers'
// places.
constexpr char cfHtmlPrefix[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=utf-8\"><style><!-- p.MsoNormal, li.MsoNormal, div.MsoNormal "
    "{font-family:'Inter',Arial,sans-serif;font-size:12pt;color:#000;} --></style></head><body><!--StartFragment-->";
constexpr char cfHtmlSuffix[] = "<!--EndFragment--></body></html>";
constexpr char fragmentStart[] = "<div style=\"font-family:'Inter',Arial,sans-serif;font-size:12pt;color:#000;\">";
constexpr char fragmentEnd[] = "</div>";
constexpr char richCopyFailed[] = "Rich clipboard copy failed, falling back to plain text: ";
// Eight attempts have seven pauses between them, so a busy clipboard costs about 105 ms of waiting
// before the copy fails.
constexpr int openAttempts = 8;
constexpr unsigned openRetryMs = 15;

QByteArray header(qsizetype startHtml, qsizetype endHtml, qsizetype startFragment, qsizetype endFragment) {
  // Padding keeps the header's length independent of the values: 97 becomes "00000097".
  // rightJustified does not truncate, so a nine-digit number stays whole.
  const auto number = [](qsizetype n) { return QByteArray::number(qint64(n)).rightJustified(8, '0'); };
  return "Version:1.0\r\nStartHTML:" + number(startHtml) + "\r\nEndHTML:" + number(endHtml) +
         "\r\nStartFragment:" + number(startFragment) + "\r\nEndFragment:" + number(endFragment) + "\r\n";
}

// Allocates, fills and hands over one block; frees it on every failure before the hand-over.
void setBytes(Win32ClipboardApi& api, const void* data, std::size_t bytes, unsigned format, const char* setFailure) {
  // SetClipboardData requires a block allocated as moveable, which is why it has to be locked to
  // get an address to write to.
  Win32ClipboardApi::Handle memory = api.globalAlloc(Win32ClipboardApi::gmemMoveable, bytes);
  if (!memory) throw ClipboardException(QStringLiteral("Failed to allocate clipboard memory"));
  void* target = api.globalLock(memory);
  if (!target) {
    api.globalFree(memory);
    throw ClipboardException(QStringLiteral("Failed to lock clipboard memory"));
  }
  std::memcpy(target, data, bytes);
  // The block must be unlocked before the hand-over. The result is ignored because false here
  // means no longer locked, not failed.
  api.globalUnlock(memory);
  if (!api.setClipboardData(format, memory)) {
    // The clipboard did not take the block, so it is still ours to free; after a success, freeing
    // it would pull the data from under the clipboard.
    api.globalFree(memory);
    throw ClipboardException(QString::fromLatin1(setFailure));
  }
}

}  // namespace

// The code is written out in the text and held again in the code member, so the two must be
// changed together.
ClipboardException::ClipboardException(const QString& message)
    : std::runtime_error((QStringLiteral("ClipboardException: ") + message + QStringLiteral(" (Code: COPY_RICH_ERROR)"))
                             .toStdString()),
      message(message) {}

std::optional<Json> QuillInternalClipboard::pasteDelta_;
QString QuillInternalClipboard::plainText_;

void QuillInternalClipboard::captureFromDelta(const Json& delta, const QString& plainText) {
  // Clipboard text may come back with "\r\n" where "\n" was written. Normalising here and again on
  // paste lets "a\r\nb" match a remembered "a\nb".
  plainText_ = normalizeClipboardPlainText(plainText);
  pasteDelta_ = delta;
}

bool QuillInternalClipboard::tryPasteInto(QuillController& controller) {
  if (controller.readOnly()) return false;
  const QuillSelection selection = controller.selection();
  // A copy without text cannot be recognised on the clipboard, so it is never pasted from here,
  // even when a delta is remembered.
  if (!selection.valid() || plainText_.isEmpty() || !pasteDelta_ || pasteDelta_->empty()) return false;
  platform::Clipboard* clipboard = controller.clipboard();
  if (!clipboard) return false;
  const QString text = clipboard->text();
  // Different text means something else was copied since. Returning false lets the paste hook go
  // on to external HTML.
  if (text.isEmpty() || normalizeClipboardPlainText(text) != plainText_ || controller.selection() != selection)
    return false;
  // A copy: pasting changes the document, never the remembered delta.
  const Json delta = *pasteDelta_;
  replaceSelectionWithDelta(controller, delta, selection);
  return true;
}

void QuillInternalClipboard::clear() {
  pasteDelta_.reset();
  plainText_.clear();
}

QByteArray buildCfHtml(const QString& fragment) {
  // Converted to UTF-8 before measuring, since the offsets count bytes: "é" is one character but
  // two bytes.
  const QByteArray wrapped = fragmentStart + fragment.toUtf8() + fragmentEnd;
  // Measured with eight digits per number; a document too large for eight digits writes them in
  // full, which lengthens the header, so the offsets are measured again with that header.
  qsizetype startHtml = header(0, 0, 0, 0).size();
  QByteArray document;
  for (;;) {
    // With eight-digit numbers the header is 97 bytes, so StartHTML is 97 and the first pass ends
    // the loop. If EndHTML and EndFragment need nine digits, it grows to 99 and the second pass,
    // measured from 99, agrees.
    const qsizetype startFragment = startHtml + qsizetype(sizeof cfHtmlPrefix - 1);
    const qsizetype endFragment = startFragment + wrapped.size();
    const qsizetype endHtml = endFragment + qsizetype(sizeof cfHtmlSuffix - 1);
    document = header(startHtml, endHtml, startFragment, endFragment);
    if (document.size() == startHtml) break;
    startHtml = document.size();
  }
  document.reserve(startHtml + qsizetype(sizeof cfHtmlPrefix - 1) + wrapped.size() +
                   qsizetype(sizeof cfHtmlSuffix - 1));
  document += cfHtmlPrefix;
  document += wrapped;
  document += cfHtmlSuffix;
  return document;
}

void copyQuillDeltaSliceToClipboard(const Json& delta, const QString& plainText, RichClipboardTarget target) {
  // Returns before the capture, so an empty copy leaves the previously remembered one in place.
  if (plainText.isEmpty() && (!delta.is_array() || delta.empty())) return;
  // Remembered before anything can fail: even if just the plain text reaches the clipboard, it
  // still matches and pastes back as the exact delta.
  QuillInternalClipboard::captureFromDelta(delta, plainText);
  platform::Clipboard* clipboard = target.clipboard;
  // Resolved outside the try because the fallback below needs it too. It can still be null when
  // there is no registry, hence the test there.
  if (!clipboard) {
    const platform::PlatformServices* registry = platform::services();
    clipboard = registry ? registry->clipboard() : nullptr;
  }
  try {
    // Inside the try, so a failed conversion also ends in the plain-text fallback.
    const QString html = quillDeltaToHtml(delta);
    if (target.api) {
      copyRichTextToClipboard(*target.api, html, plainText);
    } else {
      LinuxClipboardStandIn standIn(clipboard);
      copyRichTextToClipboard(standIn, html, plainText);
    }
  } catch (const std::exception& error) {
    Logger::warn(QString::fromLatin1(richCopyFailed) + QString::fromUtf8(error.what()), {.stack = true});
    if (clipboard) clipboard->setText(plainText);
  }
}

void copyRichTextToClipboard(Win32ClipboardApi& api, const QString& html, const QString& plainText) {
  // Returning here keeps the clipboard's present contents, which the transaction would empty.
  if (html.isEmpty() && plainText.isEmpty()) return;
  _copyRichTextWindows(api, html, plainText);
}

void _copyRichTextWindows(Win32ClipboardApi& api, const QString& html, const QString& plainText) {
  // Built before the clipboard is opened, so other programs are not locked out meanwhile and an
  // exception here needs no close.
  const std::optional<QByteArray> document = html.isEmpty() ? std::nullopt : std::optional(buildCfHtml(html));
  // Stands outside the try: after a failed open there is nothing to close.
  if (!_openClipboardWithRetry(api)) throw ClipboardException(QStringLiteral("Failed to open clipboard"));
  try {
    if (!api.emptyClipboard()) throw ClipboardException(QStringLiteral("Failed to clear clipboard"));
    // Text goes in before HTML; if the HTML then fails, the exception still reaches the caller,
    // which writes the text again through the platform clipboard.
    if (!plainText.isEmpty()) _setUnicodeText(api, plainText);
    if (document) {
      const std::u16string name = u"HTML Format";
      const unsigned format = api.registerClipboardFormat(name.c_str());
      if (format == 0) throw ClipboardException(QStringLiteral("Failed to register HTML Format"));
      _setUtf8Bytes(api, *document, format);
    }
  } catch (...) {
    // Closes before passing the exception on; a clipboard left open would block every other
    // program, and the fallback as well.
    api.closeClipboard();
    throw;
  }
  api.closeClipboard();
}

bool _openClipboardWithRetry(Win32ClipboardApi& api) {
  for (int attempt = 1; attempt <= openAttempts; ++attempt) {
    if (api.openClipboard(nullptr)) return true;
    if (attempt < openAttempts) api.sleep(openRetryMs);
  }
  return false;
}

void _setUnicodeText(Win32ClipboardApi& api, const QString& text) {
  // The length is taken from the text and one zero unit added, so "Hi" is stored as 3 units, 6
  // bytes.
  std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
  units.push_back(u'\0');
  setBytes(api, units.data(), units.size() * sizeof(char16_t), Win32ClipboardApi::cfUnicodeText,
           "Failed to set clipboard text");
}

void _setUtf8Bytes(Win32ClipboardApi& api, const QByteArray& utf8, unsigned format) {
  // No terminator is added, so the block's requested size equals the EndHTML offset in the header.
  setBytes(api, utf8.constData(), std::size_t(utf8.size()), format, "Failed to set clipboard HTML");
}

}  // namespace vx::views::quill
