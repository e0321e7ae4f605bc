#pragma once

// One pick in the system's file dialog (platform FileSelection): the chosen file's content as
// Base64 with its name and extension. Callers make a new picker for each pick.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views {

enum class PickFileType { any, image, custom };

class CustomFilePicker {
public:
  // The last pick's file path; none before a pick and after a cancelled one.
  std::optional<QString> files;
  // The text after the last "." of the picked name (the whole name when it has none).
  std::optional<QString> fileExtension;
  // The last component of the picked path.
  std::optional<QString> fileName;

  // The Base64 content of the picked file, or none when the user cancels or the dialog fails
  // (logged as critical). `fileExtensionType`: extensions without dots, comma-separated. Throws
  // when the picked file cannot be read.
  QCoro::Task<std::optional<QString>> pickFile(PickFileType type = PickFileType::any,
                                               std::optional<QString> fileExtensionType = std::nullopt);
};

// The part after the last "\" or "/".
QString lastPathComponent(const QString& path);
// The text after the last "."; the whole text when there is no dot.
QString extensionOf(const QString& name);

}  // namespace vx::views
