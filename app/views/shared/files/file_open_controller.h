#pragma once

// Fetches a stored clinic file through the shared file cache and opens it with the system's
// default application. `retrievingFileProgress`: none while idle, 0 to 100 while the file comes,
// 100 while the application is being started; `changed` on every change.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views {

class FileOpenController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  std::optional<int> retrievingFileProgress() const { return progress_; }

  // Starts the fetch of the file `fileId` under "uploads" and returns. Failures end in an error
  // toast over `context` while it is still shown; nothing reaches the caller.
  void openFile(QWidget* context, const QString& fileId);

signals:
  void changed();

private:
  static QCoro::Task<> run(QPointer<FileOpenController> self, QPointer<QWidget> context, QString fileId);
  void setProgress(std::optional<int> p);
  std::optional<int> progress_;
};

}  // namespace vx::views
