#include "data_layer/drivers/http_proxy.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPromise>
#include <QRegularExpression>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include <qcoro/qcorofuture.h>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/drivers/windows_system_proxy.h"
#include "utils/clock.h"
#include "utils/spawn.h"

namespace vx::data {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kProxyLookupLimit{10000};
const QString kDirect = QStringLiteral("DIRECT");

// Host name to value, kept in the order the hosts were first stored.
template <class V>
class HostMap {
public:
  const V* find(const QString& host) const {
    for (const auto& [h, v] : entries_)
      if (h == host) return &v;
    return nullptr;
  }
  void put(const QString& host, V value) {
    for (auto& [h, v] : entries_)
      if (h == host) {
        v = std::move(value);
        return;
      }
    entries_.emplace_back(host, std::move(value));
  }
  const std::vector<std::pair<QString, V>>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

private:
  std::vector<std::pair<QString, V>> entries_;
};

struct RunningLookup {
  std::uint64_t id = 0;
  QFuture<void> done;  // finishes when the lookup has stored its directive (or given up)
};

struct ProxyRouting {
  HostMap<QString> _proxyByHost;  // host -> directive
  QHash<QString, RunningLookup> _proxyLookups;  // at most one running lookup per host
  HostMap<QUrl> _proxyLookupUri;  // host -> the last URL looked up for it
  std::uint64_t generation = 0;  // moved on by forgetProxies: answers of older lookups are dropped
  std::uint64_t nextLookup = 0;
};

ProxyRouting& routing() {
  static ProxyRouting r;
  return r;
}

// The lookups' own workers: a lookup blocked in the operating system must not hold up the
// application's global pool, nor the exit (the pool is never destroyed). Beyond four blocked
// lookups the next ones queue, run out of their 10 s and leave their hosts to the environment.
QThreadPool& lookupPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setObjectName(QStringLiteral("proxy lookups"));
    p->setMaxThreadCount(4);
    return p;
  }();
  return *pool;
}

// What a lookup worker hands back: the directive, or the text of the error that stopped it.
struct LookupAnswer {
  QString directive;
  std::optional<QString> error;
};

LookupAnswer lookUpOnWorker(const QString& target, SystemProxySource* source) {
  try {
    return {windowsProxyDirectiveFor(target, *source), std::nullopt};
  } catch (const std::exception& e) {
    return {QString(), QString::fromUtf8(e.what())};
  } catch (...) {
    return {QString(), QStringLiteral("unknown error")};
  }
}

// co_await: waits for `future` at most `limit` on the application clock; true when it ended in time.
// Copies share one wait.
class BoundedLookupWait {
public:
  BoundedLookupWait(QFuture<LookupAnswer> future, milliseconds limit)
      : wait_(std::make_shared<Wait>(std::move(future), limit)) {}

  bool await_ready() const { return wait_->future.isFinished(); }
  void await_suspend(std::coroutine_handle<> awaiting) const {
    Wait* w = wait_.get();
    w->watcher = new QFutureWatcher<LookupAnswer>;
    QObject::connect(w->watcher, &QFutureWatcherBase::finished, w->watcher,
                     [w, awaiting] { w->settle(awaiting, true); });
    w->timer = w->clock->schedule(w->limit, w->watcher, [w, awaiting] {
      w->timer = 0;
      w->settle(awaiting, false);
    });
    w->watcher->setFuture(w->future);
  }
  bool await_resume() const { return wait_->inTime; }

private:
  struct Wait {
    Wait(QFuture<LookupAnswer> f, milliseconds l) : future(std::move(f)), limit(l) {}
    ~Wait() {
      if (timer) clock->cancel(timer);
      if (watcher) {
        watcher->disconnect();
        watcher->deleteLater();
      }
    }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    void settle(std::coroutine_handle<> awaiting, bool ended) {
      if (settled) return;
      settled = true;
      inTime = ended;
      if (timer) clock->cancel(std::exchange(timer, 0));
      watcher->disconnect();
      awaiting.resume();
    }

    QFuture<LookupAnswer> future;
    milliseconds limit;
    Clock* clock = &vx::clock();
    QFutureWatcher<LookupAnswer>* watcher = nullptr;
    Clock::TimerId timer = 0;
    bool settled = false;
    bool inTime = true;
  };
  std::shared_ptr<Wait> wait_;
};

