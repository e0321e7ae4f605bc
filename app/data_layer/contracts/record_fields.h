#pragma once

// One field list per record drives both JSON conversions. A record declares
//
//   static auto fields() {
//     return std::tuple_cat(baseFields<Exam>(),
//                           std::make_tuple(field<Exam>("method", &Exam::method),
//                                           field<Exam>("patient", &Exam::patient)));
//   }
//
// and gets fromJson/toJson from readFields/writeFields (JsonApiRecord does this for it). Field
// types: std::optional of QString, qint64, int, double, bool, Timestamp, QStringList, a nested
// record or a QList of nested records; or Json for a value taken as it is.
//
// Reading takes exactly the listed keys in list order: a missing key or null gives nullopt,
// numbers become whole numbers by dropping the fraction, any other kind mismatch is a
// JsonTypeError and a bad date text a JsonFormatError. Writing gives every listed key in list
// order, nulls included.
//
// A field declared with requiredField() must be present and not null (JsonTypeError otherwise);
// a flag declared with falseIfMissing() reads a missing key or null as false. Both write like
// any other field.
//
// A plain member (a QString, Timestamp, number, nested record, ... not in std::optional) has no
// empty value, so its key is always required; declare it with requiredField() to say so. A Json
// member declared with requiredField() must hold a map.
//
// A number whose integer part does not fit the field (an int field given 4294967396, any whole
// number given 1e300) is a JsonTypeError naming the key. Records nested deeper than
// maxRecordNesting (an exam's patient holding the exam again, and so on) are a JsonTypeError too:
// each level of reading recurses, and no reply nests records more than a few levels.

#include <QList>
#include <QStringList>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "utils/json.h"
#include "utils/timestamp.h"

