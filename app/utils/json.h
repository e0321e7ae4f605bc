#pragma once

// JSON for everything that crosses the wire: nlohmann::ordered_json keeps the server's key order
// and the integer/real distinction. This header is the one place where QString and JSON text
// convert; records and request code go through these helpers.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vx {

using Json = nlohmann::ordered_json;

// A JSON value of the wrong kind (text where a number was expected, a missing required member).
class JsonTypeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Text that is not JSON, or a date text that is not ISO 8601.
class JsonFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace json {

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A JSON string holding the text.
inline Json from(const QString& s) { return Json(s.toStdString()); }
Json from(const QStringList& list);
inline Json from(const std::optional<QString>& s) { return s ? from(*s) : Json(nullptr); }

// Lists and maps nested deeper than this are refused: far more than any reply holds, and little
// enough that reading the tree back (records, copies, text) never runs out of stack.
inline constexpr int maxNestingDepth = 512;

// Parses UTF-8 JSON text; JsonFormatError when it is not JSON (numbers beyond the range of a
// double included) or nests deeper than maxNestingDepth.
Json parse(const QByteArray& utf8);
Json parse(std::string_view utf8);
// Compact JSON text, UTF-8.
QByteArray dumpBytes(const Json& value);
QString dump(const Json& value);

// The JSON kind name used in type errors ("string", "number", ...).
const char* kindName(const Json& value);

// Member access of an object; a non-object `object` is a type error.
const Json* member(const Json& object, std::string_view key);

// Readers for one member: a missing member or JSON null gives nullopt; a value of another kind
// is a JsonTypeError naming the key.
std::optional<QString> optString(const Json& object, std::string_view key);
// Any number, its integer part; a number whose integer part is outside qint64 is a JsonTypeError.
std::optional<qint64> optInt(const Json& object, std::string_view key);
std::optional<double> optDouble(const Json& object, std::string_view key);  // any number
std::optional<bool> optBool(const Json& object, std::string_view key);
std::optional<QStringList> optStringList(const Json& object, std::string_view key);

// Converts one JSON value (not a member); null gives nullopt.
std::optional<QString> asString(const Json& value, std::string_view what);
std::optional<qint64> asInt(const Json& value, std::string_view what);
std::optional<double> asDouble(const Json& value, std::string_view what);
std::optional<bool> asBool(const Json& value, std::string_view what);

// The text form of a JSON value as the server-side error texts and query values write it:
// strings without quotes, lists as [a, b], maps as {key: value}, null as null.
QString displayText(const Json& value);

}  // namespace json
}  // namespace vx
