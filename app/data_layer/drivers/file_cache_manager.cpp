#include "data_layer/drivers/file_cache_manager.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <filesystem>
#include <memory>
#include <system_error>

#include <qcoro/qcorosignal.h>

#include "data_layer/drivers/http_transport.h"
#include "platform/platform_services.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace vx::data {
namespace {

VeltrixFileCacheManager* g_installed = nullptr;

QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers, std::chrono::milliseconds timeout) {
  QNetworkRequest request(url);
  for (const auto& [name, value] : headers) request.setRawHeader(name.toUtf8(), value.toUtf8());
  request.setTransferTimeout(int(timeout.count()));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  return request;
}

// Waits for the reply's end; the transfer time-out of the request bounds the wait.
QCoro::Task<> finished(QNetworkReply* reply) {
  if (reply->isFinished()) co_return;
  auto done = qCoro(reply, &QNetworkReply::finished);
  co_await done;
}

// The extension the cached copy keeps so that the system's handler can choose an application:
// from the name the service gives, else from the content type, else from the content.
QString extensionFor(QNetworkReply* reply, const QByteArray& head) {
  const QString disposition = QString::fromUtf8(reply->rawHeader("content-disposition"));
  if (const auto name = fileNameFromContentDisposition(disposition)) {
    const QString suffix = QFileInfo(*name).suffix();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    if (plain.match(suffix).hasMatch()) return suffix.toLower();
  }
  QMimeDatabase mimes;
  const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(';', 0, 0).trimmed();
  QMimeType type = mimes.mimeTypeForName(contentType);
  if (!type.isValid() || type.isDefault()) type = mimes.mimeTypeForData(head);
  return type.isDefault() ? QString() : type.preferredSuffix();
}

}  // namespace

VeltrixFileCacheManager::VeltrixFileCacheManager(FileCacheConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), manager_(new QNetworkAccessManager(this)) {
  manager_->setProxyFactory(HttpTransport::newProxyFactory());
  manager_->setAutoDeleteReplies(false);
  QDir().mkpath(filesFolder());
  loadIndex();
}

VeltrixFileCacheManager::~VeltrixFileCacheManager() = default;

VeltrixFileCacheManager& VeltrixFileCacheManager::instance() {
  if (g_installed) return *g_installed;
  static VeltrixFileCacheManager* shared = [] {
    const platform::PlatformServices* services = platform::services();
    QString root =
        services && services->pathProvider() ? services->pathProvider()->applicationSupportPath() : QDir::tempPath();
    return new VeltrixFileCacheManager(FileCacheConfig{QString::fromLatin1(kKey), root}, QCoreApplication::instance());
  }();
  return *shared;
}

void VeltrixFileCacheManager::setInstance(VeltrixFileCacheManager* cache) { g_installed = cache; }
VeltrixFileCacheManager* VeltrixFileCacheManager::installedInstance() { return g_installed; }

QString VeltrixFileCacheManager::indexPath() const {
  return QDir(config_.rootFolder).filePath(config_.key + QStringLiteral(".json"));
}
QString VeltrixFileCacheManager::filesFolder() const { return QDir(config_.rootFolder).filePath(config_.key); }

qint64 VeltrixFileCacheManager::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(clock().now().time_since_epoch()).count();
}

void VeltrixFileCacheManager::loadIndex() {
  QFile file(indexPath());
  if (!file.open(QIODevice::ReadOnly)) return;
  const Json index = Json::parse(file.readAll().toStdString(), nullptr, false);
  if (!index.is_object() || !index.contains("entries") || !index["entries"].is_array()) return;
  for (const Json& e : index["entries"]) {
    if (!e.is_object() || !e.value("url", Json()).is_string() || !e.value("file", Json()).is_string()) continue;
    const QString name = json::toQString(e["file"].get<std::string>());
    // Only plain names inside the cache's own folder.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) continue;
    if (!QFileInfo::exists(QDir(filesFolder()).filePath(name))) continue;
    Entry entry{name, e.value("validTill", qint64(0)), e.value("touched", qint64(0))};
    useCounter_ = std::max(useCounter_, entry.touched);
    entries_[json::toQString(e["url"].get<std::string>())] = entry;
  }
}

void VeltrixFileCacheManager::saveIndex() const {
  Json list = Json::array();
  for (const auto& [url, e] : entries_)
    list.push_back(Json{{"url", url.toStdString()},
                        {"file", e.fileName.toStdString()},
                        {"validTill", e.validTill},
                        {"touched", e.touched}});
  QSaveFile file(indexPath());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(Json{{"entries", list}}.dump()));
  file.commit();
}

void VeltrixFileCacheManager::removeEntry(const QString& url) {
  auto it = entries_.find(url);
  if (it == entries_.end()) return;
  QFile::remove(QDir(filesFolder()).filePath(it->second.fileName));
  entries_.erase(it);
}

void VeltrixFileCacheManager::evictBeyondLimit(const QString& keep) {
  while (int(entries_.size()) > std::max(config_.maxObjects, 1)) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first != keep && (oldest == entries_.end() || it->second.touched < oldest->second.touched)) oldest = it;
    if (oldest == entries_.end()) return;
    removeEntry(oldest->first);
  }
}

std::optional<QString> VeltrixFileCacheManager::cachedPath(const QUrl& url) const {
  auto it = entries_.find(url.toString(QUrl::FullyEncoded));
  if (it == entries_.end() || it->second.validTill <= nowMs()) return std::nullopt;
  return QDir(filesFolder()).filePath(it->second.fileName);
}