namespace vx::data {

inline constexpr int maxRecordNesting = 64;

// What a missing key or JSON null reads as.
enum class WhenAbsent { null, falseValue, typeError };

template <class R, class T>
struct FieldDef {
  std::string_view key;
  T R::*member;
  WhenAbsent absent = WhenAbsent::null;
};

// `m` may point into a base of R (the base fields of JsonApiModel).
template <class R, class T, class B>
constexpr FieldDef<R, T> field(std::string_view key, T B::*m) {
  return FieldDef<R, T>{key, static_cast<T R::*>(m)};
}

template <class R, class T, class B>
constexpr FieldDef<R, T> requiredField(std::string_view key, T B::*m) {
  return FieldDef<R, T>{key, static_cast<T R::*>(m), WhenAbsent::typeError};
}

template <class R, class B>
constexpr FieldDef<R, std::optional<bool>> falseIfMissing(std::string_view key, std::optional<bool> B::*m) {
  return FieldDef<R, std::optional<bool>>{key, static_cast<std::optional<bool> R::*>(m), WhenAbsent::falseValue};
}

// A field type of its own (bytes, instants of another form…): specialise FieldCodec<V> with
//   static V decode(const Json& value, std::string_view key);   // value is never null
//   static Json encode(const V& value);
// before the record's field list is read or written; optional<V> members follow the usual rules.
template <class V>
struct FieldCodec {};

namespace detail {

template <class V>
concept HasFieldCodec = requires(const Json& j, std::string_view key, const V& v) {
  { FieldCodec<V>::decode(j, key) } -> std::same_as<V>;
  { FieldCodec<V>::encode(v) } -> std::same_as<Json>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using type = T;
};
template <class T>
struct IsQList : std::false_type {};
template <class T>
struct IsQList<QList<T>> : std::true_type {
  using type = T;
};

template <class T>
concept JsonRecord = requires(const T& t, const Json& j) {
  { T::fromJson(j) } -> std::same_as<T>;
  { t.toJson() } -> std::same_as<Json>;
};

[[noreturn]] void kindMismatch(std::string_view key, const char* expected, const Json& got);
[[noreturn]] void missingValue(std::string_view key, bool present);
// The whole number `value` (read from `got`) as an int; JsonTypeError naming `key` when it does
// not fit.
int narrowToInt(qint64 value, std::string_view key, const Json& got);

// One level of record reading on this thread, for as long as it lives.
class RecordNesting {
public:
  RecordNesting();
  ~RecordNesting();
  RecordNesting(const RecordNesting&) = delete;
  RecordNesting& operator=(const RecordNesting&) = delete;
};

template <class V>
V decodeValue(const Json& v, std::string_view key) {
  if constexpr (HasFieldCodec<V>) {
    return FieldCodec<V>::decode(v, key);
  } else if constexpr (std::is_same_v<V, QString>) {
    if (!v.is_string()) kindMismatch(key, "String", v);
    return json::toQString(v.get_ref<const std::string&>());
  } else if constexpr (std::is_same_v<V, qint64>) {
    return *json::asInt(v, key);
  } else if constexpr (std::is_same_v<V, int>) {
    return narrowToInt(*json::asInt(v, key), key, v);
  } else if constexpr (std::is_same_v<V, double>) {
    return *json::asDouble(v, key);
  } else if constexpr (std::is_same_v<V, bool>) {
    return *json::asBool(v, key);
  } else if constexpr (std::is_same_v<V, Timestamp>) {
    if (!v.is_string()) kindMismatch(key, "DateTime text", v);
    return Timestamp::parse(std::string_view(v.get_ref<const std::string&>()));
  } else if constexpr (std::is_same_v<V, QStringList>) {
    if (!v.is_array()) kindMismatch(key, "List<String>", v);
    QStringList out;
    out.reserve(qsizetype(v.size()));
    for (const Json& e : v) {
      if (!e.is_string()) kindMismatch(key, "String elements", e);
      out << json::toQString(e.get_ref<const std::string&>());
    }
    return out;
  } else if constexpr (IsQList<V>::value) {
    using E = typename IsQList<V>::type;
    static_assert(JsonRecord<E>, "a list field holds records with fromJson/toJson");
    if (!v.is_array()) kindMismatch(key, "List", v);
    V out;
    out.reserve(qsizetype(v.size()));
    for (const Json& e : v) {
      if (!e.is_object()) kindMismatch(key, "a map in the list", e);
      out.push_back(E::fromJson(e));
    }
    return out;
  } else {
    static_assert(JsonRecord<V>, "unsupported field type");
    if (!v.is_object()) kindMismatch(key, "Map", v);
    return V::fromJson(v);
  }
}

template <class V>
Json encodeValue(const V& v) {
  if constexpr (HasFieldCodec<V>) {
    return FieldCodec<V>::encode(v);
  } else if constexpr (std::is_same_v<V, QString>) {
    return json::from(v);
  } else if constexpr (std::is_same_v<V, qint64> || std::is_same_v<V, int> || std::is_same_v<V, double> ||
                       std::is_same_v<V, bool>) {
    return Json(v);
  } else if constexpr (std::is_same_v<V, Timestamp>) {
    return Json(v.toIsoString());
  } else if constexpr (std::is_same_v<V, QStringList>) {
    return json::from(v);
  } else if constexpr (IsQList<V>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(e.toJson());
    return a;
  } else {
    return v.toJson();
  }
}

template <class T>
void decodeField(T& out, const Json* v, std::string_view key, WhenAbsent absent = WhenAbsent::null) {
  if constexpr (std::is_same_v<T, Json>) {
    if (absent == WhenAbsent::typeError) {
      if (!v || v->is_null()) missingValue(key, v != nullptr);
      if (!v->is_object()) kindMismatch(key, "Map", *v);
    }
    out = v ? *v : Json(nullptr);
  } else if constexpr (!IsOptional<T>::value) {
    if (!v || v->is_null()) missingValue(key, v != nullptr);
    out = decodeValue<T>(*v, key);
  } else {
    using V = typename IsOptional<T>::type;
    if (v && !v->is_null()) {
      out = decodeValue<V>(*v, key);
      return;
    }
    if (absent == WhenAbsent::typeError) missingValue(key, v != nullptr);
    if constexpr (std::is_same_v<V, bool>) {
      if (absent == WhenAbsent::falseValue) {
        out = false;
        return;
      }
    }
    out.reset();
  }
}

template <class T>
Json encodeField(const T& value) {
  if constexpr (std::is_same_v<T, Json>) return value;
  else if constexpr (!IsOptional<T>::value) return encodeValue<T>(value);
  else return value ? encodeValue<typename IsOptional<T>::type>(*value) : Json(nullptr);
}

// Finds `key` in an object, trying position `hint` first: the server writes attributes in a
// stable order, so reading fields in list order mostly hits at once.
inline const Json* findMember(const Json::object_t& object, std::string_view key, std::size_t& hint) {
  const auto begin = object.begin();
  const std::size_t n = object.size();
  if (hint < n) {
    auto at = begin + std::ptrdiff_t(hint);
    if (at->first == key) {
      ++hint;
      return &at->second;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    auto at = begin + std::ptrdiff_t(i);
    if (at->first == key) {
      hint = i + 1;
      return &at->second;
    }
  }
  return nullptr;
}

}  // namespace detail

template <class R>
R readFields(const Json& json) {
  if (!json.is_object()) detail::kindMismatch("record", "Map", json);
  const detail::RecordNesting level;
  const auto& object = json.get_ref<const Json::object_t&>();
  R record;
  std::size_t hint = 0;
  std::apply(
      [&](const auto&... f) {
        (detail::decodeField(record.*(f.member), detail::findMember(object, f.key, hint), f.key, f.absent), ...);
      },
      R::fields());
  return record;
}

// A record whose writer emits fewer keys than its reader takes declares `static auto
// writtenFields()` besides `fields()`; writing then uses that list.
template <class R>
Json writeFields(const R& record) {
  Json out = Json::object();
  auto& object = out.get_ref<Json::object_t&>();
  auto write = [&](const auto&... f) {
    (object.emplace_back(std::string(f.key), detail::encodeField(record.*(f.member))), ...);
  };
  if constexpr (requires { R::writtenFields(); }) std::apply(write, R::writtenFields());
  else std::apply(write, R::fields());
  return out;
}

}  // namespace vx::data
