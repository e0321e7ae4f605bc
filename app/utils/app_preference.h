#pragma once

// Typed access to the per-machine key-value store (platform service KeyValueStore), with the
// fixed list of keys the application keeps there. The store keeps five kinds of value: whole
// number, real number, flag, text and list of texts; asking for any other kind does not compile.

#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>
#include <stdexcept>

namespace vx {

template <class T>
concept PreferenceKind = std::same_as<T, qint64> || std::same_as<T, double> || std::same_as<T, bool> ||
    std::same_as<T, QString> || std::same_as<T, QStringList>;

// A key of the store together with the kind of value it holds.
template <PreferenceKind T>
struct PreferenceKey {
  const char* name;
  QString key() const { return QString::fromLatin1(name); }
};

// The store is missing, or a stored value is not of the kind asked for.
class PreferenceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace prefs {
inline constexpr PreferenceKey<QString> tenant{"preference_tenant_key"};
inline constexpr PreferenceKey<QString> tenantToken{"preference_tenant_token_key"};
inline constexpr PreferenceKey<QString> userBearerToken{"preference_user_bearer_token_key"};
inline constexpr PreferenceKey<QString> username{"preference_username_key_key"};
inline constexpr PreferenceKey<bool> eamEnabled{"preference_eam_enabled"};
inline constexpr PreferenceKey<QString> loggingTable{"preference_logging_table_key"};
inline constexpr PreferenceKey<double> windowWidth{"preference_window_width_key"};
inline constexpr PreferenceKey<double> windowHeight{"preference_window_height_key"};
inline constexpr PreferenceKey<double> windowX{"preference_window_x_key"};
inline constexpr PreferenceKey<double> windowY{"preference_window_y_key"};
inline constexpr PreferenceKey<bool> windowFullScreen{"preference_window_full_screen_key"};
inline constexpr PreferenceKey<QStringList> probesUpdateAlertTimestamp{"preference_probes_update_alert_timestamp"};
inline constexpr PreferenceKey<double> reportPreviewZoom{"preference_report_preview_zoom"};
}  // namespace prefs

// The store answers at once (it is a local file behind QSettings), so these calls are
// synchronous; each one reads or writes the store afresh.
class AppPreference {
public:
  // The stored value, or nullopt when the key is absent. PreferenceError when there is no store
  // or the stored value is not of kind T.
  template <PreferenceKind T>
  static std::optional<T> get(const QString& key);
  template <PreferenceKind T>
  static std::optional<T> get(PreferenceKey<T> key) {
    return get<T>(key.key());
  }

  // Stores the value; returns whether the store accepted it.
  template <PreferenceKind T>
  static bool set(const QString& key, const T& value);
  template <PreferenceKind T>
  static bool set(PreferenceKey<T> key, const T& value) {
    return set<T>(key.key(), value);
  }

  // Removes the key (an absent key is no error); returns whether the store accepted it.
  static bool remove(const QString& key);
  template <PreferenceKind T>
  static bool remove(PreferenceKey<T> key) {
    return remove(key.key());
  }

  static bool containsKey(const QString& key);
  template <PreferenceKind T>
  static bool containsKey(PreferenceKey<T> key) {
    return containsKey(key.key());
  }

  // A credential (tenant token, bearer token): written in the form the machine's secret protector
  // gives it, read back in the clear. A stored value the protector did not write is read as it is.
  static std::optional<QString> readProtected(PreferenceKey<QString> key);
  static bool writeProtected(PreferenceKey<QString> key, const QString& clear);
};

}  // namespace vx
