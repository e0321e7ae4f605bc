#pragma once

#include <QDebug>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// How a family member's argument keys its provider: equality is the argument's operator==
// (tuples element by element, records by their own operator==), the hash comes from KeyHash and
// the text form from keyText. Records used as arguments need operator== and a hash: either
// `size_t qHash(const Record&, size_t seed = 0)` beside the record (Qt's qHashMulti helps), or a
// specialisation of vx::state::KeyHash<Record> in the providers layer written with hashFields:
//
//   template <> struct vx::state::KeyHash<ExamQuery> {
//     std::size_t operator()(const ExamQuery& q) const { return hashFields(q.patientId, q.date); }
//   };
namespace vx::state {

inline std::size_t hashCombine(std::size_t seed, std::size_t hash) {
  return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T, class = void>
struct KeyHash;

template <class T>
std::size_t keyHash(const T& value) {
  return KeyHash<T>{}(value);
}

// The hash of a record from its fields, in order.
template <class... Fields>
std::size_t hashFields(const Fields&... fields) {
  std::size_t seed = sizeof...(Fields);
  ((seed = hashCombine(seed, keyHash(fields))), ...);
  return seed;
}

namespace detail {
template <class T, class = void>
struct HasQHash : std::false_type {};
template <class T>
struct HasQHash<T, std::void_t<decltype(qHash(std::declval<const T&>(), std::size_t{0}))>> : std::true_type {};
template <class T, class = void>
struct HasStdHash : std::false_type {};
template <class T>
struct HasStdHash<T, std::void_t<decltype(std::hash<T>{}(std::declval<const T&>()))>> : std::true_type {};
template <class T, class = void>
struct HasDebugText : std::false_type {};
template <class T>
struct HasDebugText<T, std::void_t<decltype(std::declval<QDebug&>() << std::declval<const T&>())>> : std::true_type {};
}  // namespace detail

template <class T, class>
struct KeyHash {
  std::size_t operator()(const T& value) const {
    if constexpr (std::is_enum_v<T>) {
      return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::HasStdHash<T>::value) {
      return std::hash<T>{}(value);
    } else {
      static_assert(detail::HasQHash<T>::value,
                    "a family argument needs a hash: qHash(const T&, size_t) or KeyHash<T>");
      return qHash(value, std::size_t{0});
    }
  }
};

template <class T>
struct KeyHash<std::optional<T>> {
  std::size_t operator()(const std::optional<T>& value) const { return value ? hashCombine(1, keyHash(*value)) : 0; }
};

template <class... Ts>
struct KeyHash<std::tuple<Ts...>> {
  std::size_t operator()(const std::tuple<Ts...>& value) const {
    return std::apply([](const auto&... fields) { return hashFields(fields...); }, value);
  }
};

// The text of an argument in a member's text form: texts as they are, numbers and flags in
// their usual form, an empty optional as "null", a tuple as its elements joined by ", ", other
// types through their QDebug output when they have one, else their hash.
template <class T>
QString keyText(const T& value);

namespace detail {
template <class T>
struct KeyTextOf {
  static QString text(const T& value) {
    if constexpr (std::is_same_v<T, QString>) {
      return value;
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
      return QString::number(value);
    } else if constexpr (std::is_enum_v<T>) {
      return QString::number(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (HasDebugText<T>::value) {
      QString text;
      QDebug(&text).noquote().nospace() << value;
      return text;
    } else {
      return QStringLiteral("#") + QString::number(keyHash(value), 16);
    }
  }
};
template <class T>
struct KeyTextOf<std::optional<T>> {
  static QString text(const std::optional<T>& value) { return value ? keyText(*value) : QStringLiteral("null"); }
};
template <class... Ts>
struct KeyTextOf<std::tuple<Ts...>> {
  static QString text(const std::tuple<Ts...>& value) {
    QStringList parts;
    std::apply([&](const auto&... fields) { (parts.append(keyText(fields)), ...); }, value);
    return parts.join(QStringLiteral(", "));
  }
};
}  // namespace detail

template <class T>
QString keyText(const T& value) {
  return detail::KeyTextOf<T>::text(value);
}

}  // namespace vx::state
