/*
 * Reads and writes typed preferences in the platform's key-value store, checking the stored type
 * on the way out. get fetches a QVariant and hands it to the convert specialisation for T, which
 * takes the native type or a text form and otherwise throws PreferenceError through wrongKind. The
 * protected pair wraps the same get and set with the secret protector, so the store holds the
 * protector's output.
 */
#include "utils/app_preference.h"

#include <QVariant>

#include "platform/platform_services.h"
#include "platform/secret_protector.h"

namespace vx {
namespace {

platform::KeyValueStore& store() {
  auto* registry = platform::services();
  auto* s = registry ? registry->keyValueStore() : nullptr;
  if (!s) throw PreferenceError("the per-machine key-value store is not available");
  return *s;
}

[[noreturn]] void wrongKind(const QString& key, const char* kind) {
  throw PreferenceError(
      QStringLiteral("the value stored under %1 is not a %2").arg(key, QLatin1String(kind)).toStdString());
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

template <class T>
T convert(const QString& key, const QVariant& v);

template <>
QString convert<QString>(const QString& key, const QVariant& v) {
  if (!isText(v)) wrongKind(key, "text");
  return v.toString();
}

template <>
bool convert<bool>(const QString& key, const QVariant& v) {
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  // Only these exact lower-case words pass: "True", "1" or a stored integer 1 all end in
  // wrongKind.
  if (isText(v)) {
    const QString s = v.toString();
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
  }
  wrongKind(key, "flag");
}

template <>
qint64 convert<qint64>(const QString& key, const QVariant& v) {
  // A stored Double is refused even when whole, so 3.0 throws, while the text "42" gives 42.
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    default: break;
  }
  if (isText(v)) {
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    if (ok) return n;
  }
  wrongKind(key, "whole number");
}

template <>
double convert<double>(const QString& key, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toDouble();
    default: break;
  }
  if (isText(v)) {
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (ok) return d;
  }
  wrongKind(key, "real number");
}

template <>
QStringList convert<QStringList>(const QString& key, const QVariant& v) {
  if (!v.isValid()) return {};  // how the INI format writes an empty list
  if (v.typeId() == QMetaType::QStringList) return v.toStringList();
  if (v.typeId() == QMetaType::QVariantList) {
    QStringList out;
    for (const QVariant& e : v.toList()) {
      // One element that is not text rejects the whole list; nothing is skipped.
      if (!isText(e)) wrongKind(key, "list of texts");
      out << e.toString();
    }
    return out;
  }
  if (isText(v)) return QStringList{v.toString()};  // the INI format writes a one-element list as its element
  wrongKind(key, "list of texts");
}

}  // namespace

template <PreferenceKind T>
std::optional<T> AppPreference::get(const QString& key) {
  const std::optional<QVariant> v = store().value(key);
  // nullopt means an absent key. A present but invalid variant goes on to convert, where it
  // becomes an empty list for QStringList and throws for the other types.
  if (!v) return std::nullopt;
  return convert<T>(key, *v);
}

template <PreferenceKind T>
bool AppPreference::set(const QString& key, const T& value) {
  return store().setValue(key, QVariant::fromValue(value));
}

bool AppPreference::remove(const QString& key) { return store().remove(key); }

bool AppPreference::containsKey(const QString& key) { return store().contains(key); }

std::optional<QString> AppPreference::readProtected(PreferenceKey<QString> key) {
  std::optional<QString> stored = get(key);
  if (!stored) return std::nullopt;
  std::optional<QString> clear = platform::secretProtector().unprotect(*stored);
  // When unprotect gives no value, the stored text is returned as it stands, so nullopt still
  // means only that the key is absent.
  return clear ? clear : stored;
}

bool AppPreference::writeProtected(PreferenceKey<QString> key, const QString& clear) {
  // A value written here must be read with readProtected, since a plain get returns the protected
  // form.
  return set(key, platform::secretProtector().protect(clear));
}

// The template bodies live in this file, so other files can link only to the types instantiated
// here. A new type needs a convert specialisation and a line for both get and set.
template std::optional<qint64> AppPreference::get<qint64>(const QString&);
template std::optional<double> AppPreference::get<double>(const QString&);
template std::optional<bool> AppPreference::get<bool>(const QString&);
template std::optional<QString> AppPreference::get<QString>(const QString&);
template std::optional<QStringList> AppPreference::get<QStringList>(const QString&);
template bool AppPreference::set<qint64>(const QString&, const qint64&);
template bool AppPreference::set<double>(const QString&, const double&);
template bool AppPreference::set<bool>(const QString&, const bool&);
template bool AppPreference::set<QString>(const QString&, const QString&);
template bool AppPreference::set<QStringList>(const QString&, const QStringList&);

}  // namespace vx
