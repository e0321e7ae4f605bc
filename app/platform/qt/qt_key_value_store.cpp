#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// QSettings over an INI file that only the owner can read: the file is created owner-only before
// QSettings first writes it, and the mode is enforced again after every write (QSettings writes
// through a temporary file that it renames over the old one).
class QtKeyValueStore final : public KeyValueStore {
public:
  explicit QtKeyValueStore(const QString& path) : path_(path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::exists(path)) {
      QFile f(path);
      if (f.open(QIODevice::WriteOnly)) f.close();
    }
    QFile::setPermissions(path, kOwnerOnly);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  }
  std::optional<QVariant> value(const QString& key) const override {
    if (!settings_->contains(key)) return std::nullopt;
    return settings_->value(key);
  }
  void setValue(const QString& key, const QVariant& value) override {
    settings_->setValue(key, value);
    flush();
  }
  void remove(const QString& key) override {
    settings_->remove(key);
    flush();
  }
  QStringList keys() const override { return settings_->allKeys(); }

private:
  void flush() {
    settings_->sync();
    QFile::setPermissions(path_, kOwnerOnly);
  }
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace

std::unique_ptr<KeyValueStore> createKeyValueStore(const QString& path) {
  return std::make_unique<QtKeyValueStore>(path);
}

}  // namespace vx::platform::qt