// The proxy named by http_proxy or https_proxy for `url`, when no_proxy does not name its host.
struct EnvironmentProxy {
  QString hostPort;
  QString user;
  QString password;
};

QString environmentVariable(const char* lowerCaseName) {
  if (qEnvironmentVariableIsSet(lowerCaseName)) return qEnvironmentVariable(lowerCaseName);
  return qEnvironmentVariable(QByteArray(lowerCaseName).toUpper().constData());
}

bool noProxyNames(const QString& host, const QString& list) {
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  for (QString entry : list.toLower().split(separators, Qt::SkipEmptyParts)) {
    if (entry == QLatin1String("*")) return true;
    if (entry.startsWith(QLatin1Char('*'))) entry.remove(0, 1);
    if (entry.startsWith(QLatin1Char('.'))) entry.remove(0, 1);
    if (!entry.isEmpty() && (host == entry || host.endsWith(QLatin1Char('.') + entry))) return true;
  }
  return false;
}

std::optional<EnvironmentProxy> environmentProxy(const QUrl& url) {
  const QString scheme = url.scheme();
  const char* variable = scheme == QLatin1String("https")  ? "https_proxy"
                         : scheme == QLatin1String("http") ? "http_proxy"
                                                           : nullptr;
  if (!variable) return std::nullopt;
  QString value = environmentVariable(variable).trimmed();
  if (value.isEmpty() || noProxyNames(url.host(), environmentVariable("no_proxy"))) return std::nullopt;
  if (!value.contains(QLatin1String("://"))) value.prepend(QLatin1String("http://"));
  const QUrl proxy(value, QUrl::StrictMode);
  // A directive names HTTP proxies only.
  if (!proxy.isValid() || proxy.scheme() != QLatin1String("http") || proxy.host().isEmpty()) return std::nullopt;
  const QString host =
      proxy.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + proxy.host() + QLatin1Char(']') : proxy.host();
  return EnvironmentProxy{host + QLatin1Char(':') + QString::number(proxy.port(80)), proxy.userName(QUrl::FullyDecoded),
                          proxy.password(QUrl::FullyDecoded)};
}

// `_findProxy`: the directive stored for the URL's host, else the environment's.
QString _findProxy(const QUrl& url) {
  if (const QString* stored = routing()._proxyByHost.find(url.host())) return *stored;
  return environmentProxyDirective(url);
}

// A directive as Qt's proxy list. The environment's proxy takes its credentials from the variable,
// which is read again here so that they never sit in a directive.
QList<QNetworkProxy> proxyList(const QString& directive, const QUrl& url) {
  QList<QNetworkProxy> proxies;
  std::optional<EnvironmentProxy> fromEnvironment;
  bool environmentRead = false;
  for (const QString& part : directive.split(QLatin1Char(';'))) {
    const QString entry = part.trimmed();
    if (entry == kDirect) {
      proxies << QNetworkProxy(QNetworkProxy::NoProxy);
      continue;
    }
    if (!entry.startsWith(QLatin1String("PROXY "))) continue;
    const QString hostPort = entry.mid(6).trimmed();
    const QUrl parsed(QStringLiteral("http://") + hostPort, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) continue;
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, parsed.host(), static_cast<quint16>(parsed.port(80)));
    if (!environmentRead) {
      fromEnvironment = environmentProxy(url);
      environmentRead = true;
    }
    if (fromEnvironment && fromEnvironment->hostPort == hostPort && !fromEnvironment->user.isEmpty()) {
      proxy.setUser(fromEnvironment->user);
      proxy.setPassword(fromEnvironment->password);
    }
    proxies << proxy;
  }
  if (proxies.isEmpty()) proxies << QNetworkProxy(QNetworkProxy::NoProxy);
  return proxies;
}

// The shared client's proxy callback. Qt asks it on the client's (the event loop's) thread for
// every request it starts.
class HostProxyFactory final : public QNetworkProxyFactory {
public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return proxyList(_findProxy(query.url()), query.url());
  }
};

