#pragma once

// The input area through which a user brings a document into a record: a file dropped from the
// desktop or chosen in the system's file dialog is handed (Base64, name, extension) to the
// owner's callback, and shown only when the owner accepts it. Nothing is uploaded here.

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "utils/constants/colors.h"
#include "views/shared/files/file_open_controller.h"
#include "views/shared/files/file_upload_controller.h"

class QBoxLayout;

namespace vx::views {

enum class UploadCanvasType { dragAndDrop, singleLine };

// (name, extension, base64) of the file the remove button took away.
using FileRemoved = std::function<void(const QString& name, const QString& extension, const QString& base64)>;

struct FileUploadCanvasOptions {
  OptText base64, name, extension;
  bool canChangeFile = true;
  double height = 300;
  FileAcceptor onFileUploaded;  // required
  FileRemoved onFileRemoved;
  UploadCanvasType type = UploadCanvasType::dragAndDrop;
  OptText storedFileId;
  bool readOnly = false;
};

class FileUploadCanvas : public QWidget {
  Q_OBJECT
public:
  static inline const QColor kFrameColor = secondaryColor;
  static inline const QColor kIconColor = slateColor;

  explicit FileUploadCanvas(FileUploadCanvasOptions options, QWidget* parent = nullptr);

  // The owner's file given anew; changed values are copied into the controller.
  void setFile(OptText base64, OptText name, OptText extension);
  bool changeable() const { return options_.canChangeFile && !options_.readOnly; }
  bool hovering() const { return hover_; }
  FileUploadController* controller() const { return controller_; }
  // Reads the first local file and offers it to the owner (what a drop does).
  void takeDroppedFiles(const QList<QUrl>& urls);

protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeRemoveButton();
  void activate();
  void render();
  void setHover(bool on);
  FileUploadCanvasOptions options_;
  FileUploadController* controller_;
  FileOpenController* opener_;
  QBoxLayout* layout_;
  QWidget* content_ = nullptr;
  QPointer<QAbstractButton> remove_;
  bool hover_ = false;
};

}  // namespace vx::views
