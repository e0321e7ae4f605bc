#pragma once

#include <QTextCharFormat>
#include <QTextFormat>

#include "utils/json.h"

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace vx::views::quill {

// A delta and a QTextDocument, both ways, without loss: every text fragment keeps the attribute
// object it was written with (a property of its character format) and every block the attribute
// object of the "\n" that ends it (a property of its block format), so numbers, texts and key
// order come back as they were stored ("large", "14", 14.0, "#FF0F2955"). The formats Qt shows
// are derived from those objects. Positions match one to one: one "\n" per block, one U+FFFC per
// embedded object. A document made elsewhere (Markdown, for instance) has no such properties; its
// attributes are read from its Qt formats instead.
class DeltaDocumentCodec {
public:
  static constexpr int inlineAttributesProperty = QTextFormat::UserProperty + 0x5101;
  static constexpr int blockAttributesProperty = QTextFormat::UserProperty + 0x5102;
  static constexpr int embedProperty = QTextFormat::UserProperty + 0x5103;
  static constexpr int embedObjectType = QTextFormat::UserObject + 0x51;

  // Replaces the document's content with the delta (its last "\n" ends the last block) and clears
  // its undo history.
  static void load(QTextDocument& document, const Json& delta);
  // Inserts the delta at the cursor: each "\n" ends the line it stands in with its attributes,
  // the rest of that line keeps the line's own. "\r" and U+2029 count as line ends too (the
  // document has no other way to hold them).
  static void insert(QTextCursor& cursor, const Json& delta);
  // The document, or the positions [from, to) of it, as a delta (the whole document ends in "\n").
  static Json toDelta(const QTextDocument& document);
  static Json toDelta(const QTextDocument& document, int from, int to);

  // The attribute object of a fragment's format, or of the "\n" that ends a block.
  static Json inlineAttributes(const QTextCharFormat& format);
  static Json blockAttributes(const QTextBlock& block);

  // What Qt shows for an attribute object, the object kept in it: the editor's look of each
  // attribute (sizes in pixels, the named sizes at the text's own size, links in the link colour
  // unless a colour is given).
  static QTextCharFormat charFormat(const Json& attributes);
  static QTextBlockFormat blockFormat(const Json& attributes);
};

}  // namespace vx::views::quill
