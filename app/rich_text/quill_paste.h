#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "utils/json.h"

namespace vx::platform {
class Clipboard;
}

namespace vx::views::quill {

class QuillController;
struct HtmlNode;

// A controller over an empty document with the application's paste: its own copy comes back as
// the exact delta, HTML from other programs is cleaned and converted, Markdown and plain text go
// through the controller's own paste (the pasted delta sanitised, the text without clipboard
// header lines). `clipboard` null: the platform registry's.
std::unique_ptr<QuillController> createAppQuillController(platform::Clipboard* clipboard = nullptr,
                                                          QObject* parent = nullptr);

// The clipboard's HTML (or that of a copied .html file) converted over the selection; false when
// read-only, without a selection, without HTML or a delta from it, or when the selection changed
// while the clipboard was read. A failure is logged as a warning and gives false.
bool tryPasteExternalHtml(QuillController& controller);

// Clipboard HTML as a sanitised delta, or none when it gives nothing.
std::optional<Json> buildDeltaFromClipboardHtml(const QString& html);
// Without a clipboard header before "<html", or without header lines in front of text that has no
// "<html".
QString sanitizeClipboardHtml(const QString& html);
// Whether every line is blank or a clipboard header line ("Version:", "StartHTML:", ... in any case).
bool _isClipboardMetadataBlock(const QString& text);
// Without leading white space and leading clipboard header lines.
QString _stripLeadingClipboardMetadataLines(const QString& text);
// Every font-weight in a style attribute (body and below) as "bold" (bold, bolder, 600 or more)
// or "normal".
void _normalizeFontWeights(HtmlNode& body);
// b and strong elements styled font-weight:normal replaced by their children.
void _unwrapNonBoldBoldTags(HtmlNode& body);
// Without embedded objects, with fonts that cannot be shown mapped or dropped, and without leading
// clipboard header lines and blank lines.
Json sanitizePastedDelta(const Json& delta);
// p, div, section, article, h1-h6, blockquote, pre, li, ul, ol.
bool _isHtmlBlockElement(const QString& tag);

}  // namespace vx::views::quill
