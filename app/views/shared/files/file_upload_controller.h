#pragma once

// A chosen file held by a view across rebuilds (content as Base64, name, extension), with picking,
// setting and clearing. `changed` asks the host view to rebuild.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "views/shared/files/custom_file_picker.h"

namespace vx::views {

using OptText = std::optional<QString>;
// (content, name, extension) -> true to accept the file.
using FileAcceptor = std::function<bool(const QString& base64, const QString& name, const QString& extension)>;

class FileUploadController : public QObject {
  Q_OBJECT
public:
  // The view's initial file (an existing record's), or none.
  FileUploadController(OptText base64, OptText name, OptText extension, QObject* parent = nullptr);

  const OptText& file64String() const { return file64String_; }
  const OptText& fileName() const { return fileName_; }
  const OptText& fileExtension() const { return fileExtension_; }
  // The name to send as an attachment's file name: `fileName` as it is when it already ends in
  // "." + extension (a picked cover.pdf stays cover.pdf), else name + "." + extension. None
  // unless both are present.
  OptText fullName() const;

  // Picks a file and, unless `onFileUploaded` declines it, holds it.
  QCoro::Task<> uploadFile(PickFileType fileType = PickFileType::any, OptText fileExtensionType = std::nullopt,
                           FileAcceptor onFileUploaded = {});
  void updateFile(OptText name, OptText extension, OptText base64);
  // Takes each value only when it differs from the one held; unchanged values cause no rebuild.
  void syncFromParent(OptText name, OptText extension, OptText base64);
  void clean();

signals:
  void changed();

private:
  OptText file64String_, fileName_, fileExtension_;
};

}  // namespace vx::views
