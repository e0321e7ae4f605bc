#pragma once

// The fetch behind a tappable cloud file: downloads the file through the shared cache with
// progress, looks its real name up alongside (HEAD, "content-disposition"), copies it under that
// name into a folder of its own below the temporary folder and opens it with the system's
// default application. The three values are what the caller's builder shows.

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views {

struct CloudFileState {
  bool isRetrieving = false;
  std::optional<int> progress;
  std::optional<QString> errorMessage;
  bool operator==(const CloudFileState&) const = default;
};

class CloudFileOpener : public QObject {
  Q_OBJECT
public:
  CloudFileOpener(QString fileId, bool patientFile, QObject* parent = nullptr);
  const CloudFileState& state() const { return state_; }
  // Starts a fetch; a tap during a fetch starts another one reporting into the same values. The
  // fetch runs to its end and opens the file also when this object is gone first.
  void open();

  // The local file opened for `name` (already reduced to a plain name) of the cached file at
  // `cachedPath` downloaded from `address`: `name` inside a folder named by the MD5 of the
  // address below `temporaryFolder`, readable by the user only, replaced when its bytes differ
  // from the cached copy. Empty when the copy cannot be made.
  static QString placeCopy(const QString& temporaryFolder, const QString& address, const QString& cachedPath,
                           const QString& name);
  // The last path component of `name`; none for an empty result, "." or "..".
  static std::optional<QString> plainFileName(const std::optional<QString>& name);

signals:
  void changed();

private:
  static QCoro::Task<> run(QPointer<CloudFileOpener> self, QString fileId, bool patientFile);
  void update(const CloudFileState& s);
  QString fileId_;
  bool patientFile_;
  CloudFileState state_;
};

}  // namespace vx::views