QCoro::Task<QString> VeltrixFileCacheManager::getSingleFile(QUrl url, HttpHeaders headers, ProgressFn onProgress) {
  const QString key = url.toString(QUrl::FullyEncoded);
  if (auto path = cachedPath(url)) {
    entries_[key].touched = ++useCounter_;
    saveIndex();
    co_return *path;
  }
  QPointer<VeltrixFileCacheManager> self(this);
  auto resolving = HttpTransport::ensureProxyResolved(url);
  co_await resolving;
  if (!self) throw FileDownloadException(QStringLiteral("Download failed (cancelled)"));

  std::unique_ptr<QNetworkReply> reply(manager_->get(makeRequest(url, headers, config_.transferTimeout)));
  // The body goes to a part file in the cache's folder, renamed into place once complete.
  const QString baseName = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
  auto part = std::make_shared<QFile>(
      QDir(filesFolder()).filePath(baseName + QStringLiteral(".part") + QString::number(++partCounter_)));
  if (!part->open(QIODevice::WriteOnly))
    throw FileDownloadException(QStringLiteral("Download failed (cache not writable)"));
  auto head = std::make_shared<QByteArray>();
  QNetworkReply* r = reply.get();
  connect(r, &QIODevice::readyRead, r, [r, part, head] {
    const QByteArray chunk = r->readAll();
    if (head->size() < 512) head->append(chunk.left(512 - head->size()));
    part->write(chunk);
  });
  if (onProgress)
    connect(r, &QNetworkReply::downloadProgress, r, [r, onProgress](qint64 received, qint64) {
      if (received <= 0) return;
      // The total is what the service announced: Qt reports the received size as the total at
      // the end of a download without a length.
      const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
      onProgress(
          DownloadProgress{received, length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt});
    });
  co_await finished(r);
  const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (r->error() != QNetworkReply::NoError && status == 0) {
    part->remove();
    throw FileDownloadException(QStringLiteral("Download failed (") + r->errorString() + QLatin1Char(')'));
  }
  if (status != 200) {
    part->remove();
    throw FileDownloadException(QStringLiteral("Download failed (") + QString::number(status) + QLatin1Char(')'));
  }
  const QByteArray rest = r->readAll();
  if (head->size() < 512) head->append(rest.left(512 - head->size()));
  part->write(rest);
  part->close();
  if (!self) {
    part->remove();
    throw FileDownloadException(QStringLiteral("Download failed (cancelled)"));
  }
  const QString extension = extensionFor(r, *head);
  const QString fileName = extension.isEmpty() ? baseName : baseName + QLatin1Char('.') + extension;
  // Complete files only take the final name; the rename replaces an older copy in one step.
  std::error_code renameError;
  std::filesystem::rename(std::filesystem::path(part->fileName().toStdU16String()),
                          std::filesystem::path(QDir(filesFolder()).filePath(fileName).toStdU16String()), renameError);
  if (renameError) {
    part->remove();
    throw FileDownloadException(QStringLiteral("Download failed (cache not writable)"));
  }
  if (auto old = entries_.find(key); old != entries_.end() && old->second.fileName != fileName) removeEntry(key);
  using namespace std::chrono;
  entries_[key] = Entry{fileName, nowMs() + duration_cast<milliseconds>(config_.stalePeriod).count(), ++useCounter_};
  evictBeyondLimit(key);
  saveIndex();
  co_return QDir(filesFolder()).filePath(fileName);
}

QCoro::Task<std::optional<QString>> VeltrixFileCacheManager::fetchFileName(QUrl url, HttpHeaders headers) {
  QPointer<VeltrixFileCacheManager> self(this);
  auto resolving = HttpTransport::ensureProxyResolved(url);
  co_await resolving;
  if (!self) co_return std::nullopt;
  std::unique_ptr<QNetworkReply> reply(manager_->head(makeRequest(url, headers, config_.transferTimeout)));
  co_await finished(reply.get());
  if (reply->error() != QNetworkReply::NoError) co_return std::nullopt;
  if (!reply->hasRawHeader("content-disposition")) co_return std::nullopt;
  co_return fileNameFromContentDisposition(QString::fromUtf8(reply->rawHeader("content-disposition")));
}

QCoro::Task<QByteArray> VeltrixFileCacheManager::fetchBytes(QUrl url, HttpHeaders headers) {
  QPointer<VeltrixFileCacheManager> self(this);
  auto resolving = HttpTransport::ensureProxyResolved(url);
  co_await resolving;
  if (!self) throw FileDownloadException(QStringLiteral("Download failed (cancelled)"));
  std::unique_ptr<QNetworkReply> reply(manager_->get(makeRequest(url, headers, config_.transferTimeout)));
  co_await finished(reply.get());
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 0)
    throw FileDownloadException(QStringLiteral("Download failed (") + reply->errorString() + QLatin1Char(')'));
  if (status != 200)
    throw FileDownloadException(QStringLiteral("Download failed (") + QString::number(status) + QLatin1Char(')'));
  co_return reply->readAll();
}

std::optional<QString> fileNameFromContentDisposition(const QString& value) {
  static const QRegularExpression utf8(QStringLiteral(R"(filename\*\s*=\s*UTF-8''([^\s;]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression plain(
      QStringLiteral(R"re(filename[^;=\n]*=\s*(?:"([^"]*)"|([\w\.\-\(\) ]+)))re"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  if (const auto m = utf8.match(value); m.hasMatch()) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(m.captured(1).toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return decoded;
  }
  if (const auto m = plain.match(value); m.hasMatch()) {
    if (m.capturedStart(1) >= 0) return m.captured(1);
    return m.captured(2);
  }
  return std::nullopt;
}

}  // namespace vx::data