// `_resolveProxy`: asks the system on a lookup worker, bounded by 10 s; stores the directive and
// renews the client when it changed.
QCoro::Task<> _resolveProxy(QUrl url, std::uint64_t generation) {
  const QString host = url.host();
  QUrl origin;  // scheme + "://" + host + "/"
  origin.setScheme(url.scheme());
  origin.setHost(host);
  origin.setPath(QStringLiteral("/"));
  const QString target = origin.toString();
  SystemProxySource* source = &systemProxySource();
  QFuture<LookupAnswer> answer = QtConcurrent::run(&lookupPool(), &lookUpOnWorker, target, source);
  BoundedLookupWait wait(answer, kProxyLookupLimit);
  const bool inTime = co_await wait;

  const LookupAnswer result =
      inTime ? answer.result() : LookupAnswer{QString(), QStringLiteral("no answer within 10s")};
  QString directive = result.directive;
  if (result.error) {
    serverLog(ServerLogLevel::warn,
              QStringLiteral("http_transport:: couldn't read the Windows proxy settings: ") + *result.error);
    directive = kDirect;
  }
  if (directive == kDirect) directive = environmentProxyDirective(url);

  auto& r = routing();
  if (generation != r.generation) co_return;
  const QString* stored = r._proxyByHost.find(host);
  const std::optional<QString> before = stored ? std::optional<QString>(*stored) : std::nullopt;
  r._proxyByHost.put(host, directive);
  if (before != directive && directive != kDirect)
    serverLog(ServerLogLevel::info,
              QStringLiteral("http_transport:: ") + host + QStringLiteral(" goes through: ") + directive);
  if (before && *before != directive) HttpTransport::resetConnections();
}

QCoro::Task<> runLookup(QUrl url, std::uint64_t id, std::uint64_t generation, std::shared_ptr<QPromise<void>> promise) {
  std::exception_ptr error;
  try {
    auto resolving = _resolveProxy(url, generation);
    co_await resolving;
  } catch (...) {
    error = std::current_exception();
  }
  auto& lookups = routing()._proxyLookups;
  if (const auto it = lookups.constFind(url.host()); it != lookups.cend() && it->id == id) lookups.erase(it);
  promise->finish();
  if (error) std::rethrow_exception(error);
}

// `_lookUpProxy`: the running lookup of the URL's host, or a new one.
QFuture<void> _lookUpProxy(const QUrl& url) {
  auto& r = routing();
  const QString host = url.host();
  r._proxyLookupUri.put(host, url);
  if (const auto it = r._proxyLookups.constFind(host); it != r._proxyLookups.cend()) return it->done;
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  const RunningLookup lookup{++r.nextLookup, promise->future()};
  // Stored before it starts: a lookup may end before spawn returns.
  r._proxyLookups.insert(host, lookup);
  vx::spawn(runLookup(url, lookup.id, r.generation, promise));
  return lookup.done;
}

// `_ensureProxyResolved`: waits for the host's lookup unless its directive is known.
QCoro::Task<> _ensureProxyResolved(QUrl url) {
  if (routing()._proxyByHost.find(url.host())) co_return;
  QFuture<void> lookup = _lookUpProxy(url);
  co_await lookup;
}

}  // namespace

bool detail::goesThroughProxy(const QUrl& url) { return _findProxy(url) != kDirect; }

QString HttpTransport::describeSetup() {
  QStringList hosts;
  for (const auto& [host, directive] : routing()._proxyByHost.entries())
    hosts << host + QStringLiteral(" \u2192 ") + directive;
  return QStringLiteral("client: QNetworkAccessManager, proxy: ") +
         (hosts.isEmpty() ? QStringLiteral("not looked up yet") : hosts.join(QStringLiteral(", ")));
}

void HttpTransport::onNetworkChanged() {
  std::vector<QUrl> urls;
  for (const auto& [host, url] : routing()._proxyLookupUri.entries()) urls.push_back(url);
  for (const QUrl& url : urls) _lookUpProxy(url);
}

void HttpTransport::forgetProxies() {
  auto& r = routing();
  ++r.generation;
  r._proxyByHost.clear();
  r._proxyLookups.clear();
  r._proxyLookupUri.clear();
  lookupPool().waitForDone();
}

QNetworkProxyFactory* HttpTransport::newProxyFactory() { return new HostProxyFactory; }

QCoro::Task<> HttpTransport::ensureProxyResolved(QUrl url) {
  auto resolving = _ensureProxyResolved(url);
  co_await resolving;
}

QString environmentProxyDirective(const QUrl& url) {
  const std::optional<EnvironmentProxy> proxy = environmentProxy(url);
  return proxy ? QStringLiteral("PROXY ") + proxy->hostPort + QStringLiteral("; DIRECT") : kDirect;
}

}  // namespace vx::data
