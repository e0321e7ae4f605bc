/*
 * Turns the user's Windows proxy settings into one proxy directive. windowsProxyDirectiveFor reads
 * the settings from a source, tries the automatic lookup inside a guarded session, and turns to
 * the manual setting when that lookup gives no answer. Lists from the lookup go through
 * proxyDirectiveFromList, the manual text through isBypassed and manualProxyFor. The shared state
 * is the pointer `current`, which has no lock: set it before lookups start.
 */
#include "data_layer/drivers/windows_system_proxy.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <utility>

namespace vx::data {
namespace {

const QString kDirect = QStringLiteral("DIRECT");

// This build's own source: the machine has no Windows Internet settings to read.
class NoConfigurationSource final : public SystemProxySource {
public:
  std::optional<IeProxyConfig> currentUserIeProxyConfig() override { return std::nullopt; }
  Session open(const QString&, std::uint32_t) override { return 0; }
  std::optional<ProxyInfo> proxyForUrl(Session, const QString&, const AutoProxyOptions&) override {
    return std::nullopt;
  }
  void close(Session) override {}
};

SystemProxySource* current = nullptr;

// Closes the session on every path out, an error of the source included.
class SessionGuard {
public:
  SessionGuard(SystemProxySource& source, SystemProxySource::Session session) : source_(source), session_(session) {}
  ~SessionGuard() { close(); }
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;
  SystemProxySource::Session get() const { return session_; }
  void close() {
    // The member becomes 0 before the source is called, so the destructor does nothing after an
    // explicit close, and a session of 0 is not closed at all.
    if (session_) source_.close(std::exchange(session_, 0));
  }

private:
  SystemProxySource& source_;
  SystemProxySource::Session session_;
};

// Entries of a list separated by runs of semicolons and white space.
QStringList listEntries(const QString& list) {
  static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
  return list.split(separators, Qt::SkipEmptyParts);
}

// `pattern` against the whole of `text`; "*" stands for any run of characters, every other
// character for itself.
bool wildcardMatch(QStringView pattern, QStringView text) {
  // On a mismatch the last "*" takes in one more character and matching restarts behind it.
  // "*.lan" against "a.b.lan": the "." at 1 matches, "b" is not "l", so the star grows until
  // ".lan" matches from 3.
  qsizetype p = 0, t = 0, star = -1, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star >= 0) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  // Pattern left over here means the text ended too soon: "a*b" against "a" stops in front of "b"
  // and fails.
  return p == pattern.size();
}

}  // namespace

SystemProxySource& systemProxySource() {
  static NoConfigurationSource own;
  return current ? *current : own;
}

void setSystemProxySource(SystemProxySource* source) { current = source; }

QString windowsProxyDirectiveFor(const QString& url, SystemProxySource& source) {
  const std::optional<IeProxyConfig> config = source.currentUserIeProxyConfig();
  if (!config) return kDirect;

  // An address counts as soon as it is present, even as empty text.
  if (config->autoDetect || config->autoConfigUrl) {
    SessionGuard session(source, source.open(QStringLiteral("Veltrix"), winhttp::accessTypeNoProxy));
    // Without a session, or without an answer below, control falls through to the manual setting.
    // An exception leaves the function instead, and the guard closes the session on the way.
    if (session.get()) {
      AutoProxyOptions options;
      if (config->autoDetect) {
        options.flags |= winhttp::autoProxyAutoDetect;
        options.autoDetectFlags = winhttp::autoDetectTypeDhcp | winhttp::autoDetectTypeDnsA;
      }
      if (config->autoConfigUrl) options.flags |= winhttp::autoProxyConfigUrl;
      options.autoConfigUrl = config->autoConfigUrl;
      options.autoLogonIfChallenged = true;
      const std::optional<ProxyInfo> info = source.proxyForUrl(session.get(), url, options);
      if (info) {
        session.close();
        // A successful automatic answer is final: the manual setting is not consulted.
        if (info->accessType == winhttp::accessTypeNamedProxy && info->proxy)
          return proxyDirectiveFromList(*info->proxy);
        // Reached for any other access type, and for a named proxy that came without a list.
        return kDirect;
      }
    }
  }

  if (config->proxy && !isBypassed(QUrl(url).host(), config->proxyBypass)) {
    const std::optional<QString> hostPort = manualProxyFor(*config->proxy, QUrl(url).scheme());
    if (hostPort && !hostPort->isEmpty()) return QStringLiteral("PROXY ") + *hostPort + QStringLiteral("; DIRECT");
  }
  return kDirect;
}

QString proxyDirectiveFromList(const QString& list) {
  QStringList entries;
  for (const QString& entry : listEntries(list)) {
    const QString proxy = _stripScheme(entry.trimmed());
    if (!proxy.isEmpty()) entries << QStringLiteral("PROXY ") + proxy;
  }
  if (entries.isEmpty()) return kDirect;
  return entries.join(QStringLiteral("; ")) + QStringLiteral("; DIRECT");
}

std::optional<QString> manualProxyFor(const QString& setting, const QString& scheme) {
  // A setting without "=" is one proxy for every scheme.
  if (!setting.contains(QLatin1Char('='))) return _stripScheme(setting.trimmed());
  QMap<QString, QString> byScheme;
  for (const QString& part : setting.split(QLatin1Char(';'))) {
    const QStringList pieces = part.split(QLatin1Char('='));
    // Parts that do not split into exactly a name and a non-empty value are skipped. When a scheme
    // occurs twice, the later part replaces the earlier one.
    if (pieces.size() != 2 || pieces[1].trimmed().isEmpty()) continue;
    byScheme.insert(pieces[0].trimmed().toLower(), _stripScheme(pieces[1].trimmed()));
  }
  // Keys were lowercased but `scheme` is compared as given, so callers pass it in lower case, as
  // QUrl::scheme() returns it.
  if (const auto it = byScheme.constFind(scheme); it != byScheme.cend()) return *it;
  // With "http=p1:80" alone, https gets p1:80 too; http does not borrow the https entry in the
  // same way.
  if (scheme == QLatin1String("https")) {
    if (const auto it = byScheme.constFind(QStringLiteral("http")); it != byScheme.cend()) return *it;
  }
  return std::nullopt;
}

bool isBypassed(const QString& host, const std::optional<QString>& list) {
  if (!list) return false;
  const QString name = host.toLower();
  for (const QString& raw : listEntries(*list)) {
    const QString entry = raw.trimmed().toLower();
    if (entry.isEmpty()) continue;
    if (entry == QLatin1String("<local>")) {
      // An empty host has no dot either and therefore counts as local.
      if (!name.contains(QLatin1Char('.'))) return true;
    } else if (wildcardMatch(entry, name)) {
      return true;
    }
  }
  return false;
}

QString _stripScheme(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].unicode() < 128 && text[i].isLetter()) ++i;
  if (i > 0 && QStringView(text).mid(i).startsWith(QLatin1String("://"))) return text.mid(i + 3);
  return text;
}

}  // namespace vx::data
