#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "utils/json.h"

// Rich text held as the JSON of a delta: a list of insert operations, each {"insert": text or an
// embedded object, "attributes": {...} when it has any}. These helpers compose and read such
// documents.
namespace vx::views::quill {

// Appends one insert to a delta the way the delta format does: a text insert whose attributes
// equal those of the text insert before it joins that one.
void pushInsert(Json& delta, Json operation);

// Appends a plain "\n".
void appendBlankLine(Json& delta);
// Appends the operations of `source`, in order (nothing for an empty one).
void appendDelta(Json& delta, const Json& source);
// Nothing for an empty text; otherwise the text with "\n" added unless it ends in one, inserted
// as one operation with the attributes plus "header" when a header level is given (plain when
// that leaves no attribute).
void appendLine(Json& delta, const QString& text, const std::optional<Json>& attributes = std::nullopt,
                std::optional<int> header = std::nullopt);

// A stored text read as a delta: none or an empty text gives an empty delta; otherwise the text
// with every two backslashes followed by "n" turned into one backslash and "n", decoded as the
// JSON list of a document and returned as that document's delta (ending in "\n"). A text that is
// not such a document gives one plain insert of the unchanged text.
Json parseDeltaOrPlain(const std::optional<QString>& stored);

// The stored text with the doubled escapes of line breaks repaired ("\\\\n" to "\\n").
QString repairNewlines(const QString& stored);

// The document of a decoded list of operations: only inserts of a text or an object, attributes
// an object; equal neighbours joined; a final "\n" added when the last text lacks it. Throws
// std::invalid_argument for anything else.
Json documentDelta(const Json& operations);

// The allowed font family a value names, or none (see the stored format's rules).
std::optional<QString> sanitizeQuillFontFamily(const Json& value);

// Reading inline attributes as the renderers draw them.
// "bold", "italic", "code" and the other flags count only when exactly true.
bool deltaFlag(const Json& attributes, const char* key);
// A "color" value: "#" and hex digits read after an "FF" (so six digits are opaque and eight keep
// their alpha), three digits as their six-digit form ("#F80" as "#FF8800"); anything else gives
// none.
std::optional<QColor> deltaColor(const Json& value);
// A "background" value: a colour as above, or a Material primary shade by name ("yellow", "grey").
std::optional<QColor> deltaBackground(const Json& value);
// The "size" of a span over `base`: a number, "small", "large" or "huge" (0.8, 1.5 and 2 times the
// base), a number in a text, else the base.
double deltaSpanSize(const Json& attributes, double base);
// Whether the text holds only zero-width and other invisible characters (it then draws nothing).
bool deltaTextIsInvisible(const QString& text);

}  // namespace vx::views::quill
