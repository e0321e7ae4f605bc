#include "views/shell/services/remote_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <stdexcept>

#include "platform/platform_services.h"
#include "platform/process_launcher.h"
#include "providers/tenant_info_provider.h"
#include "state/state.h"
#include "utils/app_state_globals.h"
#include "views/shell/services/remote_support_strings.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace s = strings::remoteSupport;

namespace {

std::optional<QByteArray> md5Of(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Md5);
  if (!hash.addData(&file)) return std::nullopt;
  return hash.result();
}

bool sameFile(const QString& copy, const QString& asset) {
  if (QFileInfo(copy).size() != QFileInfo(asset).size()) return false;
  const auto a = md5Of(copy);
  const auto b = md5Of(asset);
  return a && b && *a == *b;
}

}  // namespace

QString remoteSupportFile() {
  const auto* services = platform::services();
  const auto* paths = services ? services->pathProvider() : nullptr;
  if (!paths) throw std::runtime_error("no application-support folder");
  const QString folder = QDir(paths->applicationSupportPath()).filePath(s::folder);
  if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot create " + folder).toStdString());
  const QString file = QDir(folder).filePath(s::fileName);
  const QString asset = QDir(assetRoot()).filePath(s::asset);
  if (QFileInfo::exists(file) && sameFile(file, asset)) return file;
  if (QFileInfo::exists(file)) {
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::remove(file)) throw std::runtime_error(("cannot replace " + file).toStdString());
  }
  copyAssetToAppData(s::asset, file);
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return file;
}

QStringList remoteSupportArguments(const std::optional<QString>& email) {
  if (!email) return {};
  return {s::argsFlag, s::connectPrefix + *email};
}

QCoro::Task<std::optional<QString>> tenantEmail(state::ProviderContainer* container) {
  auto waiting = container->future(providers::tenantInfoProvider);
  const Tenant tenant = co_await std::move(waiting);
  const QString email = tenant.email.value_or(QString()).trimmed();
  if (email.isEmpty()) co_return std::nullopt;
  co_return email;
}

QCoro::Task<> openRemoteConnection(QWidget* context, state::ProviderContainer* container) {
  QPointer<QWidget> view(context);
  auto asking = tenantEmail(container);
  const std::optional<QString> email = co_await std::move(asking);
  std::optional<QString> failure;
  try {
    const QString file = remoteSupportFile();
    failure = platform::processLauncher().startDetached(file, remoteSupportArguments(email));
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure && view && view->isVisible()) showError(view, s::couldNotStart + *failure);
}

}  // namespace vx::views
