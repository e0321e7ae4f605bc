#include "views/shared/files/file_upload_controller.h"

#include <QPointer>

namespace vx::views {

FileUploadController::FileUploadController(OptText base64, OptText name, OptText extension, QObject* parent)
    : QObject(parent),
      file64String_(std::move(base64)),
      fileName_(std::move(name)),
      fileExtension_(std::move(extension)) {}

OptText FileUploadController::fullName() const {
  if (!fileName_ || !fileExtension_) return std::nullopt;
  if (fileName_->endsWith(QLatin1Char('.') + *fileExtension_)) return fileName_;
  return *fileName_ + QLatin1Char('.') + *fileExtension_;
}

QCoro::Task<> FileUploadController::uploadFile(PickFileType fileType, OptText fileExtensionType,
                                               FileAcceptor onFileUploaded) {
  QPointer<FileUploadController> self(this);
  CustomFilePicker picker;
  picker.fileExtension = QString();
  auto picking = picker.pickFile(fileType, fileExtensionType);
  const OptText content = co_await picking;
  if (!content || !self) co_return;
  const QString name = picker.fileName.value_or(QString());
  const QString extension = picker.fileName ? picker.fileExtension.value_or(QString()) : QString();
  if (onFileUploaded && !onFileUploaded(*content, name, extension)) co_return;
  if (!self) co_return;
  updateFile(name, extension, *content);
}

void FileUploadController::updateFile(OptText name, OptText extension, OptText base64) {
  fileName_ = std::move(name);
  fileExtension_ = std::move(extension);
  file64String_ = std::move(base64);
  emit changed();
}

void FileUploadController::syncFromParent(OptText name, OptText extension, OptText base64) {
  bool any = false;
  if (name != fileName_) fileName_ = std::move(name), any = true;
  if (extension != fileExtension_) fileExtension_ = std::move(extension), any = true;
  if (base64 != file64String_) file64String_ = std::move(base64), any = true;
  if (any) emit changed();
}

void FileUploadController::clean() { updateFile(std::nullopt, std::nullopt, std::nullopt); }

}  // namespace vx::views
