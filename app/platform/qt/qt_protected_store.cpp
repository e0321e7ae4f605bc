// The Linux stand-in of the protected store: one file per secret in the folder "keys" of the
// user's configuration folder (away from the data folder with the databases), the folder
// readable by its owner only (0700), each file too (0600).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

// The owner's execute bit is what allows entering the folder and opening files in it; the files
// themselves do without.
constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The name becomes part of a file name, so separators and dots are refused: "database" passes,
// "../database" and an empty name do not. Letters and digits of any script pass.
bool plainName(const QString& name) {
  if (name.isEmpty()) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) return false;
  return true;
}

class QtProtectedStore final : public ProtectedStore {
public:
  explicit QtProtectedStore(QString folder) : folder_(std::move(folder)) {}

  std::optional<QByteArray> read(const QString& name) const override {
    const QString path = fileOf(name);
    // Has to come before the privacy check: a missing file shows no permissions at all, which
    // checkPrivate would report as an error instead of "none stored".
    if (!QFileInfo::exists(path)) return std::nullopt;
    checkPrivate(path, ownerOnlyFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ProtectedStoreError("the key file cannot be read");
    return file.readAll();
  }

  void write(const QString& name, const QByteArray& secret) override {
    const QString path = fileOf(name);
    if (!QDir().mkpath(folder_)) throw ProtectedStoreError("the key folder cannot be made");
    // Done on every write, since mkpath leaves the mode of an existing folder as it is.
    if (!QFile::setPermissions(folder_, ownerOnlyFolder))
      throw ProtectedStoreError("the key folder cannot be kept private");
    // QSaveFile writes to a temporary file and renames it on commit, so a failure halfway leaves
    // the earlier secret intact.
    QSaveFile file(path);
    // The file is private before the secret goes in.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnlyFile) ||
        file.write(secret) != secret.size() || !file.commit())
      throw ProtectedStoreError("the key file cannot be written");
    // Looks at the modes the file system really holds after the rename. An error from here comes
    // after the commit, when the new secret has already replaced the old one.
    checkPrivate(path, ownerOnlyFile);
  }

private:
  QString fileOf(const QString& name) const {
    if (!plainName(name)) throw ProtectedStoreError("not a plain secret name");
    return QDir(folder_).filePath(name + QStringLiteral(".key"));
  }
  // Throws when group or others have any right on the folder or the file. The owner needs at least
  // one of the `allowed` rights: a file of mode 0600 or 0400 passes, 0640 does not.
  void checkPrivate(const QString& path, QFileDevice::Permissions allowed) const {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFileInfo(folder_).permissions() & others) throw ProtectedStoreError("the key folder is open to other users");
    if ((QFileInfo(path).permissions() & others) || !(QFileInfo(path).permissions() & allowed))
      throw ProtectedStoreError("the key file is open to other users");
  }

  QString folder_;
};

}  // namespace

std::unique_ptr<ProtectedStore> createProtectedStore(const QString& folder) {
  return std::make_unique<QtProtectedStore>(folder);
}

// The configuration path contains the application's names, so changing them makes the store look
// in another folder.
std::unique_ptr<ProtectedStore> createProtectedStore() {
  return createProtectedStore(
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("keys")));
}

}  // namespace vx::platform::qt
