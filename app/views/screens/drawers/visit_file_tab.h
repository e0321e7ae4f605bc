#pragma once

// What the visit drawer's attachments and photos tabs share: one file of the patient (a document
// or a photo) with an optional rich-text comment, read through the patient's file record of the
// tab's flag and the query's record parameter, and saved with the pending file and the comment.
// A stored document keeps its file (only the comment changes); a stored photo can be replaced.

#include <QPointer>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient_attachment.h"
#include "state/provider_watcher.h"
#include "views/screens/drawers/visit_tab.h"

namespace vx::views {

class AppButton;
class FileUploadCanvas;
class ImageUploadCanvas;
class StateSlot;

namespace quill {
class QuillCanvas;
class QuillController;
class QuillDocumentChanges;
}  // namespace quill

class VisitFileTab : public VisitTab {
  Q_OBJECT
public:
  enum class Kind { attachment, photo };
  static constexpr int tallFileArea = 300;  // in a window at least tallWindow high
  static constexpr int shortFileArea = 150;
  static constexpr int tallWindow = 1000;

  VisitFileTab(Kind kind, VisitTabContext context, QWidget* parent = nullptr);
  ~VisitFileTab() override;

  // Stores the pending file and the comment, then leaves the drawer; false (with a toast) without
  // a file, false after a failed request (the error handler tells it), true once saved or when a
  // photo had nothing to save.
  static QCoro::Task<bool> saveChanges(QPointer<VisitFileTab> self);
  // A file chosen or dropped: true when taken (a document over 5 MB is refused with a dialog).
  bool takeFile(const QString& base64, const QString& name, const QString& extension);

  Kind kind() const { return kind_; }
  const std::optional<QString>& pendingContent() const { return content_; }
  const std::optional<QString>& pendingName() const { return name_; }
  const std::optional<QString>& pendingExtension() const { return extension_; }
  quill::QuillController* controller() const { return controller_.get(); }
  FileUploadCanvas* fileArea() const { return fileArea_; }
  ImageUploadCanvas* photoArea() const { return photoArea_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  QWidget* buildRecord(QWidget* parent, const PatientAttachment& record);
  void showRecord(const PatientAttachment& record);
  void pressSave();
  // The pending name and extension completed from the record when a file is pending.
  void completeFromRecord();
  QString flag() const;
  std::optional<QString> recordId() const;

  Kind kind_;
  QString patientId_;
  state::ProviderWatcher watcher_;
  std::unique_ptr<quill::QuillController> controller_;
  StateSlot* slot_ = nullptr;
  FileUploadCanvas* fileArea_ = nullptr;
  ImageUploadCanvas* photoArea_ = nullptr;
  quill::QuillCanvas* editor_ = nullptr;
  quill::QuillDocumentChanges* changes_ = nullptr;
  std::optional<PatientAttachment> record_;
  std::optional<QString> content_, name_, extension_;
  bool registered_ = false;
};

}  // namespace vx::views
