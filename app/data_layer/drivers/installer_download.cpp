/*
 * Downloads a file over HTTP into memory and supplies the steps around that download as static
 * helpers. An address goes through resolveArtifactUri to become an absolute URL, get fetches it,
 * md5Hex gives the digest to compare, and installerFileName and writeInstaller put the bytes on
 * disk. get returns error statuses as ordinary results and writeInstaller stores whatever it is
 * handed, so the checks of status and digest belong to the caller, between the two. The network
 * manager is the state that downloads of one instance share.
 */
#include "data_layer/drivers/installer_download.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include <qcoro/qcorosignal.h>

#include "data_layer/drivers/http_transport.h"
#include "utils/service_config.h"

namespace vx::data {
namespace {

// An absent Content-Length gives nullopt, which keeps "unknown" apart from an announced length of
// 0.
std::optional<qint64> announcedLength(QNetworkReply* reply) {
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (!length.isValid()) return std::nullopt;
  return length.toLongLong();
}

}  // namespace

InstallerDownloader::InstallerDownloader(std::chrono::milliseconds transferTimeout, QObject* parent)
    : QObject(parent), transferTimeout_(transferTimeout), manager_(new QNetworkAccessManager(this)) {
  // The manager takes ownership of the factory.
  manager_->setProxyFactory(HttpTransport::newProxyFactory());
  // get owns each reply through a unique_ptr, so deletion by the manager as well would free it
  // twice.
  manager_->setAutoDeleteReplies(false);
}

InstallerDownloader::~InstallerDownloader() = default;

InstallerDownloader& InstallerDownloader::instance() {
  // Parented to the application object, so it is destroyed with it rather than during static
  // destruction. The first call must therefore come after the application object exists.
  static InstallerDownloader* shared = new InstallerDownloader(defaultTransferTimeout, QCoreApplication::instance());
  return *shared;
}

QCoro::Task<InstallerResponse> InstallerDownloader::get(QUrl url, HeadersFn onHeaders, ChunkFn onChunk) {
  // The downloader may be destroyed while the proxy lookup is awaited, and manager_ goes with it.
  // The guard turns null then, and the check after the wait keeps the code below from touching
  // members.
  QPointer<InstallerDownloader> self(this);
  auto resolving = HttpTransport::ensureProxyResolved(url);
  co_await resolving;
  if (!self) throw std::runtime_error("Download cancelled");

  QNetworkRequest request(url);
  // The time-out restarts whenever data arrives, so it limits silence and not the total length of
  // a download.
  request.setTransferTimeout(int(transferTimeout_.count()));
  // Follows redirects, but not from https to plain http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  std::unique_ptr<QNetworkReply> reply(manager_->get(request));
  QNetworkReply* r = reply.get();
  auto body = std::make_shared<QByteArray>();
  auto headersSeen = std::make_shared<bool>(false);
  auto status = [r] { return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
  // Runs on metaDataChanged, before each chunk and once more after the end; the flag keeps
  // onHeaders to a single call. Status 0 means that no HTTP status has arrived yet.
  auto headers = [r, onHeaders, headersSeen, status] {
    if (*headersSeen || status() == 0) return;
    *headersSeen = true;
    if (onHeaders) onHeaders(status(), announcedLength(r));
  };
  connect(r, &QNetworkReply::metaDataChanged, r, headers);
  // The headers are reported first, so onHeaders comes before the first onChunk. The body is
  // collected for any status, but progress is reported for 200 only. Chunks of 1000 and 500 bytes
  // report 1000, then 1500.
  connect(r, &QIODevice::readyRead, r, [r, body, onChunk, headers, status] {
    headers();
    body->append(r->readAll());
    if (onChunk && status() == 200) onChunk(body->size(), announcedLength(r));
  });
  // A reply that has already finished will not emit the signal again, and waiting for it would
  // never end.
  if (!r->isFinished()) {
    auto done = qCoro(r, &QNetworkReply::finished);
    co_await done;
  }
  headers();
  // Picks up bytes that no readyRead delivered; an aborted reply may already be closed and cannot
  // be read.
  const QByteArray rest = r->isOpen() ? r->readAll() : QByteArray();
  if (!rest.isEmpty()) {
    body->append(rest);
    if (onChunk && status() == 200) onChunk(body->size(), announcedLength(r));
  }
  // A status with an error past the connection's errors (404 and the like) is the service's
  // answer; a broken or timed-out connection fails even after the headers came.
  const QNetworkReply::NetworkError error = r->error();
  // Qt numbers connection errors below the proxy errors and content errors above them, so
  // ContentNotFoundError (a 404) is not broken and its body is returned. A refused proxy is not
  // broken by this test either, but it leaves status 0, which the next condition catches.
  const bool broken = error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
  if (status() == 0 || broken) {
    // The transfer time-out aborts the reply as a cancellation.
    if (error == QNetworkReply::OperationCanceledError)
      throw std::runtime_error(QStringLiteral("Download timed out (no data for %1 s)")
                                   .arg(QString::number(double(transferTimeout_.count()) / 1000.0))
                                   .toStdString());
    throw std::runtime_error(r->errorString().toStdString());
  }
  co_return InstallerResponse{status(), r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                              std::move(*body)};
}

QUrl InstallerDownloader::resolveArtifactUri(const std::optional<QString>& url) {
  if (!url || url->trimmed().isEmpty()) throw DownloadStateError(QStringLiteral("Missing download address"));
  // Strict parsing rejects malformed input instead of repairing it.
  const QUrl given(*url, QUrl::StrictMode);
  if (!given.isValid()) throw DownloadStateError(QStringLiteral("Invalid download address"));
  if (given.scheme().isEmpty()) {
    // Relative to the root of the cloud service, over the service's own scheme (https unless
    // plain http is allowed for the stand-in).
    QUrl root = config::serviceBaseUrl();
    root.setPath(QStringLiteral("/"));
    const QUrl resolved = root.resolved(given);
    if (resolved.scheme() == QLatin1String("https") ||
        (resolved.scheme() == QLatin1String("http") && config::plainHttpAllowed()))
      return resolved;
    throw DownloadStateError(QStringLiteral("Download address must use https"));
  }
  const QString scheme = given.scheme().toLower();
  if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && config::plainHttpAllowed())) {
    // An address such as "https:setup.exe" has a scheme but no host.
    if (given.host().isEmpty()) throw DownloadStateError(QStringLiteral("Invalid download address"));
    return given;
  }
  throw DownloadStateError(QStringLiteral("Download address must use https"));
}

