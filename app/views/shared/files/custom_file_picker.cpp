#include "views/shared/files/custom_file_picker.h"

#include <QFile>
#include <QStringList>
#include <exception>
#include <stdexcept>

#include "platform/platform_services.h"
#include "utils/sqlite/logger.h"

namespace vx::views {

QString lastPathComponent(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return path.mid(cut + 1);
}

QString extensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.mid(dot + 1);
}

QCoro::Task<std::optional<QString>> CustomFilePicker::pickFile(PickFileType type,
                                                               std::optional<QString> fileExtensionType) {
  QStringList allowed;
  if (fileExtensionType && !fileExtensionType->isEmpty()) {
    QString list = *fileExtensionType;
    list.remove(QLatin1Char(' '));
    allowed = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
  }
  QList<platform::FileSelection::TypeGroup> groups;
  if (!allowed.isEmpty()) groups << platform::FileSelection::TypeGroup{QStringLiteral("Files"), allowed};
  else if (type == PickFileType::image)
    groups << platform::FileSelection::TypeGroup{
        QStringLiteral("Images"),
        {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
         QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("heic"), QStringLiteral("heif")}};

  QStringList chosen;
  try {
    platform::FileSelection* dialog = platform::services() ? platform::services()->fileSelection() : nullptr;
    if (!dialog) throw std::runtime_error("Unsupported operation: no file dialog on this platform");
    chosen = dialog->openFiles(QString(), groups, false);
  } catch (const std::exception& e) {
    Logger::critical(QString::fromUtf8(e.what()));
    chosen.clear();
  }
  if (chosen.isEmpty() || chosen.first().isEmpty()) {
    files.reset();
    co_return std::nullopt;
  }
  const QString path = chosen.first();
  files = path;
  fileName = lastPathComponent(path);
  fileExtension = extensionOf(*fileName);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(*fileName, file.errorString()).toStdString());
  co_return QString::fromLatin1(file.readAll().toBase64());
}

}  // namespace vx::views
