#pragma once

// The desktop installer's download: a plain GET through a network manager of its own, outside the
// application's transport, so that no application, tenant or user header goes to the address the
// release feed names. The body is held whole in memory until its digest is checked, then written
// into a fresh folder readable by the user only below the temporary folder.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace vx::data {

// A download that is not in the state it must be in (a refused status, a wrong digest, an address
// that is not https): its text is "Bad state: " followed by the message.
class DownloadStateError : public std::runtime_error {
public:
  explicit DownloadStateError(const QString& message)
      : std::runtime_error(("Bad state: " + message).toStdString()), message_(message) {}
  const QString& message() const { return message_; }

private:
  QString message_;
};

// What a finished GET gave: its status, reason phrase and whole body.
struct InstallerResponse {
  int status = 0;
  QString reason;
  QByteArray body;
};

class InstallerDownloader : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};
  static inline const QString fallbackFileName = QStringLiteral("Veltrix_update");

  // `transferTimeout`: a download that receives no data for that long fails.
  explicit InstallerDownloader(std::chrono::milliseconds transferTimeout = defaultTransferTimeout,
                               QObject* parent = nullptr);
  ~InstallerDownloader() override;

  // The downloader of the process, made at first use.
  static InstallerDownloader& instance();

  // Called once the status and headers are in: the status and the announced length (none when
  // the response gives none).
  using HeadersFn = std::function<void(int status, std::optional<qint64> length)>;
  // Called after each chunk of a 200 response: the bytes received so far and the announced length.
  using ChunkFn = std::function<void(qint64 received, std::optional<qint64> length)>;
  // GETs `url` without any header of the application. Throws std::runtime_error when the
  // connection fails or stays without data for the transfer time-out; any status is returned.
  QCoro::Task<InstallerResponse> get(QUrl url, HeadersFn onHeaders = {}, ChunkFn onChunk = {});

  // The release's address: one with a scheme as it is, a relative one resolved against the
  // service's root. Throws DownloadStateError for an empty or unreadable address and for one that
  // is not https (plain http only while it is allowed, as for the local stand-in).
  static QUrl resolveArtifactUri(const std::optional<QString>& url);
  // The lower-case hexadecimal MD5 of `bytes`.
  static QString md5Hex(const QByteArray& bytes);
  // The installer's file name: the last component (after "/" or "\") of the decoded path;
  // "Veltrix_update" when that is empty, "." or "..".
  static QString installerFileName(const QUrl& url);
  // Writes `bytes` as `name` into a new folder of its own (readable by the user only) below
  // `temporaryFolder` and returns the file's path. Throws std::runtime_error when it cannot.
  static QString writeInstaller(const QString& temporaryFolder, const QString& name, const QByteArray& bytes);

private:
  std::chrono::milliseconds transferTimeout_;
  QNetworkAccessManager* manager_;
};

}  // namespace vx::data
