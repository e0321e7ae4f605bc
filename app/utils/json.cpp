#include "utils/json.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vx::json {
namespace {

[[noreturn]] void typeError(std::string_view what, const char* expected, const Json& got) {
  throw JsonTypeError(std::string("type error: '") + std::string(what) + "' expected " + expected + ", got " +
                      kindName(got));
}

[[noreturn]] void outOfRange(std::string_view what, const char* expected, const Json& got) {
  throw JsonTypeError(std::string("type error: '") + std::string(what) + "' expected " + expected + ", got " +
                      got.dump() + ", which is out of its range");
}

void appendDisplay(std::string& out, const Json& v) {
  switch (v.type()) {
    case Json::value_t::string: out += v.get_ref<const std::string&>(); break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ", ";
        first = false;
        appendDisplay(out, e);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [k, e] : v.items()) {
        if (!first) out += ", ";
        first = false;
        out += k;
        out += ": ";
        appendDisplay(out, e);
      }
      out += '}';
      break;
    }
    case Json::value_t::null: out += "null"; break;
    default: out += v.dump();
  }
}

}  // namespace

Json from(const QStringList& list) {
  Json a = Json::array();
  for (const auto& s : list) a.push_back(s.toStdString());
  return a;
}

// Lists and maps nested deeper than maxNestingDepth. The check runs over the text before it is
// parsed: building (and later copying or reading) a tree that deep recurses once per level, and
// a reply nested a few thousand levels would end the process by stack overflow.
void checkNesting(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  int depth = 0;
  while (at < end) {
    switch (*at) {
      case '"':
        // To the closing quote: the next quote not escaped by an odd run of backslashes.
        for (;;) {
          const char* quote = static_cast<const char*>(std::memchr(at + 1, '"', std::size_t(end - at - 1)));
          if (!quote) return;  // an unterminated text; the parser refuses it
          const char* slash = quote;
          while (slash > at + 1 && slash[-1] == '\\') --slash;
          at = quote;
          if ((quote - slash) % 2 == 0) break;
        }
        break;
      case '[':
      case '{':
        if (++depth > maxNestingDepth)
          throw JsonFormatError("format error: lists and maps nested deeper than " + std::to_string(maxNestingDepth) +
                                " levels");
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
    ++at;
  }
}

namespace {

// Builds the tree as the library's own parser does (a repeated key keeps its first place and its
// last value), but gathers each map's members in a list of its own and makes the map once they
// are all read, at its final size. The library's parser adds each member to the map as it goes:
// when the map's storage grows, its members are copied, not moved (their keys are constant), so
// a reply's top-level map copied its whole "data" list when "meta" came. Member lists are kept
// per level and reused, so a map costs no allocation beyond its own.
class TreeBuilder {
public:
  using Number = Json::number_integer_t;
  using Unsigned = Json::number_unsigned_t;
  using Float = Json::number_float_t;
  using Text = Json::string_t;

  Json result;

  bool null() { return add(Json(nullptr)); }
  bool boolean(bool v) { return add(Json(v)); }
  bool number_integer(Number v) { return add(Json(v)); }
  bool number_unsigned(Unsigned v) { return add(Json(v)); }
  bool number_float(Float v, const Text&) { return add(Json(v)); }
  // The parser's texts may be moved from.
  bool string(Text& v) { return add(Json(std::move(v))); }
  bool binary(Json::binary_t& v) { return add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool key(Text& k) {
    Level& level = levels_[depth_ - 1];
    for (std::size_t i = 0; i < level.members.size(); ++i)
      if (level.members[i].first == k) {
        level.at = i;
        return true;
      }
    level.at = level.members.size();
    level.members.emplace_back(std::move(k), Json());
    return true;
  }
  bool end_object() {
    Level& level = levels_[--depth_];
    Json map(Json::value_t::object);
    auto& members = map.get_ref<Json::object_t&>();
    members.reserve(level.members.size());
    for (auto& [k, v] : level.members) members.emplace_back(std::move(k), std::move(v));
    level.members.clear();
    return add(std::move(map));
  }
  bool end_array() {
    Level& level = levels_[--depth_];
    Json list(Json::value_t::array);
    list.get_ref<Json::array_t&>() = std::move(level.items);
    level.items = {};
    return add(std::move(list));
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

private:
  struct Level {
    bool isMap = false;
    std::vector<std::pair<std::string, Json>> members;
    std::size_t at = 0;  // the member the next value is for
    std::vector<Json> items;
  };
  std::vector<Level> levels_;
  std::size_t depth_ = 0;

  bool open(bool isMap) {
    if (levels_.size() == depth_) levels_.emplace_back();
    levels_[depth_++].isMap = isMap;
    return true;
  }
  bool add(Json v) {
    if (depth_ == 0) {
      result = std::move(v);
      return true;
    }
    Level& level = levels_[depth_ - 1];
    if (level.isMap) level.members[level.at].second = std::move(v);
    else level.items.push_back(std::move(v));
    return true;
  }
};

}  // namespace

Json parse(std::string_view utf8) {
  checkNesting(utf8);
  try {
    TreeBuilder tree;
    Json::sax_parse(utf8.begin(), utf8.end(), &tree);
    return std::move(tree.result);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers beyond the range of a double ("1e400").
    throw JsonFormatError(std::string("format error: ") + e.what());
  }
}

Json parse(const QByteArray& utf8) { return parse(std::string_view(utf8.constData(), size_t(utf8.size()))); }

QByteArray dumpBytes(const Json& value) {
  const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::strict);
  return QByteArray(s.data(), qsizetype(s.size()));
}

QString dump(const Json& value) { return QString::fromUtf8(dumpBytes(value)); }

const char* kindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "list";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "int";
    case Json::value_t::number_float: return "double";
    default: return "unknown";
  }
}

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) typeError(key, "an object around it", object);
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<QString> asString(const Json& v, std::string_view what) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) typeError(what, "String", v);
  return toQString(v.get_ref<const std::string&>());
}