QString InstallerDownloader::md5Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString InstallerDownloader::installerFileName(const QUrl& url) {
  // Decoding comes before the cut, so an encoded separator counts too: "/a%2Fb.exe" gives "b.exe".
  const QString path = url.path(QUrl::FullyDecoded);
  // Without a separator both searches give -1, and mid(0) keeps the whole path.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  const QString last = path.mid(cut + 1);
  if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return fallbackFileName;
  return last;
}

QString InstallerDownloader::writeInstaller(const QString& temporaryFolder, const QString& name,
                                            const QByteArray& bytes) {
  // The temporary folder is shared between the machine's users: the installer goes into a folder
  // of its own that only this user can enter, so nobody else can put another file in its place.
  QTemporaryDir folder(QDir(temporaryFolder).filePath(QStringLiteral("veltrix-update-XXXXXX")));
  if (!folder.isValid()) throw std::runtime_error("Could not create a folder for the installer");
  // The folder must outlive this function, so its destructor may not remove it. Each failure path
  // below has to delete it itself.
  folder.setAutoRemove(false);
  QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // `name` must be a bare file name, as installerFileName returns; filePath would pass an absolute
  // one through unchanged.
  QFile file(QDir(folder.path()).filePath(name));
  // NewOnly makes the open fail if the file already exists.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    QDir(folder.path()).removeRecursively();
    throw std::runtime_error(("Could not write the installer: " + file.errorString()).toStdString());
  }
  // A short write counts as failure, and the flush brings out errors, such as a full disk, that
  // buffering would hide until close.
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  file.close();
  if (!written) {
    QDir(folder.path()).removeRecursively();
    throw std::runtime_error(("Could not write the installer: " + file.errorString()).toStdString());
  }
  // The execute permission lets the installer be started where the system requires it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return file.fileName();
}

}  // namespace vx::data
