#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>

namespace vx::state {

// Whether a value-kind notifier's next state is the same as its previous one, in which case the
// assignment is not announced. "Same" means the very same object, not an equal one:
//   - records are held as std::shared_ptr<const T> and compare by pointer (an equal record built
//     anew is announced; assigning the held pointer again is not);
//   - numbers, flags and enums compare by value;
//   - a text is the same when it shares the held text's data (a copy of it, or the same
//     constant); an equal text built anew is a new object and is announced;
//   - Qt containers likewise by shared data; std::optional of any of these: both empty, or both
//     set and the same;
//   - any other type (a record held by value) has no identity: every assignment is announced.
// Specialise SameState<T> for a type of your own, or override the notifier's updateShouldNotify.
template <class T, class = void>
struct SameState {
  static bool same(const T&, const T&) { return false; }
};

template <class T>
bool sameState(const T& a, const T& b) {
  return SameState<T>::same(a, b);
}

template <class T>
struct SameState<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static bool same(const T& a, const T& b) { return a == b; }
};

template <class T>
struct SameState<std::shared_ptr<T>> {
  static bool same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a == b; }
};

template <class T>
struct SameState<T*> {
  static bool same(T* a, T* b) { return a == b; }
};

template <>
struct SameState<QString> {
  static bool same(const QString& a, const QString& b) {
    return a.size() == b.size() && a.constData() == b.constData();
  }
};

template <class T>
struct SameState<QList<T>> {
  static bool same(const QList<T>& a, const QList<T>& b) { return a.isSharedWith(b); }
};

template <class K, class V>
struct SameState<QMap<K, V>> {
  static bool same(const QMap<K, V>& a, const QMap<K, V>& b) { return a.isSharedWith(b); }
};

template <class K, class V>
struct SameState<QHash<K, V>> {
  static bool same(const QHash<K, V>& a, const QHash<K, V>& b) { return a.isSharedWith(b); }
};

template <class T>
struct SameState<std::optional<T>> {
  static bool same(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b) return !a && !b;
    return sameState(*a, *b);
  }
};

}  // namespace vx::state