std::optional<qint64> asInt(const Json& v, std::string_view what) {
  if (v.is_null()) return std::nullopt;
  if (v.is_number_unsigned()) {
    const quint64 u = v.get<quint64>();
    if (u > quint64(std::numeric_limits<qint64>::max())) outOfRange(what, "int", v);
    return qint64(u);
  }
  if (v.is_number_integer()) return v.get<qint64>();
  if (v.is_number_float()) {
    // The integer part, when it lies in [-2^63, 2^63).
    const double d = std::trunc(v.get<double>());
    if (!(d >= -0x1p63 && d < 0x1p63)) outOfRange(what, "int", v);
    return qint64(d);
  }
  typeError(what, "int", v);
}

std::optional<double> asDouble(const Json& v, std::string_view what) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_number()) typeError(what, "double", v);
  return v.get<double>();
}

std::optional<bool> asBool(const Json& v, std::string_view what) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_boolean()) typeError(what, "bool", v);
  return v.get<bool>();
}

std::optional<QString> optString(const Json& o, std::string_view key) {
  const Json* v = member(o, key);
  return v ? asString(*v, key) : std::nullopt;
}
std::optional<qint64> optInt(const Json& o, std::string_view key) {
  const Json* v = member(o, key);
  return v ? asInt(*v, key) : std::nullopt;
}
std::optional<double> optDouble(const Json& o, std::string_view key) {
  const Json* v = member(o, key);
  return v ? asDouble(*v, key) : std::nullopt;
}
std::optional<bool> optBool(const Json& o, std::string_view key) {
  const Json* v = member(o, key);
  return v ? asBool(*v, key) : std::nullopt;
}
std::optional<QStringList> optStringList(const Json& o, std::string_view key) {
  const Json* v = member(o, key);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_array()) typeError(key, "List<String>", *v);
  QStringList out;
  out.reserve(qsizetype(v->size()));
  for (const auto& e : *v) {
    if (!e.is_string()) typeError(key, "String elements", e);
    out << toQString(e.get_ref<const std::string&>());
  }
  return out;
}

QString displayText(const Json& value) {
  std::string out;
  appendDisplay(out, value);
  return toQString(out);
}

}  // namespace vx::json
