/*
 * Defines the editor's fixed English texts as inline constants, so the sources that include them
 * share one object for each text. Their own namespace lets short names such as `open` and `copy`
 * stand beside functions of the same name, and code inside `quill` reaches them as `strings::`,
 * which hides the kit's `views::strings` there.
 */
#pragma once

#include <QString>

// The texts of the note editor, its toolbar, its menus and its link dialogs.
namespace vx::views::quill::strings {

inline const QString fontSize = QStringLiteral("Font size");
inline const QString bold = QStringLiteral("Bold");
inline const QString italic = QStringLiteral("Italic");
inline const QString underline = QStringLiteral("Underline");
inline const QString strikethrough = QStringLiteral("Strikethrough");
inline const QString textColour = QStringLiteral("Text colour");
inline const QString numberedList = QStringLiteral("Numbered list");
inline const QString bulletedList = QStringLiteral("Bulleted list");
// Also the title of the dialog that asks for an address.
inline const QString link = QStringLiteral("Link");
inline const QString scrollToolbarLeft = QStringLiteral("Scroll toolbar left");
inline const QString scrollToolbarRight = QStringLiteral("Scroll toolbar right");
inline const QString noteText = QStringLiteral("Note text");

// The size menu's first entry, which removes the size.
inline const QString defaultSize = QStringLiteral("(Default)");

inline const QString copy = QStringLiteral("Copy");
inline const QString cut = QStringLiteral("Cut");
inline const QString paste = QStringLiteral("Paste");
inline const QString selectAll = QStringLiteral("Select all");
inline const QString openLink = QStringLiteral("Open link");
inline const QString copyLink = QStringLiteral("Copy link");
inline const QString removeLink = QStringLiteral("Remove link");
// The short label in the link actions dialog, whose title already shows the link.
inline const QString open = QStringLiteral("Open");

// Serves the link field twice, as placeholder and as accessible name.
inline const QString linkAddress = QStringLiteral("Link address");

inline const QString selectTextToCopy = QStringLiteral("Select text to copy.");
inline const QString selectTextToCut = QStringLiteral("Select text to cut.");
inline const QString textCopied = QStringLiteral("Text copied to clipboard.");
inline const QString textCut = QStringLiteral("Text cut to clipboard.");

// Ends in a space, and the next text starts with a full stop, so values can be joined on directly.
inline const QString errorParsingDelta = QStringLiteral("Error parsing delta: ");
inline const QString deltaLabel = QStringLiteral(". Delta: ");

}  // namespace vx::views::quill::strings
