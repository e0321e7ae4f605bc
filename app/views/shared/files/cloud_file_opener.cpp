#include "views/shared/files/cloud_file_opener.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <exception>

#include "data_layer/downloads/file_downloads.h"
#include "platform/platform_services.h"
#include "utils/spawn.h"
#include "views/shared/files/custom_file_picker.h"
#include "views/shared/files/file_download.h"

namespace vx::views {
namespace {

bool sameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  while (!fa.atEnd())
    if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
  return true;
}

}  // namespace

CloudFileOpener::CloudFileOpener(QString fileId, bool patientFile, QObject* parent)
    : QObject(parent), fileId_(std::move(fileId)), patientFile_(patientFile) {}

void CloudFileOpener::update(const CloudFileState& s) {
  if (s == state_) return;
  state_ = s;
  emit changed();
}

void CloudFileOpener::open() {
  update(CloudFileState{true, state_.progress, std::nullopt});
  spawn(run(QPointer<CloudFileOpener>(this), fileId_, patientFile_));
}

std::optional<QString> CloudFileOpener::plainFileName(const std::optional<QString>& name) {
  if (!name) return std::nullopt;
  const QString last = lastPathComponent(*name);
  if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return std::nullopt;
  return last;
}

QString CloudFileOpener::placeCopy(const QString& temporaryFolder, const QString& address, const QString& cachedPath,
                                   const QString& name) {
  const QString folderName =
      QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex());
  QDir temp(temporaryFolder);
  if (!temp.mkpath(folderName)) return {};
  const QString folder = temp.filePath(folderName);
  // The system's temporary folder is shared between users: the copy stays readable by ours only.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString target = QDir(folder).filePath(name);
  if (QFile::exists(target)) {
    if (sameBytes(target, cachedPath)) return target;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::remove(target)) return {};
  }
  if (!QFile::copy(cachedPath, target)) return {};
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return target;
}

QCoro::Task<> CloudFileOpener::run(QPointer<CloudFileOpener> self, QString fileId, bool patientFile) {
  auto set = [&self](const CloudFileState& s) {
    if (self) self->update(s);
  };
  std::optional<QString> localPath;
  try {
    const QUrl url = storedFileUrl(fileId, patientFile);
    const data::HttpHeaders headers = data::fileDownloadHeaders();
    // The name lookup runs alongside the download; opening waits for both.
    auto naming = data::downloadFileName(url, headers);
    auto fetching = data::downloadFile(url, headers, [self](const data::DownloadProgress& p) {
      if (self) self->update(CloudFileState{true, progressPercent(p.downloaded, p.totalSize), std::nullopt});
    });
    // A failed download still waits for the name lookup: its request must not outlive this run.
    std::exception_ptr failure;
    QString cached;
    try {
      cached = co_await fetching;
      set(CloudFileState{true, 99, std::nullopt});
    } catch (...) {
      failure = std::current_exception();
    }
    std::optional<QString> fetchedName;
    try {
      fetchedName = co_await naming;
    } catch (...) {
      if (!failure) throw;
    }
    if (failure) std::rethrow_exception(failure);
    const std::optional<QString> name = plainFileName(fetchedName);
    localPath = cached;
    if (name) {
      const auto* paths = platform::services() ? platform::services()->pathProvider() : nullptr;
      const QString copy =
          paths ? placeCopy(paths->temporaryPath(), url.toString(QUrl::FullyEncoded), cached, *name) : QString();
      if (!copy.isEmpty()) localPath = copy;
    }
  } catch (const std::exception& e) {
    set(CloudFileState{false, std::nullopt, QString::fromUtf8(e.what())});
    co_return;
  }
  set(CloudFileState{true, 100, std::nullopt});
  if (auto* launcher = platform::services() ? platform::services()->urlLauncher() : nullptr)
    launcher->launch(QUrl::fromLocalFile(*localPath));
  set(CloudFileState{false, std::nullopt, std::nullopt});
}

}  // namespace vx::views
