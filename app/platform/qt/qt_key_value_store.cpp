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
  bool setValue(const QString& key, const QVariant& value) override {
    renewAfterFailure();
    settings_->setValue(key, value);
    return flush();
  }
  bool remove(const QString& key) override {
    renewAfterFailure();
    settings_->remove(key);
    return flush();
  }
  QStringList keys() const override { return settings_->allKeys(); }

private:
  // Writes the file now; false when it could not be written.
  bool flush() {
    settings_->sync();
    QFile::setPermissions(path_, kOwnerOnly);
    return settings_->status() == QSettings::NoError;
  }
  // QSettings::status() keeps the first error it met. After a failed write, a fresh object holding
  // the same values takes over, so the next write reports on its own (and writes what is still
  // pending with it).
  void renewAfterFailure() {
    if (settings_->status() == QSettings::NoError) return;
    auto fresh = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    for (const QString& key : fresh->allKeys())
      if (!settings_->contains(key)) fresh->remove(key);
    for (const QString& key : settings_->allKeys()) fresh->setValue(key, settings_->value(key));
    settings_ = std::move(fresh);
  }
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace

std::unique_ptr<KeyValueStore> createKeyValueStore(const QString& path) {
  return std::make_unique<QtKeyValueStore>(path);
}

}  // namespace vx::platform::qt
